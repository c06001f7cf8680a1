/*
 * Registers a callback with the internal API from a client process of its own and passes on only
 * the WLAN reports marked as changes. Construction and destruction both wait for the main loop, so
 * neither may happen while it is stalled.
 */
#include "bench/WlanWatcher.h"

using namespace hal::api;
using hal::Return;

namespace bench {
namespace {

class Callback : public standin::Remote<INetCfgCallback> {
public:
    Callback(std::shared_ptr<standin::Process> process, WlanWatcher::OnChange onChange)
        : Remote(std::move(process)), mOnChange(std::move(onChange)) {}

    Return<void> onWwanNetCfgInfoChanged(const WwanNetConfigInfo& /*info*/) override {
        return deliver([] {});
    }

    Return<void> onWlanNetCfgInfoChanged(const WlanNetConfigInfo& info) override {
        return deliver([&] {
            // The replay to a newcomer is not marked as a change and ends here.
            if (info.netCfg.isChange) {
                mOnChange(info);
            }
        });
    }

private:
    const WlanWatcher::OnChange mOnChange;
};

}  // namespace

WlanWatcher::WlanWatcher(Stage& stage, OnChange onChange) : mStage(stage) {
    const auto service = obtain<IApiService>(&IFactory::createVekIApiService);
    stage.require(service != nullptr, "the internal API is not served");
    const auto callback = make<Callback>(std::move(onChange));
    call([&] { service->regNetConfigChange(callback, hal::identityOf(callback.get())); });
    stage.daemon.settle();
}

WlanWatcher::~WlanWatcher() {
    // The death has to come before the wait, so that the daemon has dealt with it on return.
    die();
    mStage.daemon.settle();
}

}  // namespace bench
