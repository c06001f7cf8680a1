/*
 * Runs the registered tests and hands their result to endProcess.
 */
#include <gmock/gmock.h>

#include "sim/device/EndProcess.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    sim::endProcess(RUN_ALL_TESTS());
}
