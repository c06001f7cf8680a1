#include "clients/WqeObserver.h"

#include <vector>

#include "clients/VekCdeCas.h"
#include "runtime/VekMsg.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CAS;

std::vector<std::unique_ptr<WqeObserver>> gAbandoned;

}  // namespace

WqeObserver::WqeObserver(std::string profile, std::string operatorName,
                         _CQEClientOverrides overrides, VekCdeCas* cas)
    : mProfile(std::move(profile)),
      mOperatorName(std::move(operatorName)),
      mOverrides(overrides),
      mCas(cas) {}

void WqeObserver::onResultAvailable(WqeResult& result) {
    if (mCas == nullptr) {
        VEK_LOGE("cas pointer is NULL.");
        return;
    }
    mCas->updateResult(mProfile, mOperatorName, mOverrides, result);
}

void WqeObserver::abandon(std::unique_ptr<WqeObserver> observer) {
    observer->mCas = nullptr;
    gAbandoned.push_back(std::move(observer));
}
