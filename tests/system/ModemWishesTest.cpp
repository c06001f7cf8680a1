// What the modem wants of the framework, through the whole daemon and back.
#include <gtest/gtest.h>

#include "sim/framework/Framework.h"
#include "sim/ilx/MeasurementLibrary.h"
#include "sim/modem/Modem.h"
#include "support/RunningDaemon.h"

using sim::Bytes;
using sim::message;

namespace {

using KeepAlive = sim::Framework::KeepAliveRequest;
using ResultCode = hal::server::NatKeepAliveResultCode;

class ModemWishesTest : public testing::Test {
protected:
    void SetUp() override {
        // Keeps a test from sending an indication before there is a client for its subscription.
        awaitBothClients();
        daemon.settle();
    }

    void awaitBothClients() {
        ASSERT_TRUE(
            sim::waitUntil([&] { return modem.dsd.isListening(1) && modem.dsd.isListening(2); }));
    }

    static KeepAlive started(const char* destination, uint32_t subscription = 1) {
        // These numbers match the start message that the first test spells out byte by byte.
        return {true, {20, 4501, 4500, destination, subscription}};
    }

    static KeepAlive stopped(uint32_t subscription = 1) {
        // A stop names only the subscription; the destination is empty and the other fields have
        // their defaults.
        return {false, {.destIp = "", .subscription = subscription}};
    }

    /// What the framework hears of the indications that the modem has sent so far.
    std::vector<KeepAlive> heard() {
        // Callbacks first and then the main loop, so that an indication has gone all the way
        // before the inbox is emptied.
        standin::awaitUmoCallbacks();
        daemon.settle();
        return framework.keepAliveRequests().takeAll();
    }

    /// The subscription and the bytes of the next keep-alive status.
    std::pair<uint32_t, Bytes> nextStatus() {
        const sim::ModemRequest request = modem.dsd.nextRequest(0x42).value();
        return {request.subscription.value(), request.bytes};
    }

    sim::MeasurementLibrary ilx;
    sim::Modem modem;
    RunningDaemon daemon;
    sim::Framework framework;
};

TEST_F(ModemWishesTest, AKeepAliveIsStartedOnceConfirmedAndStoppedOnce) {
    const Bytes start = message(
        40,
        {{0, {1, 1}}, {4, {7, 100, 51, 198}}, {26, {0x94, 0x11}}, {30, {0x95, 0x11}}, {36, {20}}});
    modem.dsd.indicate(0x41, start, 1);
    // The repeated start must not reach the framework a second time.
    modem.dsd.indicate(0x41, start, 1);
    EXPECT_EQ(heard(), std::vector{started("198.51.100.7")});

    framework.reportKeepAliveResult(ResultCode::SUCCESS, 1);
    EXPECT_EQ(nextStatus(), std::pair(1U, Bytes{0, 0, 0, 0}));

    // Forty zero bytes: the 1 at offset 0 that asked for the start is gone, so this is a stop. It
    // is also sent twice and heard once.
    modem.dsd.indicate(0x41, Bytes(40), 1);
    modem.dsd.indicate(0x41, Bytes(40), 1);
    EXPECT_EQ(heard(), std::vector{stopped()});
}

TEST_F(ModemWishesTest, TheDestinationIsTheIpv4AddressOrElseTheIpv6AddressOrElseEmpty) {
    const struct {
        uint8_t ipv4Valid;
        uint8_t ipv6Valid;
        const char* destination;
    } cases[] = {{1, 1, "192.0.2.1"}, {0, 1, "2001:db8::9"}, {0, 0, ""}};
    for (const auto& [ipv4Valid, ipv6Valid, destination] : cases) {
        // The IPv6 address fills the 16 bytes from offset 9 to 24, here 2001:db8::9. Its flag is
        // at offset 8, that of the IPv4 address at offset 1.
        const Bytes start = message(40, {{0, {1, ipv4Valid}},
                                         {4, {1, 2, 0, 192}},
                                         {8, {ipv6Valid, 0x20, 0x01, 0x0D, 0xB8}},
                                         {24, {9}}});
        modem.dsd.indicate(0x41, start, 1);
        // Ends the keep-alive so that the start in the next row is not taken for a repetition. The
        // start is heard first, hence at(0).
        modem.dsd.stopKeepAlive();
        EXPECT_EQ(heard().at(0).keepAlive.destIp, destination);
    }
}

TEST_F(ModemWishesTest, AFailureEndsTheKeepAliveOfItsSubscriptionAlone) {
    modem.dsd.startKeepAlive({}, 1);
    EXPECT_EQ(heard(), std::vector{started("198.51.100.7", 1)});
    modem.dsd.startKeepAlive({.destination = "2001:db8::7"}, 2);
    EXPECT_EQ(heard(), std::vector{started("2001:db8::7", 2)});

    framework.reportKeepAliveResult(ResultCode::HARDWARE_ERROR, 2);
    // A failure is told with 1 in the first byte, where success has 0.
    EXPECT_EQ(nextStatus(), std::pair(2U, Bytes{1, 0, 0, 0}));

    modem.dsd.stopKeepAlive(2);
    modem.dsd.stopKeepAlive(1);
    // The failure has already ended the keep-alive of subscription 2, so its stop is not passed
    // on.
    EXPECT_EQ(heard(), std::vector{stopped(1)});
    EXPECT_FALSE(modem.dsd.nextRequest(0x42, {}));
}

TEST_F(ModemWishesTest, ARestartStopsTheKeepAliveAndTheModemCanAskAgain) {
    modem.dsd.startKeepAlive({}, 2);
    EXPECT_EQ(heard().size(), 1);

    modem.restart();
    awaitBothClients();
    // The modem never sent a stop. The restart alone must end the keep-alive on the framework's
    // side.
    EXPECT_EQ(heard(), std::vector{stopped(2)});

    modem.dsd.startKeepAlive({}, 2);
    // The same request is heard as a new start, so nothing of the earlier keep-alive is
    // remembered.
    EXPECT_EQ(heard(), std::vector{started("198.51.100.7", 2)});
}

TEST_F(ModemWishesTest, TheFrameworkIsAskedToRefreshTheCountryCode) {
    modem.dsd.indicate(0x57, {0}, 1);
    EXPECT_TRUE(framework.countryCodeRefreshes().next());
}

}  // namespace
