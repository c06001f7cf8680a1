// The DSD client's conversation about data subscriptions and applications.
#include "DsdFixture.h"

using sim::message;
using sim::ModemFault;
using testing::ElementsAre;

namespace {

/// A listener that keeps what it hears in `heard`.
template <typename Result>
UmoListener<Result> keepIn(std::vector<Result>& heard) {
    return listener<Result>([&heard](Result result) { heard.push_back(std::move(result)); });
}

class DsdAppPreferencesTest : public DsdFixture {
protected:
    void SetUp() override {
        client = startClient();
        client->registerCurrentDDSListener(keepIn(subscriptions));
        client->registerClearAppPreferencesListener(keepIn(clearings));
        client->registerGetAppListListener(keepIn(lists));
        client->registerConfigAppPreferenceListener(keepIn(results));
        client->registerRespListener(keepIn(responses));
        sent();
    }

    /// The status and the text of the one response to a raw request.
    std::pair<int, std::string> sendRaw(std::string_view names, uint32_t messageId = 0x5C,
                                        SubscriptionType subscription = SUBSCRIPTION_DEFAULT,
                                        uint32_t instance = 65535, const std::string& ifname = "") {
        Bytes payload = ascii(names);
        responses.clear();
        client->sendRequest(messageId, payload, subscription, instance, ifname, &payload);
        EXPECT_EQ(responses.size(), 1);
        EXPECT_EQ(responses.at(0)->cookie, &payload);
        return {toInt(responses.at(0)->status), responses.at(0)->text};
    }

    /// Makes each of the six requests, and counts those that claim success.
    long countSuccesses() {
        AppPreference preference;
        const bool answers[] = {
            client->configDynamicDDSSwitch(true),
            client->registerCurrentDDSIndication(true),
            client->configAppPreference("mail", preference),
            client->getAppPreference("mail", preference),
            client->getAppList(),
            client->clearAppPreferences(),
        };
        return std::ranges::count(answers, true);
    }

    std::vector<SubscriptionType> subscriptions;
    std::vector<bool> clearings;
    std::vector<android::sp<AppList>> lists;
    std::vector<android::sp<ConfigResult>> results;
    std::vector<android::sp<UmoResponse>> responses;
    std::unique_ptr<VekUmoDsd> client;
};

TEST_F(DsdAppPreferencesTest, TheDataSubscriptionIsFollowedWhileTheSwitchIsOn) {
    EXPECT_TRUE(client->configDynamicDDSSwitch(true));
    EXPECT_TRUE(client->registerCurrentDDSIndication(true));
    EXPECT_TRUE(modem.dsd.moveDataSubscription(2));
    indicate(0x50, message(12, {{0, {9}}}));
    EXPECT_TRUE(client->configDynamicDDSSwitch(false));
    EXPECT_TRUE(client->registerCurrentDDSIndication(false));

    EXPECT_THAT(subscriptions, ElementsAre(2, 9));
    EXPECT_EQ(sent(), (SentList{{0x58, {1, 0, 0, 0}},
                                {0x38, message(32, {{16, {1, 1}}})},
                                {0x58, {0, 0, 0, 0}},
                                {0x38, message(32, {{16, {1, 0}}})}}));
}

TEST_F(DsdAppPreferencesTest, APreferenceTravelsAsBcdAndComesBackTheSame) {
    const AppPreference wish = {{{"310260", 200}, {"31026", 3}, {"9876543210ABCDE01234", 1}}, 10};
    EXPECT_TRUE(client->configAppPreference("mail", wish));
    AppPreference held = {{{"31026", 99}, {"1", 5}}, 0};
    EXPECT_TRUE(client->getAppPreference("mail", held));
    settle();

    const Bytes longId = {0x89, 0x67, 0x45, 0x23, 0x01, 0xBA, 0xDC, 0x0E, 0x21, 0x43};
    EXPECT_EQ(sent(), (SentList{{0x59, message(588, {{0, ascii("mail")},
                                                     {256, {1, 0, 0, 0, 3}},
                                                     {264, {3, 0, 0, 0, 0x13, 0x20, 0xF6}},
                                                     {278, {3, 0}},
                                                     {280, {3, 0, 0, 0, 0x13, 0x20, 0x06}},
                                                     {294, {200, 0}},
                                                     {296, {10}},
                                                     {300, longId},
                                                     {310, {1, 0}},
                                                     {584, {1, 0, 10, 0}}})},
                                {0x5B, message(256, {{0, ascii("mail")}})}}));
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0]->success, 1);
    EXPECT_EQ(results[0]->appName, "mail");
    EXPECT_EQ(results[0]->carriers, wish.carriers);
    EXPECT_EQ(results[0]->preference, 10);
    CarrierMap merged = wish.carriers;
    merged["1"] = 5;
    EXPECT_EQ(held.carriers, merged);
    EXPECT_EQ(held.preference, 10);
}

