// The settings keys, between a client's lists and the modem's bytes.
#include "services/RcsFixture.h"
#include "support/LogRecorder.h"

namespace {

using hal::rcs1_1::SettingsData;
using hal::rcs1_1::SettingsId;
using sim::Bytes;
using sim::message;
using testing::ElementsAre;

/// The get message and the change indication follow the set message.
struct Group {
    // Also the place of the group in kGroups, which is not the order of the keys' hundreds.
    SettingsId id;
    uint32_t setMessage;
    size_t recordSize;
    size_t responseSize;
    // Where the record starts in the response to a get. For presence 16 + 208 gives the full 224
    // bytes; the user agent starts at 17 and leaves 3 of 1044 bytes unused at the end.
    size_t offsetInResponse;
    // Where the registration message has the two bytes, a flag and a value, that ask for changes
    // of this group.
    size_t registrationOffset;
};

// With the set message 105, the get message is 106 and the change indication 107.
constexpr Group kPresenceGroup = {SettingsId{0}, 105, 208, 224, 16, 10};
constexpr Group kMessagingGroup = {SettingsId{1}, 108, 448, 464, 16, 60};
constexpr Group kUserAgentGroup = {SettingsId{2}, 137, 1024, 1044, 17, 54};
constexpr Group kServicesGroup = {SettingsId{3}, 143, 80, 96, 16, 58};
constexpr Group kGroups[] = {kPresenceGroup, kMessagingGroup, kUserAgentGroup, kServicesGroup};

// Decides how many bytes a value takes and how it is extended to the 64 bits of a client's
// integer.
enum Type { BOOL, U8, U32, I32, U64, TEXT };

struct Key {
    uint32_t key;
    Type type;
    // Empty for key 200, which has no flag at all. That differs from 0, where the flag is the
    // first byte of the record.
    std::optional<size_t> flagOffset;
    size_t valueOffset;
    // Needed for texts only; the other types fix their own width.
    size_t width = 0;
};

// Flag and value are adjacent unless alignment moves the value: key 419 has its flag at 18 and its
// value at 20, a multiple of four. Texts need no alignment, so key 302 fills bytes 1 to 128 and
// the flag of key 303 follows at 129.
constexpr Key kKeys[] = {
    {100, U32, 0, 4},          {101, U32, 8, 12},          {102, U32, 16, 20},
    {103, U32, 24, 28},        {104, U32, 32, 36},         {105, U32, 40, 44},
    {106, U32, 48, 52},        {107, U32, 56, 60},         {108, U32, 64, 68},
    {109, BOOL, 72, 73},       {110, BOOL, 74, 75},        {111, TEXT, 76, 77, 128},
    {200, TEXT, {}, 0, 1024},  {300, U8, 377, 378},        {301, U8, 379, 380},
    {302, TEXT, 0, 1, 128},    {303, TEXT, 129, 130, 128}, {304, TEXT, 258, 259, 16},
    {305, TEXT, 275, 276, 16}, {306, TEXT, 292, 293, 16},  {307, TEXT, 309, 310, 16},
    {308, TEXT, 326, 327, 16}, {309, TEXT, 343, 344, 16},  {310, TEXT, 360, 361, 16},
    {311, TEXT, 381, 382, 32}, {312, TEXT, 414, 415, 16},  {313, TEXT, 431, 432, 16},
    {400, BOOL, 0, 1},         {401, BOOL, 2, 3},          {402, BOOL, 4, 5},
    {403, BOOL, 16, 17},       {404, BOOL, 24, 25},        {405, BOOL, 47, 48},
    {406, BOOL, 49, 50},       {407, BOOL, 51, 52},        {408, BOOL, 53, 54},
    {409, BOOL, 55, 56},       {410, BOOL, 57, 58},        {411, BOOL, 59, 60},
    {412, BOOL, 61, 62},       {413, BOOL, 63, 64},        {414, BOOL, 65, 66},
    {415, BOOL, 67, 68},       {416, BOOL, 69, 70},        {417, BOOL, 76, 77},
    {418, TEXT, 26, 27, 20},   {419, I32, 18, 20},         {420, I32, 71, 72},
    {421, U64, 6, 8},
};

const Group& groupOf(const Key& key) {
    // Indexed by the hundreds of the key, less one: 304 gives 3 - 1 = 2, the messaging group. A
    // key below 100 or from 500 up would reach outside the array.
    constexpr const Group* kByHundreds[] = {&kPresenceGroup, &kUserAgentGroup, &kMessagingGroup,
                                            &kServicesGroup};
    return *kByHundreds[key.key / 100 - 1];
}

/// One key alone: as a client sends it, as the modem holds it, and as a client reads it back.
struct Example {
    // What is sent and what is read back differ for integers, as the record keeps only as many
    // bytes as the field has.
    SettingsData sent;
    Bytes record;
    SettingsData read;
};

Example exampleOf(const Key& key) {
    const Group& group = groupOf(key);
    Example example = {{group.id}, {}, {group.id}};
    Bytes value;
    // Every byte has its top bit set, which shows a wrong width or a wrong extension.
    const auto number = [&](int64_t readBack, Bytes bytes) {
        // The same eight bytes are sent whatever the width, so a narrow field must keep only the
        // lowest ones, and the modem has them lowest byte first.
        example.sent.intData = {{key.key, static_cast<int64_t>(0x8887868584838281)}};
        example.read.intData = {{key.key, readBack}};
        value = std::move(bytes);
    };
    switch (key.type) {
        case BOOL:
            example.sent.boolData = example.read.boolData = {{key.key, true}};
            value = {1};
            break;
        case U8:
            // Unsigned, so 0x81 must come back as 129 and not as -127.
            number(0x81, {0x81});
            break;
        case U32:
            // The top bit is set, but the value must come back positive.
            number(0x84838281, {0x81, 0x82, 0x83, 0x84});
            break;
        case I32:
            // The same four bytes as for U32, but signed: 0x84838281 less 2 to the power of 32 is
            // -0x7B7C7D7F.
            number(-0x7B7C7D7F, {0x81, 0x82, 0x83, 0x84});
            break;
        case U64:
            // A client's integers are signed, so a 64-bit value with its top bit set comes back
            // negative.
            number(-0x7778797A7B7C7D7F, {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88});
            break;
        case TEXT:
            // Fills the array to its last byte and leaves no room for a terminator. A percent sign
            // would also give away a text that is used as a format.
            example.sent.stringData = {{key.key, std::string(key.width, '%')}};
            example.read.stringData = example.sent.stringData;
            value = Bytes(key.width, '%');
            break;
    }
    example.record = message(group.recordSize, {{key.valueOffset, value}});
    // The flag is written after the value, into a record that is otherwise zero, so no other field
    // counts as present.
    if (key.flagOffset) {
        example.record[*key.flagOffset] = 1;
    }
    return example;
}

// Serves the boolean, integer and text lists alike, since it needs no more of a pair than its key.
template <typename Pair>
std::vector<uint32_t> keysOf(const std::vector<Pair>& pairs) {
    std::vector<uint32_t> keys;
    for (const Pair& pair : pairs) {
        keys.push_back(pair.key);
    }
    return keys;
}

class RcsSettingsTest : public RcsFixture {
protected:
    void SetUp() override { startModem(); }

