#include "UmoFixture.h"
#include "android/StandIn.h"
#include "modem/VekUmoVoice.h"

using sim::message;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct Entry {
    uint8_t id;
    uint8_t state;
    uint8_t type;
    uint8_t mode;
};

/// Writes the number of calls at `offset`, and the calls behind it.
sim::Bytes withCalls(sim::Bytes bytes, size_t offset, const std::vector<Entry>& calls) {
    bytes.at(offset) = static_cast<uint8_t>(calls.size());
    offset += 4;
    for (const Entry& call : calls) {
        bytes.at(offset) = call.id;
        bytes.at(offset + 4) = call.state;
        bytes.at(offset + 8) = call.type;
        bytes.at(offset + 16) = call.mode;
        offset += 28;
    }
    return bytes;
}

sim::Bytes indication(const std::vector<Entry>& calls) {
    return withCalls(message(452), 0, calls);
}

sim::Bytes answer(const std::vector<Entry>& calls, uint8_t valid = 1, uint8_t result = 0) {
    return withCalls(message(23536, {{0, {result}}, {8, {valid}}}), 12, calls);
}

std::string describe(const android::sp<Call>& call) {
    if (!call) {
        return "none";
    }
    EXPECT_TRUE(call->IsVoipCall());
    return call->mId + (call->mCallType == 1 ? " video" : " voice") +
           (call->IsActive() ? " live " : " over ") + std::to_string(call->mRatType);
}

class VoiceTest : public UmoFixture {
protected:
    VoiceTest() {
        umo.registerQosListener(
            [this](const android::sp<Call>& call) { mHeard.push_back(describe(call)); });
    }

    /// What the listener has been told since the last look.
    std::vector<std::string> heard() {
        settle();
        return std::exchange(mHeard, {});
    }

    /// The same without waiting for the library's thread.
    const std::vector<std::string>& heardByNow() const { return mHeard; }

    void start() {
        modem.voice.start();
        heard();
    }

private:
    std::vector<std::string> mHeard;
};

TEST_F(VoiceTest, ItRegistersAndAsksForTheCallsAndKeepsItsFirstListener) {
    umo.registerQosListener([](const android::sp<Call>&) { ADD_FAILURE(); });
    modem.voice.fail(0x03, sim::ModemFault::ERROR_RETURN);
    modem.start();
    EXPECT_THAT(heard(), ElementsAre("none"));
    EXPECT_THAT(modem.voice.requests.takeAll(),
                ElementsAre(isRequest(0x03, message(54, {{6, {1, 1, 1, 1}}, {16, {1, 1}}}), 10000),
                            isRequest(0x2F, {0}, 10000)));
}

TEST_F(VoiceTest, AtServiceUpOnlyCallsOverIpThatAreInConversationAreReported) {
    const std::pair<sim::Bytes, std::vector<std::string>> cases[] = {
        {answer({{1, 3, 2, 7}, {2, 1, 2, 7}, {3, 3, 0, 4}, {12, 3, 13, 4}}),
         {"1 voice live 18", "12 video live 13"}},
        {answer({{1, 9, 2, 7}}), {}},
        {answer({}), {"none"}},
        {answer({{1, 3, 2, 7}}, 0), {"none"}},
        {answer({{1, 3, 2, 7}}, 1, 1), {}},
    };
    for (const auto& [response, expected] : cases) {
        modem.voice.answerWith(0x2F, response);
        modem.start();
        EXPECT_EQ(heard(), expected);
        modem.stop();
        heard();
    }
}

TEST_F(VoiceTest, AnIndicationReportsEveryCallOverIpInTheModemsOrder) {
    start();
    modem.voice.indicate(
        0x2E,
        indication({{200, 1, 2, 4}, {2, 3, 0, 4}, {3, 9, 3, 7}, {4, 8, 11, 7}, {5, 3, 13, 5}}));
    EXPECT_THAT(heard(), ElementsAre("200 voice live 13", "3 video over 18", "4 voice over 18",
                                     "5 video live 0"));
}

