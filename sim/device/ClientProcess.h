#pragma once

#include <memory>
#include <optional>
#include <type_traits>

#include "hidl/StandIn.h"
#include "packages/DataFactory.h"

namespace sim {

/// A process that talks to the daemon over HIDL; the base of every simulated client. Its callbacks
/// derive from standin::Remote. It dies when it is destroyed, if not before.
class ClientProcess {
public:
    using IFactory = vendor::ulv::data::factory::V2_1::IFactory;

    /// Whether a client gives the factory the object through which its death is noticed.
    enum class Token { GIVEN, EMPTY };

    ClientProcess() = default;
    ~ClientProcess() { die(); }

    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    /// A new callback or token that lives in this process.
    template <typename Object, typename... Args>
    android::sp<Object> make(Args&&... args) const {
        return android::sp<Object>::make(mProcess, std::forward<Args>(args)...);
    }

    /// A token, which has no methods of its own.
    template <typename Interface>
    android::sp<Interface> makeToken(Token token) const {
        return token == Token::GIVEN ? make<standin::Remote<Interface>>() : nullptr;
    }

    /// Makes a call as it would arrive from another process, on the HIDL thread, and returns its
    /// result.
    template <typename Call>
    static auto call(Call body) {
        if constexpr (std::is_void_v<std::invoke_result_t<Call>>) {
            standin::transact(body);
        } else {
            std::optional<std::invoke_result_t<Call>> result;
            standin::transact([&] { result.emplace(body()); });
            return *std::move(result);
        }
    }

    /// Asks the factory for a `Service`, as in `obtain<IAgent>(&IFactory::createUmoIAgent, token)`.
    /// Empty when the factory is not there or refuses.
    template <typename Service, typename Method, typename... Args>
    static android::sp<Service> obtain(Method method, const Args&... args) {
        android::sp<Service> service;
        const auto keep = [&](IFactory::StatusCode, const auto& answer) { service = answer; };
        if (const android::sp<IFactory> factory = IFactory::getService("default")) {
            call([&] { (factory.get()->*method)(args..., keep); });
        }
        return service;
    }

    /// Calls on its callbacks fail from now on, and the daemon hears of the death before any call
    /// that is made afterwards. Any thread, at any moment.
    void die() { mProcess->kill(); }

    bool isAlive() const { return mProcess->isAlive(); }

protected:
    /// Calls `method` of `service`, unless this process is dead or has found no such service.
    template <typename Service, typename Method, typename... Args>
    void send(const android::sp<Service>& service, Method method, const Args&... args) const {
        if (service != nullptr && isAlive()) {
            call([&] { (service.get()->*method)(args...); });
        }
    }

private:
    const std::shared_ptr<standin::Process> mProcess = std::make_shared<standin::Process>();
};

}  // namespace sim
