#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

struct nl_msg;
struct nlattr;

/// Reads the attributes of a received generic-netlink message, or of a nest within it, and trusts
/// none of their lengths. What is truncated or oversized counts as absent and is logged, and the
/// caller's `damaged` flag is set, so that one look at the end covers every nest.
///
/// A view: it must not outlive the message or the flag.
class NetlinkAttributes {
public:
    NetlinkAttributes(nl_msg* message, bool& damaged);

    /// The command of a message, or the attribute type of a nest.
    int kind() const { return mKind; }

    bool has(int type) const { return find(type) != nullptr; }

    /// The payload of an attribute; empty when it is absent.
    std::span<uint8_t> bytes(int type) const;

    template <typename Number>
    std::optional<Number> number(int type) const {
        if (!holdsAtLeast(type, sizeof(Number))) {
            return std::nullopt;
        }
        Number value;
        memcpy(&value, bytes(type).data(), sizeof value);
        return value;
    }

    /// The attributes within an attribute; none when it is absent.
    NetlinkAttributes nest(int type) const;

    /// The nests within an attribute, which is how netlink writes a list of records.
    std::vector<NetlinkAttributes> list(int type) const;

private:
    NetlinkAttributes(int kind, std::span<uint8_t> stream, bool& damaged);

    void split(std::span<uint8_t> stream);
    const nlattr* find(int type) const;
    bool holdsAtLeast(int type, size_t size) const;
    void reportDamage() const;

    int mKind = 0;
    std::vector<const nlattr*> mAttributes;
    bool* mDamaged;
};
