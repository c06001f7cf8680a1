#include "runtime/InetAddr.h"

#include <arpa/inet.h>

#include <cstring>

#include "runtime/VekTypes.h"

namespace {

constexpr int kMaxPort = 65535;

/// The words of a mapped address: two of zeroes, then the mark, then the IPv4 address.
constexpr size_t kMarkWord = 2;
constexpr size_t kV4Word = 3;
constexpr uint32_t kMappedMark = 0xFFFF;

constexpr size_t kV4HexDigits = 8;
constexpr size_t kV6HexDigits = 32;
constexpr size_t kDigitsPerGroup = 4;

bool hasPrefix(const InetAddr::Words& address, uint32_t mark) {
    return address[0] == 0 && address[1] == 0 && address[kMarkWord] == htonl(mark);
}

bool lacks(const std::string& text, const char* characters) {
    return text.find_first_of(characters) == std::string::npos;
}

std::string separateGroups(const std::string& digits) {
    std::string grouped;
    for (size_t start = 0; start < digits.size(); start += kDigitsPerGroup) {
        if (start > 0) {
            grouped += ':';
        }
        grouped.append(digits, start, kDigitsPerGroup);
    }
    return grouped;
}

}  // namespace

InetAddr::InetAddr(const in6_addr& address, int port) : mAddress(address) {
    setPort(port);
}

InetAddr::InetAddr(const in_addr& address, int port) {
    setAddress(address);
    setPort(port);
}

InetAddr::InetAddr(const Words& address, int port) {
    setAddress(address);
    setPort(port);
}

InetAddr::InetAddr(const std::string& address, int port) {
    setAddress(address);
    setPort(port);
}

void InetAddr::setAddress(const Words& address) {
    memcpy(&mAddress, address, sizeof mAddress);
}

void InetAddr::setAddress(uint32_t addressV4) {
    const Words mapped = {0, 0, htonl(kMappedMark), addressV4};
    setAddress(mapped);
}

void InetAddr::setAddress(const char* text) {
    if (text == nullptr || *text == '\0') {
        return;
    }
    std::string form = text;
    if (form.size() == kV4HexDigits && lacks(form, ".:")) {
        if (in_addr addressV4{}; inet_aton(("0x" + form).c_str(), &addressV4) != 0) {
            setAddress(addressV4);
        }
        return;
    }
    if (form.size() == kV6HexDigits && lacks(form, ":")) {
        form = separateGroups(form);
    }
    IPv4to6(form);
    if (inet_pton(AF_INET6, form.c_str(), &mAddress) != 1) {
        mAddress = in6addr_any;
    }
}

void InetAddr::setPort(int port) {
    mPort = isBetween(port, 0, kMaxPort) ? port : 0;
}

uint32_t InetAddr::getAddressV4() const {
    return mAddress.s6_addr32[kV4Word];
}

std::string InetAddr::getAddressAsString() const {
    char text[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, &mAddress, text, sizeof text);
    return text;
}

std::string InetAddr::toString() const {
    std::string text = "[";
    text += getAddressAsString();
    text += ']';
    if (mPort != 0) {
        text += ':';
        text += std::to_string(mPort);
    }
    return text;
}

void InetAddr::IPv4to6(Words& address) {
    if (hasPrefix(address, 0)) {
        address[kMarkWord] = htonl(kMappedMark);
    }
}

void InetAddr::IPv4to6(std::string& text) {
    if (lacks(text, ":")) {
        text.insert(0, "::ffff:");
    }
}

bool InetAddr::isIPv4MappedIPv6(const Words& address) {
    return hasPrefix(address, kMappedMark);
}
