/*
 * Checks how InetAddr turns text, binary IPv4 and four-word values into an IPv6 address and prints
 * it. IPv4 input is expected in its mapped form, ::ffff:a.b.c.d, whichever way it comes in. Tables
 * of input and expected text drive the larger tests.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include "runtime/InetAddr.h"

namespace {

TEST(InetAddrTest, ReadsEveryTextForm) {
    // A recognizable start value tells input that leaves the address alone from input that resets
    // it to "::".
    const char* const unchanged = "2001:db8::99";
    const std::pair<std::string, const char*> cases[] = {
        {"2001:db8::1", "2001:db8::1"},
        {"20010db8000000000000000000000001", "2001:db8::1"},
        {"2001:db8:1111:2222:3333:4444:5:6", "2001:db8:1111:2222:3333:4444:5:6"},
        {"fe80::12", "fe80::12"},
        {"10.0.0.1", "::ffff:10.0.0.1"},
        {"0a000001", "::ffff:10.0.0.1"},
        {"0a0000zz", unchanged},
        {"", unchanged},
        {"not-an-address", "::"},
        {"0000:0000:0000:0000:0000:ffff:192.168.100.200", "::ffff:192.168.100.200"},
        // Cut to the longest possible address, it would parse.
        {"0000:0000:0000:0000:0000:ffff:192.168.100.2001", "::"},
        {std::string(45, '1'), "::"},
        {std::string(5000, '1'), "::"},
    };
    for (const auto& [text, expected] : cases) {
        InetAddr address(unchanged, 80);
        address.setAddress(text);
        EXPECT_EQ(address.getAddressAsString(), expected) << text;
        EXPECT_EQ(address.getPort(), 80);
    }
}

TEST(InetAddrTest, PrintsThePortOnlyWhenThereIsAValidOne) {
    EXPECT_EQ(InetAddr().toString(), "[::]");
    EXPECT_EQ(InetAddr("10.0.0.1", 80).toString(), "[::ffff:10.0.0.1]:80");
    EXPECT_EQ(InetAddr(in6addr_loopback, 65535).toString(), "[::1]:65535");
    // 65535 is the largest port; 65536 and -1 count as no port and are not printed.
    EXPECT_EQ(InetAddr(in6addr_loopback, 65536).toString(), "[::1]");
    EXPECT_EQ(InetAddr("::1", -1).toString(), "[::1]");
}

TEST(InetAddrTest, MapsBinaryIPv4AndLeavesIPv6Alone) {
    const in_addr v4 = {inet_addr("10.0.0.1")};
    EXPECT_EQ(InetAddr(v4, 1).toString(), "[::ffff:10.0.0.1]:1");
    EXPECT_EQ(InetAddr(v4, 1).getAddressV4(), v4.s_addr);

    // The words are in network byte order. Three zero words before the IPv4 address are required
    // for mapping. In the last row the third word ends in ffff, as in a mapped address, but the 1
    // above it rules that out.
    const struct {
        InetAddr::Words words;
        const char* text;
        bool isMapped;
    } cases[] = {{{0, 0, 0, v4.s_addr}, "::ffff:10.0.0.1", true},
                 {{htonl(1), 0, 0, v4.s_addr}, "0:1::a00:1", false},
                 {{0, htonl(1), 0, v4.s_addr}, "::1:0:0:a00:1", false},
                 {{0, 0, htonl(0x1FFFF), v4.s_addr}, "::1:ffff:a00:1", false}};
    // A copy, because IPv4to6() changes the words in place.
    for (auto row : cases) {
        EXPECT_FALSE(InetAddr::isIPv4MappedIPv6(row.words));
        InetAddr::IPv4to6(row.words);
        EXPECT_EQ(InetAddr(row.words, 0).getAddressAsString(), row.text);
        EXPECT_EQ(InetAddr::isIPv4MappedIPv6(row.words), row.isMapped);
    }
}

}  // namespace
