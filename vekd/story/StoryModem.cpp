// The chapters that begin in the modem.
#include "vekd/story/Story.h"

namespace story {

void Story::keepAlive() {
    const sim::DsdService::KeepAlive wish;
    mTimeline.require(mModem.dsd.startKeepAlive(wish), "nobody listens for keep-alives");
    mTimeline.sent("modem", "keep the way to %s open", wish.destination.c_str());
    const auto request = mTimeline.require(mFramework.keepAliveRequests().next(),
                                           "the framework was not asked for a keep-alive");
    mTimeline.heard("framework", "%s a keep-alive to %s:%u, every %u s",
                    request.start ? "start" : "stop", request.keepAlive.destIp.c_str(),
                    request.keepAlive.dstPort, request.keepAlive.timer);

    mFramework.reportKeepAliveResult(hal::server::NatKeepAliveResultCode::SUCCESS,
                                     request.keepAlive.subscription);
    mTimeline.sent("framework", "the keep-alive runs");
    const auto answer = mTimeline.require(mModem.dsd.nextRequest(DSD_NAT_KEEP_ALIVE_STATUS_REQ),
                                          "the modem did not hear how the keep-alive went");
    const auto status = sim::recordOf<dsd_nat_keep_alive_status_req_msg_v01>(answer.bytes).status;
    mTimeline.require(status == DSD_NAT_KEEP_ALIVE_SUCCESS, "the modem was told of a failure");
    mTimeline.heard("modem", "the keep-alive has succeeded");
}

void Story::callOverWlan() {
    mModem.imsa.setRegistration(IMSA_PRIMARY_SUBSCRIPTION, IMSA_STATUS_REGISTERED, IMSA_RAT_WLAN);
    mTimeline.sent("modem", "IMS is registered over WLAN");
    const auto ims = mTimeline.require(mFramework.imsRegistrations().next(),
                                       "the framework did not hear of the IMS registration");
    mTimeline.require(ims.status == IMS_REGISTERED && ims.rat == hal::constants::Rat::WLAN,
                      "the framework heard of another IMS status");
    mTimeline.heard("framework", "IMS is registered over WLAN on SIM %d", toInt(ims.slot));

    // At start-up the modem reported no call, to which the daemon answers by stopping everything.
    mDevice.driver.tosRequests.takeAll();
    const sim::VoiceService::ModemCall call;
    mModem.voice.setCall(call);
    mTimeline.sent("modem", "voice call %d is in conversation", call.id);
    tellOfTypeOfService(true);

    mModem.voice.endCall(call.id);
    mTimeline.sent("modem", "voice call %d has ended", call.id);
    tellOfTypeOfService(false);
}

void Story::vacateBand() {
    mModem.forgetRequests();
    mDevice.measurement.softApStarts(mDevice.hostapd);
    mTimeline.did("hostapd", "runs a hotspot on %d MHz", mDevice.hostapd.frequency());
    tellOfHotspotReport();

    mTimeline.require(mModem.dsd.demandBand(), "nobody listens for demands of the band");
    mTimeline.sent("modem", "vacate the 5 GHz band");
    tellOfChannelSwitch();
    const auto answer = mTimeline.require(mModem.dsd.nextRequest(DSD_WIFI_BAND_VACATE_ACK_REQ),
                                          "the demand was not acknowledged");
    mTimeline.require(
        sim::recordOf<dsd_wifi_band_vacate_ack_req_msg_v01>(answer.bytes).vacated != 0,
        "the band was not vacated");
    mTimeline.heard("modem", "the band is vacated");
    tellOfHotspotReport();

    mModem.dsd.releaseBand();
    mTimeline.sent("modem", "the band is free again");
    tellOfChannelSwitch();
    tellOfHotspotReport();
}

void Story::restartModem() {
    mMessenger->reconfigRequests().takeAll();
    mModem.restart();
    mTimeline.did("modem", "crashes, forgets what it was told, and comes back");

    const auto request = mTimeline.require(mFramework.keepAliveRequests().next(),
                                           "the keep-alive outlived the modem");
    mTimeline.require(!request.start, "the keep-alive was started again");
    mTimeline.heard("framework", "stop the keep-alive");

    awaitModemClients();
    tellOfHotspotReport();
    tellOfLatency(kGameLevel);
    mTimeline.await([&] { return mModem.dsd.isDynamicSwitchOn(); }, "the dynamic switch was lost");
    mTimeline.heard("modem", "choose the data SIM dynamically");
    mTimeline.require(mMessenger->reconfigRequests().next(), "the RCS client was not told");
    mTimeline.heard("messenger", "send the RCS configuration again");
}

void Story::awaitModemClients() {
    mTimeline.await(
        [&] {
            return mModem.dsd.isListening() && mModem.imsa.isWatched(IMSA_PRIMARY_SUBSCRIPTION) &&
                   mModem.voice.isWatched();
        },
        "the daemon did not find the modem's services");
    // The last of them may still be finishing its start.
    mMainLoop.visit([] {});
    mTimeline.heard("modem", "registers for data, IMS and call indications");
}

void Story::tellOfTypeOfService(bool start) {
    const sim::TosRequest request = mTimeline.require(mDevice.driver.tosRequests.next(),
                                                      "the driver heard nothing of the call");
    mTimeline.require(request.start == start && request.category == sim::TosRequest::kVoice,
                      "the driver was asked for the wrong treatment");
    mTimeline.heard("WLAN driver", "%s giving priority to voice on %s", start ? "start" : "stop",
                    request.iface.c_str());
}

void Story::tellOfChannelSwitch() {
    const std::string command =
        mTimeline.require(mDevice.hostapd.commands.next(), "the hotspot was not moved");
    mTimeline.heard("hostapd", "%s", command.c_str());
}

void Story::tellOfHotspotReport() {
    const auto request = mTimeline.require(mModem.dsd.nextRequest(DSD_WLAN_AVAILABLE_REQ),
                                           "the modem got no report of the hotspot");
    const auto report = sim::recordOf<dsd_wlan_available_req_msg_v01>(request.bytes);
    mTimeline.heard("modem", "there is a hotspot on %d MHz", report.frequency_mhz);
}

}  // namespace story
