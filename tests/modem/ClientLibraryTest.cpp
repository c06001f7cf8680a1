// What the service clients, and every other test, rely on in the client library.
#include <gmock/gmock.h>

#include <atomic>
#include <future>

#include "modem/UmoHandle.h"
#include "sim/modem/Modem.h"

using namespace std::chrono_literals;

namespace {

constexpr uint32_t kBind = 0xAF;
constexpr uint32_t kForEverMs = 600'000;

class ClientLibraryTest : public testing::Test {
protected:
    static int open(UmoHandle& handle, const umo_idl_service_object& service,
                    umo_client_ind_cb callback = nullptr, void* cookie = nullptr) {
        umo_service_info info{};
        EXPECT_EQ(umo_client_get_any_service(&service, &info), 0);
        return handle.openClient(info, &service, callback, cookie);
    }

    UmoOutcome bind(uint32_t timeoutMs) { return client.send(kBind, uint32_t{1}, timeoutMs); }

    sim::Modem modem;
    UmoHandle client;
};

TEST_F(ClientLibraryTest, EachWayOfFailingReachesTheSenderAndLeavesTheServiceUnchanged) {
    ASSERT_EQ(open(client, wds_umo_idl_service_object_v01), 0);
    const struct {
        sim::ModemFault fault;
        std::tuple<int, int, int> outcome;
    } cases[] = {
        {sim::ModemFault::ERROR_RETURN, {-2, 1, 3}},
        {sim::ModemFault::FAILING_RESULT, {0, 1, 3}},
        {sim::ModemFault::TIME_OUT, {UMO_TIMEOUT_ERR, 0, 0}},
        {sim::ModemFault::NO_ANSWER, {UMO_TIMEOUT_ERR, 0, 0}},
    };
    for (const auto& [fault, expected] : cases) {
        modem.wds.fail(kBind, fault);
        const UmoOutcome outcome = bind(20);
        EXPECT_EQ(std::tie(outcome.retVal, outcome.result, outcome.error), expected);
        EXPECT_FALSE(outcome.done());
        EXPECT_FALSE(modem.wds.isBound(1));
    }

    const auto start = std::chrono::steady_clock::now();
    bind(20);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);
}

TEST_F(ClientLibraryTest, AStalledSenderWaitsUntilTheModemAnswersOrRestarts) {
    ASSERT_EQ(open(client, wds_umo_idl_service_object_v01), 0);
    const auto stalledBind = [this] {
        modem.wds.stall();
        auto outcome = std::async(std::launch::async, [this] { return bind(kForEverMs); });
        EXPECT_TRUE(modem.wds.nextRequest(kBind));
        EXPECT_EQ(outcome.wait_for(0s), std::future_status::timeout);
        return outcome;
    };

    auto answered = stalledBind();
    modem.heal();
    EXPECT_TRUE(answered.get().done());
    EXPECT_TRUE(modem.wds.isBound(1));

    auto broken = stalledBind();
    modem.restart();
    EXPECT_EQ(broken.get().retVal, UMO_SERVICE_DOWN_ERR);
    EXPECT_EQ(bind(kForEverMs).retVal, UMO_SERVICE_DOWN_ERR);
    EXPECT_TRUE(modem.wds.requests.empty());
}

TEST_F(ClientLibraryTest, ABreakIsReportedOnceEvenToACallbackThatComesLate) {
    const umo_client_error_cb count = [](umo_client_type, int, void* breaks) {
        ++*static_cast<int*>(breaks);
    };
    int breaks = 0;
    ASSERT_EQ(open(client, wds_umo_idl_service_object_v01), 0);
    modem.restart();

    umo_client_register_error_cb(client.get(), count, &breaks);
    umo_client_register_error_cb(client.get(), count, &breaks);
    modem.restart();
    standin::awaitUmoCallbacks();
    EXPECT_EQ(breaks, 1);
}

TEST_F(ClientLibraryTest, AReleaseWaitsForTheRunningCallbackAndDropsTheQueuedOnes) {
    struct Progress {
        std::atomic<int> begun = 0;
        std::atomic<int> finished = 0;
    } progress;
    const umo_client_ind_cb lastUntilReleased = [](umo_client_type, uint32_t, const void*, uint32_t,
                                                   void* cookie) {
        ++static_cast<Progress*>(cookie)->begun;
        sim::waitUntil([] { return standin::openUmoHandleCount() == 0; });
        ++static_cast<Progress*>(cookie)->finished;
    };
    ASSERT_EQ(open(client, imsa_umo_idl_service_object_v01, lastUntilReleased, &progress), 0);
    modem.imsa.indicate(0x23, {0});
    modem.imsa.indicate(0x23, {0});
    ASSERT_TRUE(sim::waitUntil([&] { return progress.begun == 1; }));

    const umo_client_type released = client.get();
    client.reset();
    EXPECT_EQ(progress.finished, 1);
    standin::awaitUmoCallbacks();
    EXPECT_EQ(progress.begun, 1);

    ASSERT_EQ(open(client, imsa_umo_idl_service_object_v01), 0);
    EXPECT_NE(client.get(), released);
}

TEST_F(ClientLibraryTest, OnlyAWholeKnownIndicationDecodesAndOnlyIntoARecordThatHoldsIt) {
    ASSERT_EQ(open(client, imsa_umo_idl_service_object_v01), 0);
    const auto decodes = [this](uint32_t messageId, uint32_t length, uint32_t room) {
        const sim::Bytes raw(length, 7);
        sim::Bytes record(room);
        return umo_client_message_decode(client.get(), UMO_IDL_INDICATION, messageId, raw.data(),
                                         length, record.data(), room) == 0;
    };
    EXPECT_TRUE(decodes(0x23, 7964, 7964));
    EXPECT_FALSE(decodes(0x23, 7963, 7964));
    EXPECT_FALSE(decodes(0x23, 7965, 7965));
    EXPECT_FALSE(decodes(0x23, 7964, 7963));
    EXPECT_FALSE(decodes(0x24, 7964, 7964));
}

}  // namespace
