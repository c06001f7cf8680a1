#include "vekd/Host.h"

Host::Host(VekWqeInterface* wqe) : mCde(mVek, mVek.getTimer(), wqe) {
    mVek.prepareHalServices();
}

bool Host::startFactory() {
    mFactory = android::sp<hal::factory::V2_1::Factory>::make();
    return mFactory->start();
}
