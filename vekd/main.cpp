// vekd on a simulated device: the main thread is the daemon's, and a second one plays the story.
#include <cstdio>
#include <string_view>
#include <thread>

#include "vekd/Host.h"
#include "vekd/story/Story.h"

namespace {

constexpr int kBadUsage = 2;

constexpr char kUsage[] =
    "usage: vekd [--verbose]\n"
    "Runs the daemon on a simulated device and prints who sent what and who heard what.\n"
    "  --verbose  also prints the library's log\n";

}  // namespace

int main(int argc, char** argv) {
    const bool verbose = argc == 2 && std::string_view(argv[1]) == "--verbose";
    if (argc > 1 && !verbose) {
        fputs(kUsage, stderr);
        return kBadUsage;
    }

    sim::Device device;
    story::Timeline timeline(device.sockets.path());
    if (verbose) {
        timeline.showLibraryLog();
    }

    Host host(&device.quality);
    timeline.require(host.startFactory(), "the HAL factory was not published");

    story::Story story(device, host.vek(), timeline);
    std::thread([&] { story.play(); }).detach();
    host.run();
}
