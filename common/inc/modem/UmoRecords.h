// What the modem interface exchanges with the other rooms, and the listeners that receive it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "android/RefBase.h"

enum SubscriptionType : uint32_t {
    SUBSCRIPTION_DEFAULT = 0,
    SUBSCRIPTION_PRIMARY = 1,
    SUBSCRIPTION_SECONDARY = 2,
    SUBSCRIPTION_TERTIARY = 3,
};

/// The answer to a raw request.
struct UmoResponse : android::RefBase {
    enum class StatusCode : uint32_t { DONE = 0, NOT_SUPPORTED = 1, SEND_FAILED = 2 };

    StatusCode status = StatusCode::DONE;
    /// The reason for any other status than DONE.
    std::string text;
    std::vector<uint8_t> bytes;
    /// The caller's own, handed back unchanged.
    void* cookie = nullptr;
};

/// What an indication listener would receive. No service client passes raw indications on.
struct UmoIndication : android::RefBase {};

/// From a carrier's id, a string of digits, to its value.
using CarrierMap = std::map<std::string, uint8_t>;

struct _CarrierInfo {
    std::string carrierId;
    uint16_t value = 0;
};

/// Which subscription an application would rather use.
struct AppPreference {
    /// The range in which `preference` means something.
    static constexpr uint16_t kMinPreference = 1;
    static constexpr uint16_t kMaxPreference = 10;

    /// In the order of the map.
    std::vector<_CarrierInfo> getCarrierInfoList() const {
        std::vector<_CarrierInfo> list;
        list.reserve(carriers.size());
        for (const auto& [carrierId, value] : carriers) {
            list.push_back({carrierId, value});
        }
        return list;
    }

    CarrierMap carriers;
    uint16_t preference = 0;
};

/// The modem's verdict on one application's preference.
struct ConfigResult : android::RefBase {
    /// 1 or 0.
    uint32_t success = 0;
    /// The modem's error code in decimal, after a failure.
    std::string error;
    std::string appName;
    CarrierMap carriers;
    uint16_t preference = 0;
};

/// One fragment of the list of applications that have a preference.
struct AppList : android::RefBase {
    std::vector<std::string> appNames;
    /// How many fragments the whole list has.
    uint8_t fragmentCount = 0;
};

/// Shared, so that whoever registered a listener can name it again to release it.
template <typename... Arguments>
using UmoListener = std::shared_ptr<std::function<void(Arguments...)>>;

using UmoServiceCallback = UmoListener<>;
using UmoResponseListener = UmoListener<android::sp<UmoResponse>>;
using UmoIndicationListener = UmoListener<android::sp<UmoIndication>>;
using CurrentDDSListener = UmoListener<SubscriptionType>;
using ClearAppPreferencesListener = UmoListener<bool>;
using GetAppListListener = UmoListener<android::sp<AppList>>;
using ConfigAppPreferenceListener = UmoListener<android::sp<ConfigResult>>;
