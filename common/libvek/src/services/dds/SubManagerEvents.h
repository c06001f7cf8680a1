// The requests in the queue of the data-subscription manager.
#pragma once

#include "services/dds/SubManagerImpl.h"

namespace vendor::ulv::hardware::data::dynamicdds::V1_0 {

template <uint32_t Type>
struct SubManagerImpl::Event : HalBaseEvent {
    static constexpr uint32_t kType = Type;

    uint32_t getVal() const override { return kType; }
};

/// Clears the modem's preferences and then configures its own.
template <uint32_t Type>
struct SubManagerImpl::ApplyEvent : Event<Type> {
    AppPreferences preferences;
    /// A configuration result before this, or a clear result after it, is an earlier event's.
    bool configurationSent = false;
};

struct SubManagerImpl::SetDynamicSubChangeEvent : Event<SET_DYNAMIC_SUB_CHANGE> {
    bool enable = false;
};

struct SubManagerImpl::SetAppPreferencesEvent : ApplyEvent<SET_APP_PREFERENCES> {
    sp<ISetAppPreferencesCallback> callback;
};

struct SubManagerImpl::GetAppPreferencesEvent : Event<GET_APP_PREFERENCES> {
    sp<IGetAppPreferencesCallback> callback;
    AppPreferences preferences;
    /// False for the core's own Get, which comes before anybody could switch the feature on.
    bool needsFeature = true;
};

struct SubManagerImpl::ClearAppPreferencesEvent : Event<CLEAR_APP_PREFERENCES> {};

struct SubManagerImpl::RegForDynamicSubChangesEvent : Event<REG_FOR_DYNAMIC_SUB_CHANGES> {
    sp<IDddsCallback> callback;
};

struct SubManagerImpl::RestoreAppPreferencesEvent : ApplyEvent<RESTORE_APP_PREFERENCES> {};

template <typename Wanted>
Wanted* SubManagerImpl::current() const {
    const bool matches = mCurrent != nullptr && mCurrent->getVal() == Wanted::kType;
    return matches ? static_cast<Wanted*>(mCurrent.get()) : nullptr;
}

}  // namespace vendor::ulv::hardware::data::dynamicdds::V1_0
