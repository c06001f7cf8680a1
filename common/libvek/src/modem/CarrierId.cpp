#include "modem/CarrierId.h"

#include "modem/UmoBounds.h"

namespace {

/// By nibble. The last nibble, which would be F, is the filler.
constexpr std::string_view kDigits = "0123456789ABCDE";
constexpr size_t kFiller = 0xF;
constexpr size_t kNibbleMask = 0xF;
constexpr int kNibbleBits = 4;
constexpr size_t kDigitsPerByte = 2;

void appendDigit(std::string& id, size_t nibble) {
    if (nibble != kFiller) {
        id += kDigits[nibble];
    }
}

}  // namespace

bool fitsCarrierId(std::string_view id) {
    return id.size() <= kDsdCarrierIdSize * kDigitsPerByte &&
           id.find_first_not_of(kDigits) == std::string_view::npos;
}

bool encodeCarrierId(std::string_view id, dsd_carrier_config_type_v01& carrier) {
    if (!fitsCarrierId(id)) {
        return false;
    }
    carrier.id_len = 0;
    for (size_t i = 0; i < id.size(); i += kDigitsPerByte) {
        const size_t low = kDigits.find(id[i]);
        const size_t high = i + 1 < id.size() ? kDigits.find(id[i + 1]) : kFiller;
        carrier.id[carrier.id_len++] = static_cast<uint8_t>(high << kNibbleBits | low);
    }
    return true;
}

std::string decodeCarrierId(const dsd_carrier_info_type_v01& carrier) {
    std::string id;
    for (const uint8_t byte : entriesOf(carrier.id, carrier.id_len)) {
        appendDigit(id, byte & kNibbleMask);
        appendDigit(id, byte >> kNibbleBits);
    }
    return id;
}
