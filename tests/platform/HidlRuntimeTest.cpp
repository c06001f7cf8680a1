#include <gmock/gmock.h>

#include <thread>

#include "sim/device/ClientProcess.h"

namespace {

using android::sp;
using android::wp;
using android::hardware::Return;
using android::hidl::base::V1_0::IBase;
using sim::ClientProcess;
using testing::ElementsAre;
using testing::IsEmpty;

struct Callback : standin::Remote<IBase> {
    using Remote::Remote;

    Return<void> ping() {
        return deliver([this] { ++pings; });
    }

    int pings = 0;
};

struct Recipient : android::hardware::hidl_death_recipient {
    void serviceDied(uint64_t cookie, const wp<IBase>& who) override {
        mCookies.push_back(cookie);
        lastDead = who.unsafe_get();
    }

    /// Those of the deaths so far.
    std::vector<uint64_t> cookies() const {
        return ClientProcess::call([this] { return mCookies; });
    }

    IBase* lastDead = nullptr;

private:
    std::vector<uint64_t> mCookies;
};

class HidlRuntimeTest : public testing::Test {
protected:
    ClientProcess client;
    const sp<Callback> callback = client.make<Callback>();
    sp<Recipient> recipient = sp<Recipient>::make();
};

TEST_F(HidlRuntimeTest, ADeathFailsCallsAndIsToldOnceForEachLinkThatIsLeft) {
    for (const uint64_t cookie : {1, 2, 3}) {
        callback->linkToDeath(recipient, cookie);
    }
    EXPECT_TRUE(callback->unlinkToDeath(recipient));
    EXPECT_TRUE(callback->ping().isOk());
    EXPECT_THAT(recipient->cookies(), IsEmpty());

    client.die();
    client.die();

    EXPECT_FALSE(callback->ping().isOk());
    EXPECT_EQ(callback->pings, 1);
    EXPECT_THAT(recipient->cookies(), ElementsAre(1, 2));
    EXPECT_EQ(recipient->lastDead, callback.get());
    EXPECT_FALSE(callback->unlinkToDeath(recipient));
}

TEST_F(HidlRuntimeTest, ALinkToAClientThatIsAlreadyDeadIsNotified) {
    client.die();
    EXPECT_THAT(recipient->cookies(), IsEmpty());
    callback->linkToDeath(recipient, 7);
    EXPECT_THAT(recipient->cookies(), ElementsAre(7));
}

TEST_F(HidlRuntimeTest, ALinkDoesNotKeepItsRecipientAlive) {
    const wp<Recipient> weak(recipient);
    const auto survivor = sp<Recipient>::make();
    callback->linkToDeath(recipient, 1);
    callback->linkToDeath(survivor, 2);
    recipient.clear();
    EXPECT_EQ(weak.promote(), nullptr);

    client.die();
    EXPECT_THAT(survivor->cookies(), ElementsAre(2));
}

TEST_F(HidlRuntimeTest, ACallFromTheHidlThreadRunsInline) {
    EXPECT_EQ(ClientProcess::call([] { return ClientProcess::call([] { return 42; }); }), 42);
}

TEST(RefBaseTest, AnObjectIsDestroyedOnceWhileOtherThreadsPromoteIt) {
    struct Counted : android::RefBase {
        explicit Counted(std::atomic<int>& count) : destructions(count) {}
        ~Counted() override { ++destructions; }
        std::atomic<int>& destructions;
    };
    constexpr int kRounds = 200;
    std::atomic<int> destructions = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto object = sp<Counted>::make(destructions);
        const std::jthread promoter([&, weak = wp<Counted>(object)] {
            while (const sp<Counted> held = weak.promote()) {
                EXPECT_EQ(held->destructions, round);
            }
        });
        object.clear();
    }
    EXPECT_EQ(destructions, kRounds);
}

}  // namespace
