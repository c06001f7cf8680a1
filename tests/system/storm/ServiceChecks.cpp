/*
 * Runs each service of the daemon from one end to the other: a simulated client, modem or
 * framework sends something, and the check waits for what must come out at the opposite end.
 * expectEveryServiceToWork first waits for the modem clients and drops old records, then runs the
 * checks one after another on the same device. Each wait lasts kPatience at most, through hears or
 * an inbox's next. A failed ASSERT leaves only the check it stands in, so the later checks still
 * run.
 */
#include "system/storm/ServiceChecks.h"

#include <gmock/gmock.h>

#include "sim/clients/AgentClient.h"
#include "sim/clients/ApiClient.h"

namespace storm {
namespace {

using hal::constants::Rat;
using hal::constants::Slot;
using sim::Framework;

// False means that no message satisfied the predicate within kPatience. The predicate may keep
// state between messages, as the one in checkBandVacate does.
template <typename Message, typename Predicate>
bool hears(sim::Inbox<Message>& inbox, Predicate wanted) {
    return inbox.nextWhere(wanted, kPatience).has_value();
}

// Follows one client through three states: connected, a quality verdict for its profile, and
// disconnected. Each wait must succeed before the next step, or a later message could be taken for
// an earlier one.
void checkNetworkReports(Storm& storm, Framework& framework) {
    sim::ApiClient client;
    client.watchNetConfig();
    client.watchProfile("voice");
    framework.reportDefaultNetwork(Rat::WLAN);
    storm.daemon.settle();

    auto wlan = Framework::connectedWlan();
    // The name marks this report, so that a connected state from any other source does not satisfy
    // the wait below.
    wlan.ssid = "Calm";
    framework.reportWlan(wlan);
    ASSERT_TRUE(hears(client.wlanConfigs(), [](const auto& told) {
        return told.netCfg.isConnected && told.ssid == "Calm";
    }));

    storm.daemon.onMainThread([&] {
        storm.device.quality.report("voice", {WLAN_QUALITY_GOOD, WQE_RESULT_CONCLUDED});
    });
    ASSERT_TRUE(hears(client.wlanConfigs(), [](const auto& told) {
        return told.profileType == "voice" && told.wqeResult.quality == hal::api::WQEQuality::GOOD;
    }));

    // Only the supplicant knows of the loss here. The client must hear of it before the framework
    // has said anything.
    storm.device.supplicant.loseLink();
    EXPECT_TRUE(
        hears(client.wlanConfigs(), [](const auto& told) { return !told.netCfg.isConnected; }));
    // Brings the framework's last word into line with the lost link, which leaves the WLAN
    // disconnected for the checks that follow.
    framework.reportWlan(Framework::disconnectedWlan());
}

void checkNetworkRequest(Framework& framework) {
    sim::ApiClient client;
    client.requestNetwork({Rat::DEDICATED_1, Slot::FIRST});
    // Unlike hears, this compares the very next request, so a stray one fails the check. That is
    // why the records are emptied beforehand and no other client may hold a network.
    ASSERT_EQ(framework.networkRequests().next(kPatience),
              (Framework::NetworkRequest{true, Rat::DEDICATED_1, Slot::FIRST}));

    auto network = Framework::connectedNetwork(Rat::DEDICATED_1, Slot::FIRST);
    network.ipV4Addr = "203.0.113.99";
    framework.reportRequestResult(network);
    ASSERT_TRUE(hears(client.requestResults(),
                      [&](const auto& told) { return told.ipV4Addr == network.ipV4Addr; }));

    // The client never releases its network. Its death alone has to produce the withdrawal, with
    // false and the same network and slot.
    client.die();
    EXPECT_EQ(framework.networkRequests().next(kPatience),
              (Framework::NetworkRequest{false, Rat::DEDICATED_1, Slot::FIRST}));
}

// A round trip: the modem asks for a keep-alive, the framework hears the request, and its result
// returns to the modem as a status request. The subscription has to survive both directions, so
// the caller runs this for each of the two.
void checkKeepAlive(sim::DsdService& dsd, Framework& framework, uint32_t subscription) {
    ASSERT_TRUE(dsd.startKeepAlive({}, subscription));
    ASSERT_TRUE(hears(framework.keepAliveRequests(), [&](const auto& request) {
        return request.start && request.keepAlive.subscription == subscription;
    }));
    framework.reportKeepAliveResult(hal::server::NatKeepAliveResultCode::SUCCESS, subscription);
    EXPECT_TRUE(hears(dsd.requests, [&](const sim::ModemRequest& request) {
        return request.messageId == DSD_NAT_KEEP_ALIVE_STATUS_REQ &&
               request.subscription == subscription;
    }));
}

void checkCallOverWlan(sim::Device& device, Framework& framework) {
    // The registration is made on the secondary subscription, to show that it is reported as
    // Slot::SECOND and not simply as the first slot.
    device.modem.imsa.setRegistration(IMSA_SECONDARY_SUBSCRIPTION, IMSA_STATUS_REGISTERED,
                                      IMSA_RAT_WLAN);
    EXPECT_EQ(framework.imsRegistrations().next(kPatience),
              (Framework::ImsRegistration{Slot::SECOND, IMS_REGISTERED, Rat::WLAN}));

    const sim::VoiceService::ModemCall call;
    device.modem.voice.setCall(call);
    EXPECT_EQ(device.driver.tosRequests.next(kPatience),
              (sim::TosRequest{sim::TosRequest::kVoice, true}));
    // Ends the same call by its id. The driver must then get the counterpart of the request that
    // the call's start set off.
    device.modem.voice.endCall(call.id);
    EXPECT_EQ(device.driver.tosRequests.next(kPatience),
              (sim::TosRequest{sim::TosRequest::kVoice, false}));
}

// Starts a soft AP and a P2P group on 5180 MHz, expects both on 2412 MHz once the modem demands
// the band, and both back on 5180 MHz after the release.
void checkBandVacate(Storm& storm) {
    constexpr int kFirstChannelIn24GHz = 2412;
    constexpr int kFirstChannelIn5GHz = 5180;
    sim::Device& device = storm.device;
    // The modem is told of an access point anew when the daemon has heard its switch finish.
    const auto bothAreReportedOn = [&](int mhz) {
        // Starts empty on each call, so every wait needs fresh reports from both roles. They may
        // come in either order and more than once: the soft AP on 5180 and then the group owner on
        // 5180 ends the wait, while reports on 2412 are passed over.
        std::set<dsd_wifi_assoc_type_enum_v01> roles;
        return hears(device.modem.dsd.requests, [&](const sim::ModemRequest& request) {
            const auto report = sim::recordOf<dsd_wlan_available_req_msg_v01>(request.bytes);
            if (request.messageId == DSD_WLAN_AVAILABLE_REQ && report.frequency_mhz == mhz) {
                roles.insert(report.wifi_assoc_type);
            }
            return roles == std::set{DSD_ASSOC_SOFTAP, DSD_ASSOC_P2P_GROUP_OWNER};
        });
    };
    // The storm's last demand stands until it is withdrawn.
    ASSERT_TRUE(device.modem.dsd.releaseBand());
    standin::awaitUmoCallbacks();
    storm.daemon.settle();

    // The channels are set before the links start, because the measurement library asks these
    // daemons for them.
    device.hostapd.setFrequency(kFirstChannelIn5GHz);
    storm.p2pSupplicant.setFrequency(kFirstChannelIn5GHz);
    device.measurement.softApStarts(device.hostapd);
    device.measurement.p2pGroupStarts(storm.p2pSupplicant);
    ASSERT_TRUE(bothAreReportedOn(kFirstChannelIn5GHz));

    ASSERT_TRUE(device.modem.dsd.demandBand());
    ASSERT_TRUE(bothAreReportedOn(kFirstChannelIn24GHz));
    ASSERT_TRUE(device.modem.dsd.releaseBand());
    EXPECT_TRUE(bothAreReportedOn(kFirstChannelIn5GHz));
}

void checkAgent(const sim::DsdService& dsd) {
    const sim::AgentClient client;
    // OK here only means that the request was accepted. The outcome arrives as a separate
    // response, and the modem's list is read after that, so it needs no wait of its own.
    ASSERT_EQ(client.sendRequest(sim::AgentClient::foregroundApps("calm")),
              hal::agent::StatusCode::OK);
    EXPECT_TRUE(hears(client.responses(), [](const auto& response) {
        return response.status == hal::agent::StatusCode::OK;
    }));
    EXPECT_THAT(dsd.foregroundApps(), testing::ElementsAre("calm"));
}

// Setting and getting are sent back to back and answered in separate inboxes. The get must already
// return what the set stored.
void checkDataSubscription(sim::DsdService& dsd) {
    const sim::DdsClient::Preferences preferences = {{"calm", {{"8900101", 2}}, 3}};
    const sim::DdsClient client;
    client.subscribe();
    client.switchFeature(true);
    client.setPreferences(preferences);
    client.getPreferences();
    ASSERT_EQ(client.setResults().next(kPatience), sim::DdsClient::SetResult{});
    ASSERT_EQ(client.getResults().next(kPatience),
              sim::DdsClient::GetResult{.preferences = preferences});

    ASSERT_TRUE(dsd.moveDataSubscription(DSD_SECONDARY_SUBS));
    // The secondary subscription is told to clients as slot 1.
    EXPECT_EQ(client.slotChanges().next(kPatience), 1U);
}

void checkRcs(const sim::ImssService& imss, uint32_t slot) {
    constexpr auto kGroup = sim::RcsClient::SettingsId::USER_AGENT_STRING;
    constexpr auto kOk = sim::RcsClient::Status::OK;
    // Filled with the slot number, so that the documents of slots 1 and 2 differ and a mix-up
    // would show in the comparison.
    const sim::Bytes document(4500, slot);
    const sim::RcsClient::SettingsData settings = {
        .settingsId = kGroup, .stringData = {{hal::rcs1_1::IMS_USER_AGENT, "calm"}}};

    const sim::RcsClient client(slot);
    client.upload({.config = document});
    ASSERT_EQ(client.results().next(kPatience), kOk);
    // Slots count from 1 but the modem's documents from 0: slot 1 is found at index 0. A slot of 0
    // would wrap around.
    EXPECT_EQ(imss.document(slot - 1), sim::ImssService::Document{.bytes = document});

    // A group has room for one listener.
    client.unwatch(kGroup);
    // Has to come before the set, whose change is expected below.
    client.watch(kGroup);
    client.set(settings);
    client.get(kGroup);
    ASSERT_EQ(client.results().next(kPatience), kOk);
    EXPECT_EQ(client.readings().next(kPatience), (sim::RcsClient::Reading{kOk, settings}));
    EXPECT_EQ(client.changes().next(kPatience), settings);
}

}  // namespace

void expectEveryServiceToWork(Storm& storm, Framework& framework) {
    sim::Modem& modem = storm.device.modem;
    storm.awaitModemClients();
    // What was recorded up to now would otherwise be the first thing that next returns in the
    // checks.
    storm.forgetRequests();
    framework.forgetWhatItHeard();

    checkNetworkReports(storm, framework);
    checkNetworkRequest(framework);
    checkKeepAlive(modem.dsd, framework, DSD_PRIMARY_SUBS);
    checkKeepAlive(modem.dsd, framework, DSD_SECONDARY_SUBS);
    checkCallOverWlan(storm.device, framework);
    checkBandVacate(storm);
    checkAgent(modem.dsd);
    checkDataSubscription(modem.dsd);
    checkRcs(modem.imss, 1);
    checkRcs(modem.imss, 2);
}

}  // namespace storm