TEST_F(DsdAppPreferencesTest, APreferenceOutOfRangeIsSentButNotAsValid) {
    for (const uint8_t value : {0, 1, 11}) {
        EXPECT_TRUE(client->configAppPreference("a", {{}, value}));
        const Bytes expected = message(588, {{0, {'a'}}, {584, {value == 1}}, {586, {value}}});
        EXPECT_EQ(sent(), (SentList{{0x59, expected}}));
    }
}

TEST_F(DsdAppPreferencesTest, WhatDoesNotFitTheRecordIsRefusedUnsent) {
    AppPreference crowded;
    for (int carrier = 0; carrier < 20; ++carrier) {
        crowded.carriers[std::to_string(carrier)] = 1;
    }
    EXPECT_TRUE(client->configAppPreference(std::string(255, 'n'), crowded));
    sent();

    crowded.carriers["20"] = 1;
    EXPECT_FALSE(client->configAppPreference("mail", crowded));
    for (const std::string& name : {std::string(256, 'n'), std::string("mail\0box", 8)}) {
        EXPECT_FALSE(client->configAppPreference(name, {}));
        EXPECT_FALSE(client->getAppPreference(name, crowded));
    }
    for (const char* id : {"123456789012345678901", "12F", "12a", "1-2"}) {
        EXPECT_FALSE(client->configAppPreference("mail", {{{id, 1}}, 1})) << id;
    }
    EXPECT_EQ(sent(), SentList());
}

TEST_F(DsdAppPreferencesTest, ARequestSucceedsOnlyWhenTheServiceIsUpAndTheModemAgrees) {
    EXPECT_EQ(countSuccesses(), 6);

    const std::pair<ModemFault, const char*> cases[] = {
        {ModemFault::ERROR_RETURN, "send Umo failed. ret = -2 result = 1 error = 3"},
        {ModemFault::FAILING_RESULT, "send Umo failed. ret = 0 result = 1 error = 3"},
        {ModemFault::TIME_OUT, "send Umo failed. ret = -3"},
    };
    for (const auto& [fault, text] : cases) {
        modem.dsd.fail(sim::ModemService::kAnyMessage, fault);
        EXPECT_EQ(countSuccesses(), 0) << text;
        EXPECT_EQ(sendRaw("mail"), std::pair(2, std::string(text)));
    }

    modem.heal();
    client->modemDown();
    EXPECT_EQ(countSuccesses(), 0);
    EXPECT_EQ(sendRaw("mail").first, 2);
    EXPECT_EQ(log.count("VekUmoDsd: DSD service is not up"), 7);
}

TEST_F(DsdAppPreferencesTest, TheListComesInFragmentsAndIsEmptyAfterClearing) {
    sim::DsdService::Preferences kept;
    for (const char name : std::string("abcdefgh")) {
        kept[std::string(1, name)] = {};
    }
    modem.dsd.setPreferences(kept);
    EXPECT_TRUE(client->getAppList());
    EXPECT_TRUE(client->clearAppPreferences());
    EXPECT_TRUE(client->getAppList());
    settle();

    EXPECT_EQ(sent(), (SentList{{0x5E, Bytes(16)}, {0x5A, Bytes(257)}, {0x5E, Bytes(16)}}));
    EXPECT_THAT(clearings, ElementsAre(true));
    ASSERT_EQ(lists.size(), 3);
    EXPECT_THAT(lists[0]->appNames, ElementsAre("a", "b", "c", "d", "e", "f", "g"));
    EXPECT_THAT(lists[1]->appNames, ElementsAre("h"));
    EXPECT_EQ(lists[1]->fragmentCount, 2);
    EXPECT_THAT(lists[2]->appNames, ElementsAre());
    EXPECT_EQ(lists[2]->fragmentCount, 1);
}

