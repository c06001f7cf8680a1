#pragma once

#include <cstdint>

/// Marks the commands and events of the WLAN driver's vendor, both over nl80211 and through
/// wpa_supplicant. It comes from the build setting VEK_WLAN_VENDOR_OUI.
inline constexpr uint32_t kVendorOui = VEK_WLAN_VENDOR_OUI;
static_assert(kVendorOui <= 0xFFFFFF, "an OUI has 24 bits");
