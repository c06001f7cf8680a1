// What the supplicant wrapper makes of the daemons' events and of the resource manager's.
#include <sys/timerfd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include "network/VekSrm.h"
#include "runtime/Text.h"
#include "runtime/VekCom.h"
#include "runtime/VekMsg.h"
#include "wlan/VekSupplicantWrapper.h"
#include "wpa/WpaCtrl.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

constexpr size_t kEventSize = 4096;

/// How long the end of a switch that the daemon took is waited for. A switch announced one beacon
/// ahead ends at the next beacon or the one after, within 205 ms at the usual interval of 100 TU,
/// and is heard soon after; a switch not ended by then has been given up, or its end was lost.
constexpr std::chrono::milliseconds kChanSwitchEndWithin{1000};

constexpr std::string_view kScanResultsEvent = "CTRL-EVENT-SCAN-RESULTS";
constexpr std::string_view kDisconnectedEvent = "CTRL-EVENT-DISCONNECTED";
constexpr std::string_view kChanSwitchFinishedEvent = "AP-CSA-FINISHED";

/// Empty when nothing could be read.
std::string receiveEvent(wpa_ctrl* monitor, const char* failureText) {
    char event[kEventSize] = {};
    size_t length = sizeof event - 1;
    if (wpa_ctrl_recv(monitor, event, &length) != 0) {
        VEK_LOGE("%s", failureText);
    }
    return event;
}

constexpr char kWordSeparators[] = " \n";

/// The first word after the level. The rest can hold any text, such as the name of a network.
std::string_view nameOfEvent(std::string_view event) {
    if (event.starts_with('<')) {
        event.remove_prefix(event.find('>') + 1);
    }
    return event.substr(0, event.find_first_of(kWordSeparators));
}

/// The words after the name.
std::vector<std::string_view> fieldsOfEvent(std::string_view event) {
    std::vector<std::string_view> fields;
    size_t start = event.find_first_of(kWordSeparators);
    while (start != std::string_view::npos) {
        start = event.find_first_not_of(kWordSeparators, start);
        const size_t end = event.find_first_of(kWordSeparators, start);
        if (start != std::string_view::npos) {
            fields.push_back(event.substr(start, end - start));
        }
        start = end;
    }
    return fields;
}

/// Becomes readable once `delay` has passed; not open when the kernel refuses it.
UniqueFd startDeadline(std::chrono::nanoseconds delay) {
    UniqueFd deadline(timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC));
    itimerspec expiry{};
    expiry.it_value.tv_sec = std::chrono::duration_cast<std::chrono::seconds>(delay).count();
    expiry.it_value.tv_nsec = (delay % std::chrono::seconds(1)).count();
    if (VekMsg::warnOnError(deadline.get(), "Cannot create a channel switch deadline") ||
        VekMsg::warnOnError(timerfd_settime(deadline.get(), 0, &expiry, nullptr),
                            "Cannot arm a channel switch deadline")) {
        return UniqueFd();
    }
    return deadline;
}

void reportIfLinkLost(std::string_view event, supplicantType_t source) {
    VekSrm* const srm = VekSrm::getInstance();
    if (source != SUPPLICANT_WLAN || nameOfEvent(event) != kDisconnectedEvent) {
        return;
    }
    VEK_LOGI("received CTRL-EVENT-DISCONNECT");
    if (srm == nullptr) {
        VEK_LOGE("srmInstance is NULL.");
        return;
    }
    _Wlan wlan = srm->getWlanInfo();
    wlan.state = state_disconnected;
    // With its BSSID unchanged, the resource manager would not take the record for a transition.
    copyText(wlan.bssid, kZeroBssid);
    srm->updateWlanInfo(wlan);
}

}  // namespace

bool VekSupplicantWrapper::startMonitorBssidChange() {
    if (std::exchange(mMonitorsBssid, true)) {
        VEK_LOGW("already started BSSID monitoring. return;");
        return false;
    }
    return true;
}

bool VekSupplicantWrapper::stopMonitorBssidChange() {
    return std::exchange(mMonitorsBssid, false);
}

