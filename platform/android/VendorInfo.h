#pragma once

/// Set in the answer of getVendorEnhancedInfo on a vendor-enhanced platform.
inline constexpr int VENDOR_ENHANCED_BIT = 0x1;

/// Any thread.
int getVendorEnhancedInfo();
