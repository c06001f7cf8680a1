// The commands of the supplicant wrapper, and what it makes of their replies.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "runtime/VekMsg.h"
#include "wlan/VekSupplicantWrapper.h"
#include "wlan/VendorOui.h"
#include "wpa/WpaCtrl.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

constexpr size_t kPlainReplyCapacity = 255;
constexpr std::string_view kRssiLabel = "RSSI=-";
constexpr std::string_view kFrequencyLabel = "freq=";

constexpr int kBssidDigits = 12;
constexpr int kDigitsPerOctet = 2;
constexpr int kBssidSeparators = kBssidDigits / kDigitsPerOctet - 1;

bool isSeparator(char character) {
    return character == ':' || character == '-';
}

/// A refusal may give its reason, as in "FAIL-BUSY".
bool isRefusal(std::string_view reply) {
    const std::string_view line = reply.substr(0, reply.find('\n'));
    return line == "FAIL" || line.starts_with("FAIL-") || line == "UNKNOWN COMMAND";
}

bool checkAccepted(const std::string& cmd, const std::string& reply) {
    if (isRefusal(reply)) {
        VEK_LOGE("supplicant refused %s command: %s", cmd.c_str(), reply.c_str());
        return false;
    }
    return true;
}

bool checkReplyBuffer(const char* reply, const size_t* replyLen) {
    if (reply == nullptr || replyLen == nullptr) {
        VEK_LOGW("Response buffer is NULL");
        return false;
    }
    return true;
}

}  // namespace

std::optional<int> VekSupplicantWrapper::frequencyOf(std::string_view field) {
    if (!field.starts_with(kFrequencyLabel)) {
        return std::nullopt;
    }
    const std::string_view digits = field.substr(kFrequencyLabel.size());
    int frequency = 0;
    const char* const last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, frequency);
    if (error == std::errc{} && end == last && frequency > 0) {
        return frequency;
    }
    return std::nullopt;
}

std::optional<int> VekSupplicantWrapper::frequencyInStatus(std::string_view status, bool filled) {
    if (filled) {
        status = status.substr(0, status.rfind('\n') + 1);
    }
    while (!status.empty()) {
        const std::string_view line = status.substr(0, status.find('\n'));
        status.remove_prefix(std::min(status.size(), line.size() + 1));
        if (line.starts_with(kFrequencyLabel)) {
            return frequencyOf(line);
        }
    }
    return std::nullopt;
}

namespace {

std::string createVendorCmd(uint16_t subcmd, const std::string& hexData) {
    char head[sizeof "VENDOR 0xffffff 65535"];
    snprintf(head, sizeof head, "VENDOR 0x%06x %u", kVendorOui, subcmd);
    return hexData.empty() ? head : head + (" " + hexData);
}

bool ignoreScanFilter(const std::string& filter) {
    if (filter.empty()) {
        VEK_LOGD("Fitler is empty\n");
    }
    return true;
}

}  // namespace

bool VekSupplicantWrapper::sendCommandToSupplicant(const std::string& cmd, char* reply,
                                                   size_t* replyLen, supplicantType_t type) {
    if (!checkReplyBuffer(reply, replyLen)) {
        return false;
    }
    if (!isValid(type)) {
        VEK_LOGW("Invalid suppType = %d", toInt(type));
        return false;
    }
    if (!checkConnected(type)) {
        return false;
    }
    const auto request = [&] {
        return wpa_ctrl_request(commandConnection(type).get(), cmd.c_str(), strlen(cmd.c_str()),
                                reply, replyLen, nullptr);
    };

    int result = request();
    if (result == 0) {
        return true;
    }
    VEK_LOGW("first error sending %s command to supplicant, retVal = %d, error: %s", cmd.c_str(),
             result, strerror(errno));
    disconnectFromSupplicant(type);
    connectToSupplicant(type);
    if (!checkConnected(type)) {
        return false;
    }

    result = request();
    if (result == 0) {
        return true;
    }
    VEK_LOGE("second error sending %s command to supplicant, retVal = %d, error: %s, exit",
             cmd.c_str(), result, strerror(errno));
    // The reply may still come, and every later command would then get its predecessor's.
    disconnectFromSupplicant(type);
    return false;
}

bool VekSupplicantWrapper::sendCommandToSupplicant(const std::string& cmd, char* reply,
                                                   size_t* replyLen) {
    connectToSupplicant(SUPPLICANT_WLAN);
    return sendCommandToSupplicant(cmd, reply, replyLen, SUPPLICANT_WLAN);
}

std::optional<std::string> VekSupplicantWrapper::ask(const std::string& cmd, size_t capacity,
                                                     supplicantType_t type) {
    std::string reply(capacity, '\0');
    size_t length = capacity;
    if (!sendCommandToSupplicant(cmd, reply.data(), &length, type)) {
        return std::nullopt;
    }
    reply.resize(length);
    return reply;
}

