/*
 * Obtains a low-latency service in either of two versions and forwards requests to it. Each
 * request runs inside call(), which returns only once the body has run, so an answer can be
 * gathered in a local variable. V1 asks a factory of its own for the service, while V2 goes
 * through obtain().
 */
#include "sim/clients/LatencyClient.h"

namespace sim {
namespace {

using hal::latency1::Level;
using hal::latency1::StatusCode;

// The callback writes through a reference, so it must run before `granted` goes out of scope. If
// it never runs, the defaults L1, L1 and OK remain.
hal::latency1::LevelAnswer storeIn(GrantedLevels& granted) {
    return [&granted](StatusCode status, Level uplink, Level downlink) {
        granted = {uplink, downlink, status};
    };
}

}  // namespace

LatencyClientV1::LatencyClientV1(Token token) {
    // Without a factory mService stays empty, and isConnected() is false.
    if (const auto factory = hal::latency1::ILinkLatency::getService("default")) {
        call([&] {
            factory->createLatencyService(
                makeToken<hal::latency1::IClientToken>(token),
                [this](StatusCode, const auto& service) { mService = service; });
        });
    }
}

GrantedLevels LatencyClientV1::setLevel(Level uplink, Level downlink, Radio radio) const {
    GrantedLevels granted;
    call([&] { mService->setLevel(radio, uplink, downlink, storeIn(granted)); });
    return granted;
}

StatusCode LatencyClientV1::prioritizeDefaultData(bool enable) const {
    return call([&] { return mService->prioritizeDefaultDataSubscription(enable); });
}

LatencyClientV2::LatencyClientV2(Token token)
    : mService(obtain<hal::latency2::ILinkLatencyService>(
          &IFactory::createILinkLatencyService, makeToken<hal::latency2::IClientToken>(token))) {}

GrantedLevels LatencyClientV2::setLevel(const hal::latency2::Config& config) const {
    GrantedLevels granted;
    call([&] { mService->setLevel(config, storeIn(granted)); });
    return granted;
}

StatusCode LatencyClientV2::prioritizeDefaultData(bool enable) const {
    return call([&] { return mService->prioritizeDefaultDataSubscription(enable); });
}

}  // namespace sim
