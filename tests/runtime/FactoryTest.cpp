#include <gmock/gmock.h>

#include <optional>
#include <thread>

#include "android/StandIn.h"
#include "factory/Factory.h"
#include "sim/device/ClientProcess.h"

namespace {

using android::sp;
using hal::factory::Creatable;
using hal::factory::Params;
using hal::factory::V2_1::Factory;
using hal::slm::ISlmService;
using hal::slm::ISlmToken;
using sim::ClientProcess;

/// Serves the one interface for which the library has no core, and watches its clients.
struct Core : Creatable {
    struct Mourner : hal::hidl_death_recipient {
        void serviceDied(uint64_t, const android::wp<hal::IBase>&) override { ++deaths; }
        int deaths = 0;
    };

    Core() : Creatable("createISlmService") {}

    sp<hal::IBase> createInstance(const Params& params) override {
        thread = std::this_thread::get_id();
        params.token->linkToDeath(mourner, 0);
        return sp<ISlmService>::make();
    }

    const sp<Mourner> mourner = sp<Mourner>::make();
    std::thread::id thread;
};

/// A core of any name, which only counts its clients.
struct Counter : Creatable {
    explicit Counter(const char* name) : Creatable(name) {}

    sp<hal::IBase> createInstance(const Params&) override {
        ++clients;
        return nullptr;
    }

    int clients = 0;
};

class FactoryTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(factory->start()); }

    /// Each answer's status, and whether an object came with it.
    std::vector<std::pair<int, bool>> ask() {
        std::vector<std::pair<int, bool>> answers;
        ClientProcess::call([&] {
            ClientProcess::IFactory::getService("default")->createISlmService(
                token, [&](auto status, const sp<ISlmService>& service) {
                    answers.emplace_back(static_cast<int>(status), service != nullptr);
                });
        });
        return answers;
    }

    const std::vector<std::pair<int, bool>> served = {{0, true}};
    const std::vector<std::pair<int, bool>> refused = {{1, false}};
    const sp<Factory> factory = sp<Factory>::make();
    ClientProcess client;
    const sp<ISlmToken> token = client.make<standin::Remote<ISlmToken>>();
};

TEST_F(FactoryTest, AClientGetsItsObjectOnTheHidlThreadAndItsDeathIsNoticed) {
    Core core;
    EXPECT_EQ(ask(), served);
    EXPECT_EQ(core.thread, ClientProcess::call([] { return std::this_thread::get_id(); }));
    EXPECT_NE(core.thread, std::this_thread::get_id());

    client.die();
    EXPECT_EQ(ClientProcess::call([&] { return core.mourner->deaths; }), 1);
}

TEST_F(FactoryTest, ServesANameOnlyWhileItsCoreLives) {
    EXPECT_EQ(ask(), refused);
    {
        Core core;
        EXPECT_EQ(ask(), served);
    }
    EXPECT_EQ(ask(), refused);
}

TEST_F(FactoryTest, ASecondCoreOfTheSameNameWithdrawsTheFirst) {
    Core first;
    {
        Core second;
        EXPECT_EQ(ask(), refused);
    }
    EXPECT_EQ(ask(), refused);
}

TEST_F(FactoryTest, ACoreWithdrawsOnlyAnEntryThatIsItsOwn) {
    // The clash takes the first core's entry, so neither has one left to withdraw.
    std::optional<Core> first(std::in_place);
    std::optional<Core> second(std::in_place);
    first.reset();
    second.reset();
    std::optional<Core> third(std::in_place);
    EXPECT_EQ(ask(), served);

    // Nor has the third, once the name belongs to the fifth.
    std::optional<Core> fourth(std::in_place);
    fourth.reset();
    const Core fifth;
    third.reset();
    EXPECT_EQ(ask(), served);
}

TEST_F(FactoryTest, RefusesAGatedServiceOnAPlatformThatIsNotVendorEnhanced) {
    Core core;
    standin::setVendorEnhancedInfo(0b10);
    EXPECT_EQ(ask(), refused);

    using IFactory = ClientProcess::IFactory;
    using Ask = void (*)(IFactory&, int& status);
    // Every answer type takes this one.
    static constexpr auto keep = [](int& status) {
        return [&status](auto code, const auto&) { status = static_cast<int>(code); };
    };
    struct Case {
        const char* name;
        bool gated;
        Ask method;
    };
    const Case others[] = {
        {"createVekIApiService", false,
         [](IFactory& factory, int& status) { factory.createVekIApiService(keep(status)); }},
        {"createVekIService", false,
         [](IFactory& factory, int& status) { factory.createVekIService(nullptr, keep(status)); }},
        {"createUmoIAgent", true,
         [](IFactory& factory, int& status) { factory.createUmoIAgent(nullptr, keep(status)); }},
        {"createDynamicddsISubscriptionManager", true,
         [](IFactory& factory, int& status) {
             factory.createDynamicddsISubscriptionManager(nullptr, keep(status));
         }},
        {"createRcsConfig", false,
         [](IFactory& factory, int& status) { factory.createRcsConfig(1, nullptr, keep(status)); }},
        {"createILinkLatencyService", true,
         [](IFactory& factory, int& status) {
             factory.createILinkLatencyService(nullptr, keep(status));
         }},
        {"createRcsConfig_1_1", false,
         [](IFactory& factory, int& status) {
             factory.createRcsConfig_1_1(1, nullptr, keep(status));
         }},
    };
    for (const Case& each : others) {
        const Counter counter(each.name);
        int status = -1;
        ClientProcess::call([&] { each.method(*IFactory::getService("default"), status); });
        EXPECT_EQ(status, each.gated ? 1 : 0) << each.name;
        EXPECT_EQ(counter.clients, each.gated ? 0 : 1) << each.name;
    }
}

TEST_F(FactoryTest, ReportsThatTheServiceManagerRefusedIt) {
    standin::setRegistrationStatus(android::DEAD_OBJECT);
    EXPECT_FALSE(factory->start());
}

}  // namespace
