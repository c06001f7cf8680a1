#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <thread>
#include <tuple>

#include "sim/modem/Bytes.h"

namespace storm {

/// A seeded generator (SplitMix64). Any thread; it takes no lock, which would order the threads
/// and so hide their races from ThreadSanitizer.
class Dice {
public:
    struct Move {
        unsigned weight;
        std::function<void()> make;
    };

    explicit Dice(uint64_t seed) : mState(seed) {}

    /// Also the seed for a further generator.
    uint64_t roll() {
        uint64_t bits = mState.fetch_add(0x9E3779B97F4A7C15, std::memory_order_relaxed);
        bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
        bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
        return bits ^ (bits >> 31);
    }

    size_t below(size_t limit) { return roll() % limit; }
    bool oneIn(size_t chances) { return below(chances) == 0; }
    bool flip() { return oneIn(2); }

    /// A number or an enumerator, both ends included.
    template <typename Value>
    Value between(Value first, Value last) {
        const auto low = static_cast<int64_t>(first);
        const auto offset = static_cast<int64_t>(below(static_cast<int64_t>(last) - low + 1));
        return static_cast<Value>(low + offset);
    }

    template <typename Value>
    Value oneOf(std::initializer_list<Value> values) {
        return values.begin()[below(values.size())];
    }

    /// Makes one of the moves, each as often as its weight says.
    void play(std::initializer_list<Move> moves) {
        size_t total = 0;
        for (const Move& move : moves) {
            total += move.weight;
        }
        size_t mark = below(total);
        for (const Move& move : moves) {
            if (mark < move.weight) {
                return move.make();
            }
            mark -= move.weight;
        }
    }

    /// Noise, all ones, or mostly zeros, which gets past more of the checks of a record.
    sim::Bytes garbage(size_t size) {
        const auto [rarity, least, most] =
            oneOf<std::tuple<size_t, uint8_t, uint8_t>>({{1, 0, 0xFF}, {1, 0xFF, 0xFF}, {3, 1, 3}});
        sim::Bytes bytes(size);
        for (uint8_t& byte : bytes) {
            byte = oneIn(rarity) ? between(least, most) : 0;
        }
        return bytes;
    }

    /// Lets the other threads get on for a while. Nothing relies on how far they get.
    void pause(std::chrono::microseconds longest) {
        std::this_thread::sleep_for(std::chrono::microseconds(below(longest.count())));
    }

private:
    std::atomic<uint64_t> mState;
};

}  // namespace storm
