// Which field of the modem's records each settings key stands for.
#pragma once

#include <cstdint>
#include <span>
#include <variant>

#include "packages/RcsConfig.h"
#include "runtime/HalNames.h"

/// One row of the table of keys.
struct SettingsField {
    /// The list of a SettingsData that carries the key.
    enum class List { BOOL, INT, STRING };

    enum class Quirk {
        NONE,
        /// The modem reports it, but a client cannot set it.
        READ_ONLY,
        NOT_LOGGED,
        ABSENCE_LOGGED,
    };

    using Number = std::variant<uint8_t*, uint32_t*, int32_t*, uint64_t*>;

    /// The field within one record. A string has a `text`, the others have a `number`.
    struct Place {
        /// Null for a field that is always present.
        uint8_t* valid;
        Number number;
        std::span<char> text;
    };

    /// `record` is always a record of the field's group.
    bool isPresent(void* record) const;
    int64_t readNumber(void* record) const;
    std::string_view readText(void* record) const;

    /// Each marks the field present. A number is cut to the field's low bits; a text that does not
    /// fit is refused.
    bool write(void* record, int64_t number) const;
    bool write(void* record, std::string_view text) const;

    hal::rcs1_1::SettingsKey key;
    List list;
    hal::rcs1_1::SettingsId group;
    const char* name;
    Place (*placeIn)(void* record);
    Quirk quirk = Quirk::NONE;
};

/// Every key, in the order in which clients are told of them.
std::span<const SettingsField> settingsFields();

/// Null unless a client may set `key` in that list of that group.
const SettingsField* findSettableField(hal::rcs1_1::SettingsId group, SettingsField::List list,
                                       uint32_t key);
