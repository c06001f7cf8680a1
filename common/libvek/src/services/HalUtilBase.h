#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/HalNames.h"
#include "runtime/Mailbox.h"

/// The per-client objects that a service core has handed out, each with the token or callback that
/// its client gave to the factory. Any thread.
class HalUtilBase {
public:
    /// A request on its way from the HIDL thread to the main loop.
    class HalBaseEvent {
    public:
        virtual ~HalBaseEvent() = default;

        /// The type of the event, in its service's own numbering.
        virtual uint32_t getVal() const = 0;
    };

    /// An object that is there already keeps its token. `token` may be empty.
    void addService(const android::sp<hal::IBase>& service, const android::sp<hal::IBase>& token);
    void removeService(const android::sp<hal::IBase>& service);
    bool isValidService(const android::sp<hal::IBase>& service) const;

protected:
    using EventQueue = Mailbox<std::unique_ptr<HalBaseEvent>>;

    static constexpr LoopSignal::Options kSignalOptions = {.logModule = VEK_MODULE_COM,
                                                           .events = EPOLLIN | EPOLLHUP};

    /// The tokens that are not empty; a copy, so that clients are called outside the lock.
    template <typename Token>
    std::vector<android::sp<Token>> getTokens() const {
        const std::lock_guard lock(mServicesMutex);
        std::vector<android::sp<Token>> tokens;
        for (const auto& entry : mServices) {
            if (android::sp<Token> token = Token::castFrom(entry.second)) {
                tokens.push_back(std::move(token));
            }
        }
        return tokens;
    }

private:
    mutable std::mutex mServicesMutex;
    std::map<android::sp<hal::IBase>, android::sp<hal::IBase>> mServices;
};