bool VekSupplicantWrapper::startMonitorChanSwitchChange() {
    if (std::exchange(mMonitorsChanSwitch, true)) {
        VEK_LOGW("already started chanSwitch monitoring. return;");
        return false;
    }
    return true;
}

bool VekSupplicantWrapper::stopMonitorChanSwitchChange() {
    return std::exchange(mMonitorsChanSwitch, false);
}

void VekSupplicantWrapper::beginChanSwitch(supplicantType_t type, int freqMHz) {
    mLastSwitches[type] = freqMHz;
    // A daemon that took this switch has ended any earlier one, heard or not.
    forgetChanSwitch(type);
    // Without a monitor the end would be waited for in vain, and every later switch of the daemon
    // would go unheard on the same connection; the access point moves all the same. A wait with
    // no bound would hold the connection just as long.
    PendingSwitch& pending = mPendingSwitches[type];
    UniqueFd deadline = hearsEventsOf(type) ? startDeadline(kChanSwitchEndWithin) : UniqueFd();
    if (!deadline.isOpen() ||
        !mCom.addComEventHandler(deadline.get(), chanSwitchOverdueCb, &pending, nullptr, EPOLLIN)) {
        disconnectFromSupplicant(type);
        return;
    }
    pending.target = freqMHz;
    pending.deadline = std::move(deadline);
    startMonitorChanSwitchChange();
}

void VekSupplicantWrapper::endChanSwitch(supplicantType_t type) {
    forgetChanSwitch(type);
    if (std::ranges::none_of(mPendingSwitches, [](const PendingSwitch& pending) {
            return pending.target.has_value();
        })) {
        stopMonitorChanSwitchChange();
    }
}

void VekSupplicantWrapper::forgetChanSwitch(supplicantType_t type) {
    PendingSwitch& pending = mPendingSwitches[type];
    pending.target.reset();
    if (pending.deadline.isOpen()) {
        mCom.removeComEventHandler(pending.deadline.get());
        pending.deadline.reset();
    }
}

void VekSupplicantWrapper::chanSwitchOverdueCb(int /*fd*/, void* pending) {
    auto& overdue = *static_cast<PendingSwitch*>(pending);
    VEK_LOGW("channel switch to %d has not ended within %ld ms; it is no longer waited for",
             overdue.target.value_or(0), static_cast<long>(kChanSwitchEndWithin.count()));
    VekSupplicantWrapper& wrapper = *overdue.owner;
    wrapper.endChanSwitch(overdue.type);
    wrapper.disconnectFromSupplicant(overdue.type);
}

std::optional<int> VekSupplicantWrapper::frequencyInEvent(std::string_view event) {
    for (const std::string_view field : fieldsOfEvent(event)) {
        if (const std::optional<int> frequency = frequencyOf(field)) {
            return frequency;
        }
    }
    return std::nullopt;
}

void VekSupplicantWrapper::hearChanSwitchEnd(std::string_view event, supplicantType_t source) {
    const std::optional<int> target = mPendingSwitches[source].target;
    const std::optional<int> frequency = frequencyInEvent(event);
    if (target && frequency && *frequency != *target) {
        VEK_LOGI("the end of an earlier channel switch, to %d; the switch to %d is under way",
                 *frequency, *target);
        return;
    }
    // The end is heard even when nobody is left to be told of it.
    forgetChanSwitch(source);
}

std::optional<int> VekSupplicantWrapper::getPendingChanSwitch(supplicantType_t type) const {
    return isValid(type) ? mPendingSwitches[type].target : std::nullopt;
}

std::optional<int> VekSupplicantWrapper::getLastChanSwitch(supplicantType_t type) const {
    return isValid(type) ? mLastSwitches[type] : std::nullopt;
}

void VekSupplicantWrapper::registerForScanReadyCb(EventCallback cb, void* data) {
    if (mScanReady.function == nullptr) {
        VEK_LOGD("Scan callback is null");
        mScanReady.function = cb;
    }
    if (mScanReady.data == nullptr) {
        VEK_LOGD("data pointer is null");
        mScanReady.data = data;
    }
}