TEST_F(VoiceTest, ACountBeyondTheRecordReadsNoMoreCallsThanItHolds) {
    // The answer has room behind its sixteen calls, where a seventeenth would be found.
    modem.voice.answerWith(0x2F, answer(std::vector<Entry>(17, {1, 3, 2, 7})));
    modem.start();
    EXPECT_EQ(heard().size(), 16U);

    sim::Bytes overclaiming = indication(std::vector<Entry>(16, {1, 3, 2, 7}));
    overclaiming[3] = 0xFF;
    modem.voice.indicate(0x2E, overclaiming);
    EXPECT_EQ(heard().size(), 16U);
}

TEST_F(VoiceTest, AnEmptyShortOrUnknownIndicationIsDroppedWithoutWakingTheDevice) {
    start();
    sim::Bytes cutShort = indication({{1, 3, 2, 7}});
    cutShort.pop_back();
    modem.voice.indicate(0x2E, {});
    modem.voice.indicate(0x2E, cutShort);
    modem.voice.indicate(0x2D, indication({{1, 3, 2, 7}}));
    EXPECT_THAT(heard(), IsEmpty());
    EXPECT_THAT(standin::heldWakeLocks(), IsEmpty());
    for (const char* line : {"ind_buf_len is 0", "umo_client_message_decode error code",
                             "unable to allocate pVoiceIndData"}) {
        EXPECT_EQ(log.count(line), 1U) << line;
    }
}

TEST_F(VoiceTest, AnIndicationIsLoggedUnderTheWakeLockAndAsItJoinsTheQueue) {
    start();
    log.holdAt("umoVoiceIndCb start");
    modem.voice.indicate(0x2E, indication({{1, 3, 2, 4}}));
    ASSERT_TRUE(log.waitFor("umoVoiceIndCb start"));
    EXPECT_TRUE(standin::heldWakeLocks().contains("vek_voice_ind_handler_wl_"));

    log.holdAt("after push");
    log.release();
    ASSERT_TRUE(log.waitFor("after push"));
    // The loop looks while the line is being written, and must find nothing yet.
    step();
    EXPECT_THAT(heardByNow(), IsEmpty());
    log.release();

    EXPECT_THAT(heard(), ElementsAre("1 voice live 13"));
    EXPECT_EQ(log.count("umoVoiceIndCb  mIndQueue.size[0] before push"), 1U);
    EXPECT_EQ(log.count("umoVoiceIndCb  mIndQueue.size[1] after push"), 1U);

    // The start is logged before the queue is locked: the loop serves the queue meanwhile.
    modem.voice.indicate(0x2E, indication({{2, 3, 2, 4}}));
    ASSERT_TRUE(log.waitFor("after push", 2));
    log.holdAt("umoVoiceIndCb start");
    modem.voice.indicate(0x2E, indication({{3, 3, 2, 4}}));
    ASSERT_TRUE(log.waitFor("umoVoiceIndCb start", 3));
    step();
    EXPECT_THAT(heardByNow(), ElementsAre("2 voice live 13"));
    EXPECT_EQ(log.count("after push"), 2U);
    log.release();
    EXPECT_THAT(heard(), ElementsAre("2 voice live 13", "3 voice live 13"));
}

TEST_F(VoiceTest, ARestartEndsTheCallsAndAnIndicationFromBeforeItDoesNotBringThemBack) {
    start();
    // The loop hears of the restart first, with the indication still in its queue.
    VekUmo::vekUmoErrorCb(1, -1, &umo);
    modem.voice.setCall({.id = 1});
    modem.stop();
    EXPECT_THAT(heard(), ElementsAre("none"));

    modem.voice.setCall({.id = 2, .mode = VOICE_MODE_LTE});
    modem.start();
    EXPECT_THAT(heard(), ElementsAre("2 voice live 13"));
}

TEST_F(VoiceTest, ARepeatedServiceUpReplacesTheClient) {
    start();
    VekUmoVoice voice(vek.getCom(), vek.getTimer());
    settle();
    ASSERT_EQ(modem.voice.clientCount(), 2U);
    voice.svcUp();
    EXPECT_EQ(modem.voice.clientCount(), 2U);
}

}  // namespace