    /// What reaches the modem for `data`, which it must accept.
    Bytes requestFor(const SettingsData& data, uint32_t setMessage) {
        EXPECT_EQ(set(client, data), Status::OK);
        return imss.nextRequest(setMessage).value().bytes;
    }

    // The record is put at the group's own offset, and the bytes around it stay zero.
    void answerGetWith(const Group& group, const Bytes& record) {
        imss.answerWith(group.setMessage + 1,
                        message(group.responseSize, {{group.offsetInResponse, record}}));
    }
};

TEST_F(RcsSettingsTest, EveryKeyIsSentAtItsPlaceAndATextMayFillItsArrayButNoMore) {
    for (const Key& key : kKeys) {
        SCOPED_TRACE(key.key);
        Example example = exampleOf(key);
        // Key 420 can be read but not set, so a set of it is refused while the test of reading
        // covers it like the others.
        if (key.key == 420) {
            EXPECT_EQ(set(client, example.sent), Status::FAIL);
            continue;
        }
        EXPECT_EQ(requestFor(example.sent, groupOf(key).setMessage), example.record);
        if (key.type == TEXT) {
            // One character beyond the width, such as 129 for key 111, must be refused and not cut
            // off.
            example.sent.stringData[0].value += 'x';
            EXPECT_EQ(set(client, example.sent), Status::FAIL);
        }
        // The accepted request has been taken out already, so this shows that the refused one was
        // never sent.
        EXPECT_TRUE(imss.requests.empty());
    }
}

TEST_F(RcsSettingsTest, EveryKeyIsReadBackFromAResponseAndFromAnIndication) {
    // All four groups are registered first, because an indication of a group without a listener is
    // dropped.
    for (const Group& group : kGroups) {
        client.watch(group.id);
        EXPECT_EQ(imss.nextRequest(42).value().bytes,
                  message(68, {{group.registrationOffset, {1, 1}}}));
    }
    for (const Key& key : kKeys) {
        SCOPED_TRACE(key.key);
        const Group& group = groupOf(key);
        const Example example = exampleOf(key);

        answerGetWith(group, example.record);
        EXPECT_EQ(get(client, group.id), (Reading{Status::OK, example.read}));
        // A get carries no settings, only a single zero byte.
        EXPECT_EQ(imss.nextRequest(group.setMessage + 1).value().bytes, Bytes{0});

        imss.indicate(group.setMessage + 2, example.record, 0);
        EXPECT_EQ(client.changes().next(), example.read);
    }
}

// With each byte at 1, all flags are set and no text has a terminator. A text that was read past
// its array would take in the flag and the value that come next.
TEST_F(RcsSettingsTest, AFullRecordIsReadInOrderAndNoTextRunsIntoTheNextField) {
    answerGetWith(kServicesGroup, Bytes(80, 1));
    const SettingsData services = get(client, kServices).value().data;
    // The integers come in a fixed order that follows neither the keys nor the offsets.
    EXPECT_THAT(keysOf(services.intData), ElementsAre(419, 421, 420));
    // Keys 400 to 417.
    EXPECT_EQ(services.boolData.size(), 18);
    EXPECT_TRUE(std::ranges::is_sorted(keysOf(services.boolData)));
    EXPECT_EQ(services.stringData.at(0).value, std::string(20, 1));

    answerGetWith(kMessagingGroup, Bytes(448, 1));
    EXPECT_THAT(keysOf(get(client, kMessaging).value().data.stringData),
                ElementsAre(302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313));
}

TEST_F(RcsSettingsTest, OnlyAFlagOfOneMakesAFieldPresentButTheUserAgentAlwaysIs) {
    const LogRecorder log;
    // Key 400 has the flag 2 and counts as absent. Key 401 is flagged and any value but zero, here
    // 7, means true. Key 402 is flagged with 0 and so is present but false.
    answerGetWith(kServicesGroup, message(80, {{0, {2, 1}}, {2, {1, 7}}, {4, {1, 0}}}));
    EXPECT_EQ(get(client, kServices).value().data,
              (SettingsData{kServices, {{401, true}, {402, false}}}));
    EXPECT_TRUE(log.contains("in convertImsServiceConfigRespToHidl mobile_data_enabled 0"));
    EXPECT_TRUE(
        log.contains("in convertImsServiceConfigRespToHidl carrier_config_enabled not received"));

    // Nothing was set before, and the text still comes back, empty, because it has no flag that
    // could mark it as absent.
    EXPECT_EQ(get(client, kUserAgent).value().data,
              (SettingsData{kUserAgent, {}, {}, {{200, ""}}}));
}

TEST_F(RcsSettingsTest, ALaterPairWinsAndAListThatTheGroupDoesNotReadIsIgnored) {
    // The shorter text comes second, so the rest of the longer one would show behind it if the
    // array were not cleared. The boolean 999 does no harm, as this group reads no booleans.
    EXPECT_EQ(requestFor({kMessaging, {{999, true}}, {}, {{304, "longer"}, {304, "ab"}}}, 108),
              message(448, {{258, {1, 'a', 'b'}}}));
    EXPECT_EQ(
        requestFor({kUserAgent, {{999, true}}, {{999, 1}}, {{200, "longer"}, {200, "a"}}}, 137),
        message(1024, {{0, {'a'}}}));
}

TEST_F(RcsSettingsTest, ARequestWithAnythingThatCannotBeSetFailsAndSendsNothing) {
    // The cases are unknown groups, requests without a pair that the group reads, and lists with a
    // key that is unknown, of another type or of another group. In {999, 100} the good key comes
    // after the bad one and must not save the request.
    const SettingsData refused[] = {
        {SettingsId{4}, {}, {{100, 1}}},
        {SettingsId{-1}, {}, {{100, 1}}},
        {kPresence},
        {kMessaging, {{109, true}}},
        {kUserAgent, {}, {{200, 1}}},
        {kPresence, {}, {{999, 1}, {100, 1}}},
        {kPresence, {{100, true}}, {{101, 1}}},
        {kPresence, {}, {{300, 1}}},
        {kMessaging, {}, {{300, 1}}, {{314, "x"}}},
        {kUserAgent, {}, {}, {{201, "x"}, {200, "x"}}},
        {kServices, {{400, true}}, {{419, 1}}, {{111, "x"}}},
    };
    for (const SettingsData& data : refused) {
        // The distance from the start of the array names the case that failed.
        EXPECT_EQ(set(client, data), Status::FAIL) << "case " << &data - refused;
    }
    EXPECT_EQ(get(client, SettingsId{4}), kFailedReading);
    EXPECT_EQ(get(client, SettingsId{-1}), kFailedReading);

    EXPECT_EQ(set(client, publishTimer(1)), Status::OK);
    // The one good set is all that the modem has seen, so none of the requests above was sent.
    EXPECT_EQ(imss.requests.size(), 1);
}

TEST_F(RcsSettingsTest, ASetOrGetFailsHoweverTheModemRefusesIt) {
    using enum sim::ModemFault;
    const auto expectFailures = [&] {
        EXPECT_EQ(set(client, publishTimer(1)), Status::FAIL);
        EXPECT_EQ(get(client, kServices), kFailedReading);
    };
    for (const sim::ModemFault fault : {ERROR_RETURN, FAILING_RESULT, TIME_OUT}) {
        imss.fail(sim::ModemService::kAnyMessage, fault);
        expectFailures();
    }
    // The first four bytes are zero and only the fifth is not, so an answer that looks good at its
    // start must still fail both requests.
    imss.answerWith(sim::ModemService::kAnyMessage, message(8, {{4, {3}}}));
    expectFailures();
    EXPECT_EQ(imss.requests.next().value().timeoutMs, 1000);
}

TEST_F(RcsSettingsTest, AnIndicationThatIsEmptyShortUnknownOrUnwantedIsDropped) {
    watch(client, kPresence);
    imss.indicate(107, {}, 0);
    // One byte short of the 208 that a presence record has.
    imss.indicate(107, Bytes(207, 1), 0);
    // 106 is the number of the get message, which is not an indication.
    imss.indicate(106, Bytes(208, 1), 0);
    // 145 is the change of the services group, for which nobody has registered.
    imss.indicate(145, Bytes(80, 1), 0);
    imss.indicate(107, publishTimerRecord(5), 0);
    // Only the last indication carries 5. If one of those before it had got through, it would have
    // been heard first.
    EXPECT_EQ(client.changes().next(), publishTimer(5));
}

}  // namespace