void VekSupplicantWrapper::registerForChanSwitchCb(EventCallback cb, void* data) {
    if (mChanSwitch.function == nullptr) {
        VEK_LOGD(
            "channel switch complete callback is null, register for channel switch complete "
            "callback");
        mChanSwitch.function = cb;
    }
    if (mChanSwitch.data == nullptr) {
        VEK_LOGD("chanSwitchCbData pointer is null, register for chanSwitchCbData pointer");
        mChanSwitch.data = data;
    }
}

void VekSupplicantWrapper::monitorEventsCb(int fd, void* self) {
    VEK_LOGD("monitorEventsCb called: fd = %d", fd);
    const std::optional<supplicantType_t> source = findMonitor(fd);
    if (!source) {
        VEK_LOGE("monitorEventsCb: Invalid fd = %d, no matching handler", fd);
        return;
    }
    const std::string event =
        receiveEvent(monitorConnection(*source).get(), "monitorEventsCb: wpa_ctrl_recv failed.");
    VEK_LOGD("VekSupplicantWrapper::monitorEventsCb received from supplicant: %s", event.c_str());
    auto* wrapper = static_cast<VekSupplicantWrapper*>(self);
    if (wrapper == nullptr) {
        VEK_LOGE("VekSupplicantWrapper self is NULL.");
        return;
    }

    if (nameOfEvent(event) == kChanSwitchFinishedEvent) {
        wrapper->hearChanSwitchEnd(event, *source);
    }
    // Each of the three may close the connection that delivered the event.
    if (nameOfEvent(event) == kScanResultsEvent && wrapper->mScanReady.function != nullptr) {
        wrapper->handleScanResults();
    }
    if (wrapper->mMonitorsBssid) {
        reportIfLinkLost(event, *source);
    }
    if (wrapper->mMonitorsChanSwitch && wrapper->mChanSwitch.function != nullptr) {
        wrapper->handleChanSwitchEvent(event, *source);
    }
}

void VekSupplicantWrapper::handleScanResults() {
    connectToSupplicant(SUPPLICANT_WLAN);
    std::string results = ask(scanResultCmd, kLongReplyCapacity).value_or("");
    results.resize(strlen(results.c_str()));
    mScanReady.function(&results, mScanReady.data);
    VEK_LOGD("CTRL-EVENT-SCAN-RESULTS detected");
}

void VekSupplicantWrapper::handleChanSwitchEvent(const std::string& event,
                                                 supplicantType_t source) const {
    if (nameOfEvent(event) != kChanSwitchFinishedEvent) {
        VEK_LOGE("Error: Unknown event string: %s", event.c_str());
        return;
    }
    VEK_LOGD("supplicant has informed that channel switch completed");
    mChanSwitch.function(&source, mChanSwitch.data);
}

void VekSupplicantWrapper::monitorBssidCb(int /*fd*/, void* /*self*/) {
    if (wpa_ctrl* monitor = wpa_wlan_ctrl_listen_hdlr.get()) {
        reportIfLinkLost(receiveEvent(monitor, "monitorBssidCb: wpa_ctrl_recv failed."),
                         SUPPLICANT_WLAN);
    }
}

void VekSupplicantWrapper::SrmEventHandler(SrmEvent event, const void* payload, void* self) {
    auto* wrapper = static_cast<VekSupplicantWrapper*>(self);
    if (wrapper == nullptr) {
        VEK_LOGE("Invalid CbData received=%p", self);
        return;
    }
    if (event != SRM_WLAN_STATE_CHANGE_EVENT) {
        VEK_LOGE("Srm Event handler in supplicant called with incorrect event:[%d]", event);
        return;
    }
    if (VekSrm::getInstance() == nullptr) {
        VEK_LOGE("srmInst is NULL. return");
        return;
    }
    const auto* status = static_cast<const VekSrmNetStatusEventData*>(payload);
    if (status == nullptr) {
        VEK_LOGE("Srm Event handler in supplicant called without event data");
    } else if (status->state == state_connecting || status->state == state_connected) {
        wrapper->connectToSupplicant(SUPPLICANT_WLAN);
    } else if (status->state == state_disconnected) {
        wrapper->disconnectFromSupplicant(SUPPLICANT_WLAN);
    }
}
