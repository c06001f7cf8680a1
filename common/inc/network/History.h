#pragma once

#include <array>

#include "network/VekResourceInfo.h"

/// The ring of records behind a history table.
template <typename Record>
class History {
public:
    explicit History(const Record& initial) { mSlots.fill(initial); }

    /// Stores `record` over the oldest one and returns its slot.
    int put(const Record& record) {
        index = (index + 1) % kSize;
        mSlots[index] = record;
        return index;
    }

    /// The slot written `age` puts ago; `age` is below the capacity.
    int slotOf(int age) const { return (index - age + kSize) % kSize; }

    const Record& recordOf(int age) const { return mSlots[slotOf(age)]; }

private:
    static constexpr int kSize = VekResourceInfo::kCapacity;

    std::array<Record, kSize> mSlots;
    /// The slot of the newest record.
    int index = -1;
};