TEST_F(DsdAppPreferencesTest, ResultsCarryOnlyWhatIsValidAndAFailureOnlyTheNameAndTheError) {
    const auto verdict = [](uint8_t result, uint8_t valid) {
        return message(592, {{0, {result}},
                             {4, ascii("mail")},
                             {260, {valid, 0, 0, 0, 1}},
                             {268, {2, 0, 0, 0, 0x1F, 0xF2}},
                             {282, {4, 0xFF}},
                             {588, {valid, 0, 7, 0}}});
    };
    indicate(0x59, verdict(0, 1));
    indicate(0x59, verdict(0, 0));
    indicate(0x59, verdict(5, 1));
    indicate(0x5A, message(264, {{0, {5}}}));
    indicate(0x5E, message(1816, {{0, {3, 0}}, {4, {1}}, {8, ascii("mail")}}));

    const auto fieldsOf = [this](size_t index) {
        const ConfigResult& result = *results.at(index);
        return std::tuple(result.success, result.error, result.appName, result.carriers,
                          result.preference);
    };
    using testing::FieldsAre;
    EXPECT_THAT(fieldsOf(0), FieldsAre(1, "", "mail", CarrierMap{{"12", 4}}, 7));
    EXPECT_THAT(fieldsOf(1), FieldsAre(1, "", "mail", CarrierMap(), 0));
    EXPECT_THAT(fieldsOf(2), FieldsAre(0, "5", "mail", CarrierMap(), 0));
    EXPECT_THAT(clearings, ElementsAre(false));
    EXPECT_EQ(lists.at(0)->fragmentCount, 3);
    EXPECT_THAT(lists.at(0)->appNames, ElementsAre());
}

TEST_F(DsdAppPreferencesTest, CountsAndLengthsFromTheModemEndWithTheirRecord) {
    // Every count is huge, every flag set and no name terminated; only the result says success.
    const auto garbage = [](size_t size) {
        Bytes bytes(size, 0x31);
        std::fill_n(bytes.begin(), 4, 0);
        return bytes;
    };
    const CarrierMap carriers = {{"13131313131313131313", 0x31}};

    indicate(0x59, garbage(592));
    EXPECT_EQ(results.at(0)->appName, std::string(256, '1'));
    EXPECT_EQ(results.at(0)->carriers, carriers);

    modem.dsd.answerWith(0x5B, garbage(340));
    AppPreference held;
    EXPECT_TRUE(client->getAppPreference("mail", held));
    EXPECT_EQ(held.carriers, carriers);

    indicate(0x5E, Bytes(1816, 0x31));
    EXPECT_EQ(lists.at(0)->appNames, std::vector(7, std::string(256, '1')));
}

TEST_F(DsdAppPreferencesTest, AListenerIsReleasedOnlyByItself) {
    const CurrentDDSListener mine = keepIn(subscriptions);
    client->registerCurrentDDSListener(mine);
    client->releaseCurrentDDSListener(keepIn(subscriptions));
    indicate(0x50, message(12, {{0, {1}}}));
    client->releaseCurrentDDSListener(mine);
    indicate(0x50, message(12, {{0, {2}}}));
    EXPECT_THAT(subscriptions, ElementsAre(1));
}

TEST_F(DsdAppPreferencesTest, ARawRequestIsSplitIntoTheNamesOfTheForegroundApplications) {
    const std::pair<std::string, Bytes> cases[] = {
        {"", message(2568, {{0, {1}}})},
        {";mail;;maps;",
         message(2568, {{0, {1}}, {4, {2}}, {8, ascii("mail")}, {264, ascii("maps")}})},
        {std::string("mail\0;maps", 10), message(2568, {{0, {1}}, {4, {1}}, {8, ascii("mail")}})},
        {std::string(300, 'n'), message(2568, {{0, {1}}, {4, {1}}, {8, Bytes(254, 'n')}})},
    };
    for (const auto& [payload, request] : cases) {
        EXPECT_EQ(sendRaw(payload), std::pair(0, std::string()));
        EXPECT_EQ(sent(), (SentList{{0x5C, request}}));
    }
    EXPECT_EQ(sendRaw("0;1;2;3;4;5;6;7;8;9;").first, 0);
    EXPECT_EQ(modem.dsd.foregroundApps().size(), 10);
}

TEST_F(DsdAppPreferencesTest, AnyOtherRawRequestIsRefusedUnsent) {
    const std::pair<int, std::string> combo = {1,
                                               "Sub/instanceId/ifname combo not supported for now"};
    EXPECT_EQ(sendRaw("mail", 0x5C, SUBSCRIPTION_PRIMARY), combo);
    EXPECT_EQ(sendRaw("mail", 0x5C, SUBSCRIPTION_DEFAULT, 0), combo);
    EXPECT_EQ(sendRaw("mail", 0x5B, SUBSCRIPTION_DEFAULT, 65535, "wlan0"), combo);
    EXPECT_EQ(sendRaw("mail", 0x5B), std::pair(1, std::string("messageId not supported")));
    EXPECT_EQ(sendRaw("0;1;2;3;4;5;6;7;8;9;10").first, 1);
    EXPECT_EQ(sent(), SentList());
}

}  // namespace
