#include "vekd/Host.h"

Host::Host(VekWqeInterface* wqe) : mCde(mVek, mVek.getTimer(), wqe) {
    mVek.setLoController(std::make_unique<LoController>(mVek.getSrm(), mVek.getUmo()));
    mVek.prepareHalServices();
}

bool Host::startFactory() {
    mFactory = android::sp<hal::factory::V2_1::Factory>::make();
    return mFactory->start();
}
