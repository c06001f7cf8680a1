#pragma once

#include <gmock/gmock.h>

#include "Vek.h"
#include "android/Properties.h"
#include "runtime/Text.h"
#include "sim/wlan/WpaRoot.h"
#include "support/LogRecorder.h"
#include "support/Stepping.h"
#include "wlan/VekSupplicantWrapper.h"

/// The main object with the test as its main thread, on a device where no WLAN daemon runs yet.
class SupplicantFixture : public testing::Test {
protected:
    explicit SupplicantFixture(const char* board = "merlin") : vek(bootOn(board)) { bePatient(); }

    static void bePatient() {
        standin::setWpaTimeout(std::chrono::ceil<std::chrono::milliseconds>(sim::kPatience));
    }

    /// Reports the station's state as the framework would.
    void report(vek_network_state_enum_type state) {
        _Wlan wlan;
        wlan.state = state;
        copyText(wlan.ssid, "home");
        copyText(wlan.bssid, state == state_disconnected ? kZeroBssid : "02:00:00:00:01:00");
        copyText(wlan.iface, "wlan0");
        srm.updateWlanInfo(wlan);
    }

    /// The reply to `command`, or "(none)".
    std::string ask(const std::string& command, supplicantType_t type = SUPPLICANT_WLAN) {
        std::string reply(64, '\0');
        size_t length = reply.size();
        const bool answered = wrapper.sendCommandToSupplicant(command, reply.data(), &length, type);
        return answered ? reply.substr(0, length) : "(none)";
    }

    /// Handles one pending event of each daemon.
    void step() { vek->getCom().processEvents(0, vek->getTimer()); }

    template <typename Condition>
    bool stepUntil(Condition condition) {
        return ::stepUntil(vek->getCom(), vek->getTimer(), condition);
    }

    LogRecorder log;
    sim::WpaRoot root;
    std::unique_ptr<Vek> vek;
    VekSrm& srm = vek->getSrm();
    VekSupplicantWrapper& wrapper = *srm.getSupplicant();

private:
    static std::unique_ptr<Vek> bootOn(const char* board) {
        property_set("ro.board.platform", board);
        return std::make_unique<Vek>();
    }
};
