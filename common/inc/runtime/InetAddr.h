#pragma once

#include <netinet/in.h>

#include <string>

/// An IPv6 address and a port, as a plain value. An IPv4 address is held in its mapped form,
/// ::ffff:a.b.c.d. Addresses are in network byte order throughout.
class InetAddr {
public:
    /// The 16 bytes of an address.
    using Words = uint32_t[4];

    InetAddr() = default;
    InetAddr(const in6_addr& address, int port);
    InetAddr(const in_addr& address, int port);
    InetAddr(const Words& address, int port);
    InetAddr(const std::string& address, int port);
    InetAddr(const InetAddr&) = default;
    InetAddr& operator=(const InetAddr&) = default;
    virtual ~InetAddr() = default;

    void setAddress(const in6_addr& address) { mAddress = address; }
    void setAddress(const Words& address);
    void setAddress(const in_addr& address) { setAddress(address.s_addr); }
    void setAddress(uint32_t addressV4);

    /// Takes the usual forms of IPv4 and IPv6, and either of them as bare hexadecimal digits.
    /// A text that does not parse gives ::, but no text at all, or eight characters that are not
    /// the digits of an IPv4 address, change nothing.
    void setAddress(const char* text);
    void setAddress(const std::string& text) { setAddress(text.c_str()); }

    /// A number that is no port is stored as 0.
    void setPort(int port);

    in6_addr getAddress() const { return mAddress; }
    /// The last 32 bits, whatever the others are.
    uint32_t getAddressV4() const;
    std::string getAddressAsString() const;
    int getPort() const { return mPort; }

    /// As in a URL: [address]:port, or [address] when the port is 0.
    std::string toString() const;

    /// Turn an IPv4 address into its mapped form and leave any other as it is.
    static void IPv4to6(Words& address);
    static void IPv4to6(std::string& text);

    static bool isIPv4MappedIPv6(const Words& address);

private:
    in6_addr mAddress = {};
    int mPort = 0;
};
