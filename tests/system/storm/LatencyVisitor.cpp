// The clients of link latency, who remember their wishes so that the modem can be held to them.
#include <algorithm>
#include <map>
#include <optional>

#include "sim/clients/LatencyClient.h"
#include "system/storm/Visitors.h"

namespace storm {
namespace {

using namespace hal::latency2;

/// It has no callback, and so acts on its crowd's thread alone.
class LatencyVisitor : public Visitor {
public:
    LatencyVisitor(Storm& storm, uint64_t seed) : Visitor(storm, seed) {
        // Exactly one of the two clients is ever made, so testing mV1 is enough to choose between
        // them everywhere below.
        if (mDice.oneIn(3)) {
            mV1.emplace();
        } else {
            mV2.emplace();
        }
    }

    sim::ClientProcess& process() override {
        // The cast gives both branches a common type; the two client classes could not otherwise
        // meet in one conditional expression.
        return mV1 ? static_cast<sim::ClientProcess&>(*mV1) : *mV2;
    }

    void addWishesTo(LatencySettings& settings, SlotId defaultData) const {
        // A wish for DEFAULT_DATA counts towards whichever slot carries the data now. With THIRD
        // as that slot, L3 wished for DEFAULT_DATA and L2 for THIRD merge to L3.
        for (const auto& [slot, wish] : mCellularWishes) {
            auto& merged =
                settings.levels.at(toInt(slot == SlotId::DEFAULT_DATA ? defaultData : slot));
            merged.uplink = std::max(merged.uplink, static_cast<uint32_t>(wish.uplink));
            merged.downlink = std::max(merged.downlink, static_cast<uint32_t>(wish.downlink));
            merged.connectionExtension |= wish.enableConnectionExtension;
        }
        settings.prioritizesDefaultData |= mWantsPriority;
    }

private:
    const char* name() const override { return "a latency client"; }

    void listen() override {}

    void act() override {
        mStorm.count(LATENCY_CALL);
        mDice.play({
            {6, [this] { wish(anyWish()); }},
            {1, [this] { wishTooMuch(); }},
            {2, [this] { prioritize(mDice.oneIn(4)); }},
        });
    }

    /// Low levels are the likelier, or every merge would come to the same.
    Level anyLevel() {
        // The inner draw sets a ceiling for the outer one. With four levels, L1 comes up 25 times
        // in 48 and L4 only 3 times.
        return mDice.between(Level::L1, mDice.between(Level::L1, mV1 ? Level::L4 : Level::L5));
    }

    Config anyWish() {
        Config config = {.uplink = anyLevel(), .downlink = anyLevel()};
        if (mDice.oneIn(6)) {
            config.radio = Radio::WLAN;
        } else if (mV2) {
            config.slot = mDice.between(SlotId::DEFAULT_DATA, SlotId::THIRD);
            config.enableConnectionExtension = mDice.oneIn(6);
        }
        return config;
    }

    sim::GrantedLevels send(const Config& config) const {
        return mV1 ? mV1->setLevel(config.uplink, config.downlink, config.radio)
                   : mV2->setLevel(config);
    }

    void wish(const Config& config) {
        const sim::GrantedLevels granted = send(config);
        // More than the wish is fine, since other clients may have asked for higher levels.
        const bool isGranted = granted.status == StatusCode::OK &&
                               granted.uplink >= config.uplink &&
                               granted.downlink >= config.downlink;
        if (!isGranted && process().isAlive()) {
            mStorm.fail("a latency client was granted less than it asked for");
        }
        // A new wish replaces the client's last one for that slot. WLAN wishes stay out, as the
        // merge covers the cellular slots alone.
        if (config.radio == Radio::WWAN) {
            mCellularWishes[config.slot] = config;
        }
    }

    void wishTooMuch() {
        Config config = anyWish();
        // One above the interface's top level: L4 for the first version and L6 for the second,
        // though ordinary wishes stop at L5. It is not remembered, so it cannot raise the expected
        // merge.
        config.downlink = static_cast<Level>(toInt(mV1 ? Level::L4 : Level::L6) + 1);
        if (send(config).status != StatusCode::INVALID_ARGUMENT) {
            mStorm.fail("a latency level that does not exist was accepted");
        }
    }

    void prioritize(bool enable) {
        mV1 ? mV1->prioritizeDefaultData(enable) : mV2->prioritizeDefaultData(enable);
        mWantsPriority = enable;
    }

    std::optional<sim::LatencyClientV1> mV1;
    std::optional<sim::LatencyClientV2> mV2;
    std::map<SlotId, Config> mCellularWishes;
    bool mWantsPriority = false;
};

}  // namespace

std::shared_ptr<Visitor> makeLatencyClient(Storm& storm, uint64_t seed) {
    return std::make_shared<LatencyVisitor>(storm, seed);
}

LatencySettings mergeLatencyWishes(const Crowd& crowd, SlotId defaultData) {
    constexpr auto kLowest = static_cast<uint32_t>(Level::L1);
    LatencySettings settings;
    // Slots that nobody has a wish for stay at the lowest level.
    settings.levels.fill({.uplink = kLowest, .downlink = kLowest});
    for (const std::shared_ptr<Visitor>& visitor : crowd.living()) {
        // The cast is unchecked, so the crowd must have been built with makeLatencyClient. The
        // wishes have no lock either: the crowd must not be stepping meanwhile.
        static_cast<const LatencyVisitor&>(*visitor).addWishesTo(settings, defaultData);
    }
    return settings;
}

}  // namespace storm