std::optional<int> VekSupplicantWrapper::getOperatingFrequency(supplicantType_t type) {
    if (!isValid(type)) {
        VEK_LOGW("Invalid suppType = %d", toInt(type));
        return std::nullopt;
    }
    const bool wasConnected = commandConnection(type) != nullptr;
    if (!connectToSupplicant(type)) {
        return std::nullopt;
    }
    const std::optional<std::string> reply = ask(apStatusCmd, kLongReplyCapacity, type);
    const std::optional<int> frequency =
        reply ? frequencyInStatus(*reply, reply->size() == kLongReplyCapacity) : std::nullopt;
    if (!wasConnected) {
        disconnectFromSupplicant(type);
    }
    VEK_LOGD("operating frequency of suppType %d: %d", toInt(type), frequency.value_or(0));
    return frequency;
}

bool VekSupplicantWrapper::sendCommandToSupplicant(const std::string& cmd) {
    const std::optional<std::string> reply = ask(cmd, kPlainReplyCapacity);
    if (!reply) {
        return false;
    }
    return cmd == signalPollCmd ? storeRssi(*reply) : checkAccepted(cmd, *reply);
}

bool VekSupplicantWrapper::storeRssi(std::string_view reply) {
    reply = reply.substr(0, reply.find('\0'));
    const size_t label = reply.find(kRssiLabel);
    if (label == std::string_view::npos) {
        VEK_LOGE("No RSSI returned");
        return false;
    }
    // The label's last character is the sign of the value.
    const std::string_view value = reply.substr(label + kRssiLabel.size() - 1);
    if (std::from_chars(value.data(), value.data() + value.size(), rssi).ec != std::errc()) {
        VEK_LOGE("No RSSI value found");
        return false;
    }
    return true;
}

bool VekSupplicantWrapper::sendVendorCmdToSupplicant(uint16_t subcmd, const std::string& hexData,
                                                     char* reply, size_t* replyLen) {
    const std::string cmd = createVendorCmd(subcmd, hexData);
    VEK_LOGI("sendVendorCmdToSupplicant: Vendor command [%s]", cmd.c_str());
    connectToSupplicant(SUPPLICANT_WLAN);
    if (!checkReplyBuffer(reply, replyLen)) {
        return false;
    }
    // The caller's buffer may be too small to tell a refusal from data.
    const std::optional<std::string> answer = ask(cmd, std::max(*replyLen, kPlainReplyCapacity));
    if (!answer) {
        return false;
    }
    *replyLen = answer->copy(reply, *replyLen);
    return checkAccepted(cmd, *answer);
}

bool VekSupplicantWrapper::blacklistBSSIDs(const BssidSetType& bssids) {
    connectToSupplicant(SUPPLICANT_WLAN);
    if (bssids.empty()) {
        VEK_LOGD("Empty napiSet. Unblacklist all bssids, napiSet size: %d", 0);
        return sendCommandToSupplicant("SET disallow_aps ");
    }
    BssidSetType valid;
    return getValidBSSIDs(bssids, valid) && sendCommandToSupplicant(createCmdDisallowedAps(valid));
}

bool VekSupplicantWrapper::getValidBSSIDs(const BssidSetType& in, BssidSetType& out) {
    for (const std::string& bssid : in) {
        VEK_LOGD("Blacklist BSSID: %s", bssid.c_str());
        if (isBSSIDValid(bssid)) {
            out.insert(bssid);
        }
    }
    return !out.empty();
}

bool VekSupplicantWrapper::isBSSIDValid(const std::string& bssid) {
    int digits = 0;
    int separators = 0;
    for (const char character : bssid) {
        if (isxdigit(static_cast<unsigned char>(character)) != 0) {
            ++digits;
        } else if (isSeparator(character) && separators == digits / kDigitsPerOctet - 1) {
            ++separators;
        } else {
            return false;
        }
    }
    if (digits != kBssidDigits || (separators != 0 && separators != kBssidSeparators)) {
        return false;
    }
    VEK_LOGV("Valid BSSID: %s", bssid.c_str());
    return true;
}

std::string VekSupplicantWrapper::createCmdDisallowedAps(const BssidSetType& bssids) {
    std::string cmd = "SET disallow_aps";
    for (std::string bssid : bssids) {
        VEK_LOGD("Blacklisted BSSID: %s", bssid.c_str());
        std::erase_if(bssid, isSeparator);
        VEK_LOGD("Final bssid string is:%s", bssid.c_str());
        cmd += " bssid " + bssid;
    }
    if (bssids.empty()) {
        VEK_LOGD("Empty bssid list");
        cmd += ' ';
    }
    VEK_LOGD("Blacklist BSSID Command: %s", cmd.c_str());
    return cmd;
}

bool VekSupplicantWrapper::setBssidFileterForScan(const std::string& filter) {
    VEK_LOGD("setBssidFileterForScan enter: %s\n", filter.c_str());
    return ignoreScanFilter(filter);
}

bool VekSupplicantWrapper::setFrequencyFilterForScan(const std::string& filter) {
    VEK_LOGD("setFrequencyFilterForScan enter: %s\n", filter.c_str());
    return ignoreScanFilter(filter);
}
