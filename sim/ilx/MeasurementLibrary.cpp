#include "sim/ilx/MeasurementLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "sim/wlan/WlanDaemon.h"

namespace sim {
namespace {

constexpr char kSoftApSsid[] = "Lantern";
constexpr char kP2pSsid[] = "DIRECT-vk";

/// The file is in no folder that the loader searches. Once it is loaded, though, a dlopen of its
/// bare name finds it by its soname. It is never closed, because the daemon never stops.
WlanLinks& loadLibrary() {
    void* library = dlopen(VEK_ILX_FILE, RTLD_NOW);
    void* symbol = library != nullptr ? dlsym(library, WlanLinks::kSymbol) : nullptr;
    if (symbol == nullptr) {
        fprintf(stderr, "Cannot install the measurement library: %s\n", dlerror());
        abort();
    }
    return *reinterpret_cast<WlanLinks* (*)()>(symbol)();
}

WlanLinks::Link linkOn(int frequencyMhz, std::string ssid) {
    return {std::move(ssid), [frequencyMhz] { return frequencyMhz; }};
}

WlanLinks::Link linkRunBy(const WlanDaemon& daemon, std::string ssid) {
    return {std::move(ssid), [&daemon] { return daemon.frequency(); }};
}

}  // namespace

MeasurementLibrary::MeasurementLibrary() : mLinks(loadLibrary()) {}

MeasurementLibrary::~MeasurementLibrary() {
    mLinks.unplug();
}

void MeasurementLibrary::stationConnects(int frequencyMhz, const std::string& ssid) {
    mLinks.setLink(DSD_ASSOC_STATION, linkOn(frequencyMhz, ssid));
}

void MeasurementLibrary::stationDisconnects() {
    mLinks.setLink(DSD_ASSOC_STATION, std::nullopt);
}

void MeasurementLibrary::softApStarts(const WlanDaemon& hostapd) {
    mLinks.setLink(DSD_ASSOC_SOFTAP, linkRunBy(hostapd, kSoftApSsid));
}

void MeasurementLibrary::softApStops() {
    mLinks.setLink(DSD_ASSOC_SOFTAP, std::nullopt);
}

void MeasurementLibrary::p2pGroupStarts(const WlanDaemon& supplicant) {
    mLinks.setLink(DSD_ASSOC_P2P_GROUP_OWNER, linkRunBy(supplicant, kP2pSsid));
}

void MeasurementLibrary::p2pGroupJoined(int frequencyMhz) {
    mLinks.setLink(DSD_ASSOC_P2P_CLIENT, linkOn(frequencyMhz, kP2pSsid));
}

void MeasurementLibrary::p2pGroupEnds() {
    mLinks.setLink(DSD_ASSOC_P2P_GROUP_OWNER, std::nullopt);
}

}  // namespace sim
