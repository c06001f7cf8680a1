#pragma once

/// A history table: the ten newest status records of one network. Main thread only.
class VekResourceInfo {
public:
    static constexpr int kCapacity = 10;

    virtual ~VekResourceInfo() = default;

    /// Stores the newest record. Returns VEK_RET_OK, or VEK_RET_ERROR for a null record.
    virtual int putResourceToTable(const void* record) = 0;

    /// Copies the `n` newest records to `out`, newest first; slots never written hold kNoValue.
    /// Returns how many, or VEK_RET_ERROR when `n` is over the capacity or `out` is null.
    virtual int getListResourceFromTable(int n, void* out) = 0;
};
