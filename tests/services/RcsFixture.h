#pragma once

#include <gmock/gmock.h>

#include "factory/Factory.h"
#include "services/rcs/RcsConfigManager.h"
#include "services/rcs/VekUmoThreadHandler.h"
#include "sim/clients/RcsClient.h"
#include "sim/device/LoopVisitor.h"
#include "sim/modem/Modem.h"

/// RCS configuration on its running loop, without the rest of the daemon, beside a modem that is
/// still off.
class RcsFixture : public testing::Test {
protected:
    using Reading = sim::RcsClient::Reading;
    using SettingsData = hal::rcs1_1::SettingsData;
    using SettingsId = hal::rcs1_1::SettingsId;
    using Status = hal::rcs1_0::RequestStatus;

    static constexpr SettingsId kPresence = SettingsId::PRESENCE_CONFIG;
    static constexpr SettingsId kMessaging = SettingsId::STANDALONE_MESSAGING_CONFIG;
    static constexpr SettingsId kUserAgent = SettingsId::USER_AGENT_STRING;
    static constexpr SettingsId kServices = SettingsId::IMS_SERVICE_ENABLE_CONFIG;

    static inline const Reading kFailedReading = {Status::FAIL, {}};

    /// The loop cannot be stopped, so this is never destroyed.
    struct Rcs {
        Rcs() {
            EXPECT_TRUE(android::sp<hal::factory::V2_1::Factory>::make()->start());
            loop.start();
        }

        VekUmoThreadHandler loop;
        VekUmoSettings settings{loop.getCom(), loop.getTimer()};
        RcsConfigManager manager{loop.getCom(), loop.getTimer(), settings};
        sim::LoopVisitor visitor{loop.getCom()};
    };

    static SettingsData publishTimer(int64_t seconds) { return {kPresence, {}, {{100, seconds}}}; }

    /// A change indication that a client hears as publishTimer(seconds).
    static sim::Bytes publishTimerRecord(uint8_t seconds) {
        return sim::message(208, {{0, {1}}, {4, {seconds}}});
    }

    /// Returns when the daemon has told `client` and the modem's record of requests is empty.
    void startModem() {
        imss.start();
        ASSERT_TRUE(client.reconfigRequests().next());
        settle();
        imss.requests.takeAll();
    }

    void restartModem() {
        imss.stop();
        startModem();
    }

    /// Returns when the loop has handled what reached it before, but not the worker.
    void settle() {
        standin::transact([] {});
        standin::awaitUmoCallbacks();
        rcs.visitor.settle();
    }

    static std::optional<Status> set(sim::RcsClient& from, const SettingsData& data) {
        from.set(data);
        return from.results().next();
    }

    static std::optional<Reading> get(sim::RcsClient& from, SettingsId id) {
        from.get(id);
        return from.readings().next();
    }

    /// Returns once the modem has also recorded the last segment, which the verdict that answers
    /// the client is indicated ahead of.
    std::optional<Status> upload(sim::RcsClient& from, sim::Bytes document) {
        from.upload({false, std::move(document)});
        std::optional<Status> result = from.results().next();
        imss.awaitIdle();
        return result;
    }

    /// Returns when the modem has the registration.
    void watch(sim::RcsClient& from, SettingsId id) {
        from.watch(id);
        ASSERT_TRUE(imss.nextRequest(42));
    }

    sim::Modem modem{sim::Modem::Power::OFF};
    sim::ImssService& imss = modem.imss;
    Rcs& rcs = *new Rcs;
    sim::RcsClient client{1};
};
