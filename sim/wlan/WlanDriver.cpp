/*
 * Plays the kernel's side of nl80211 and of two private ioctls. A netlink datagram enters at
 * answer(), which parses it; serve() then picks a reply by family and command, and frameAsTold()
 * bends that reply to the mood in force before it is framed. Vendor commands end in the two
 * inboxes, while events travel the other way, from the send methods to the ports that joined the
 * vendor group. Setup, moods, members and a held-back answer share mMutex, which is not recursive,
 * so the order in which methods take it matters.
 */
#include "sim/wlan/WlanDriver.h"

#include <linux/wireless.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "runtime/NameTable.h"
#include "runtime/Text.h"
#include "wlan/VendorOui.h"

namespace sim {
namespace {

using namespace netlink;

// Read in both directions, by interfaceOf() and interfaceIndex(). No entry may have the index 0,
// which interfaceIndex() returns for an unknown name.
constexpr NamedValue<uint32_t> kInterfaces[] = {
    {101, "wlan0"}, {102, "wlan1"}, {103, "softap0"}, {104, "p2p0"}};

constexpr uint32_t kScanGroupId = 20;
constexpr uint32_t kVendorGroupId = 23;

// The driver's own numbers, kept apart from the library's so that a slip in either shows.
constexpr uint32_t kStatisticsCommand = 13;
constexpr int kStatisticsPayloadAttribute = 3;
constexpr int kStatisticsInterfaceAttribute = 4;
constexpr uint32_t kTosCommand = 156;
constexpr int kTosCategoryAttribute = 1;
constexpr int kTosStartAttribute = 2;
constexpr unsigned long kMacStatisticsIoctl = 0x8BF5;
constexpr std::string_view kRssiCommand = "RSSI";

/// Null when the request names no interface of ours.
const char* interfaceOf(const Request& request) {
    return nameOf(request.u32(NL80211_ATTR_IFINDEX), kInterfaces, nullptr);
}

// The id serves twice, as the type of the enclosing attribute and as the value inside it: the
// vendor group becomes an attribute of type 23 that holds the id 23 and its name.
Bytes describeGroup(uint32_t id, const char* name) {
    return attribute(static_cast<int>(id), join({u32Attribute(CTRL_ATTR_MCAST_GRP_ID, id),
                                                 textAttribute(CTRL_ATTR_MCAST_GRP_NAME, name)}));
}

Bytes describeFamily(uint16_t id, const char* name, const Bytes& groups) {
    return genericMessage(GENL_ID_CTRL, CTRL_CMD_NEWFAMILY,
                          join({textAttribute(CTRL_ATTR_FAMILY_NAME, name),
                                attribute(CTRL_ATTR_FAMILY_ID, bytesOf(id)),
                                attribute(CTRL_ATTR_MCAST_GROUPS, groups)}));
}

// A dump gets all families. Any other request gets the one whose name attribute matches byte for
// byte, or ENOENT, which is also how a missing nl80211 shows when hasNl80211 is off.
Reply serveController(const Request& request, const WlanDriver::Setup& setup) {
    std::vector<Bytes> families = {
        describeFamily(GENL_ID_CTRL, "nlctrl", describeGroup(GENL_ID_CTRL, "notify"))};
    if (setup.hasNl80211) {
        // Without the vendor group an empty piece is joined in, so the scan group stands alone in
        // the list.
        const Bytes groups =
            join({describeGroup(kScanGroupId, "scan"),
                  setup.hasVendorGroup ? describeGroup(kVendorGroupId, "vendor") : Bytes()});
        families.push_back(describeFamily(WlanDriver::kFamilyId, "nl80211", groups));
    }
    if (request.isDump()) {
        return {.messages = families};
    }
    for (const Bytes& family : families) {
        if (parseAttributes(attributesOf(family))[CTRL_ATTR_FAMILY_NAME] ==
            request.bytes(CTRL_ATTR_FAMILY_NAME)) {
            return {.messages = {family}};
        }
    }
    return {.error = ENOENT};
}

Reply serveProtocolFeatures(const WlanDriver::Setup& setup) {
    if (!setup.hasSplitDumps) {
        return {.error = EOPNOTSUPP};
    }
    const Bytes features =
        u32Attribute(NL80211_ATTR_PROTOCOL_FEATURES, NL80211_PROTOCOL_FEATURE_SPLIT_WIPHY_DUMP);
    return {.messages = {genericMessage(WlanDriver::kFamilyId, NL80211_CMD_GET_PROTOCOL_FEATURES,
                                        features)}};
}

Bytes wiphyMessage(const Bytes& attributes) {
    return genericMessage(WlanDriver::kFamilyId, NL80211_CMD_NEW_WIPHY, attributes);
}

Reply serveWiphy(const Request& request, const WlanDriver::Setup& setup) {
    if (interfaceOf(request) == nullptr) {
        return {.error = ENODEV};
    }
    // A plain request gets the whole radio in a single message; the checks below concern dumps
    // alone.
    if (!request.isDump()) {
        return {.messages = {wiphyMessage(describeWhole(setup.radio))}};
    }
    // The radio is dumped in parts or not at all: both the setup and the request must agree to
    // splitting, else the dump fails with EMSGSIZE.
    if (!setup.hasSplitDumps || !request.attributes.contains(NL80211_ATTR_SPLIT_WIPHY_DUMP)) {
        return {.error = EMSGSIZE};
    }
    if (!setup.capturedDump.empty()) {
        return {.messages = splitMessages(setup.capturedDump)};
    }
    // The parts are bare attributes at first; the transform wraps each in place in a message of
    // its own.
    std::vector<Bytes> parts = describeInParts(setup.radio);
    std::transform(parts.begin(), parts.end(), parts.begin(), wiphyMessage);
    return {.messages = parts};
}

// A missing category stays an empty optional, so it can be told from category 0. The start flag is
// true for the value 1 alone; a 2 reads as false.
TosRequest readTosRequest(const char* iface, const Bytes& vendorData) {
    std::map<int, Bytes> fields = parseAttributes(vendorData);
    TosRequest request;
    if (fields.contains(kTosCategoryAttribute)) {
        request.category = recordOf<uint8_t>(fields[kTosCategoryAttribute]);
    }
    request.start = recordOf<uint8_t>(fields[kTosStartAttribute]) == 1;
    request.iface = iface;
    return request;
}

/// Like a real driver it writes no terminator, and tells the length instead.
int answerRssiCommand(iw_point& buffer, const std::string& reply) {
    auto* text = static_cast<char*>(buffer.pointer);
    // On entry the length is the room in the buffer, so the search for the terminator stops there
    // and a command that fills the buffer needs none.
    if (std::string_view(text, strnlen(text, buffer.length)) != kRssiCommand) {
        return EINVAL;
    }
    // The reply overwrites the command and is cut to the room there is. "vek rssi -57" has 12
    // characters: a buffer of 64 comes back with length 12, one of 8 holds "vek rssi" and length
    // 8.
    buffer.length = static_cast<uint16_t>(reply.copy(text, buffer.length));
    return 0;
}

// Appends a bare attribute header that claims 65535 bytes. The message length, the first four
// bytes of a netlink header, is then set to the new size, so that the message itself stays
// consistent and just the attribute lies.
void oversize(Bytes& message) {
    const nlattr boastful = {.nla_len = UINT16_MAX, .nla_type = 1};
    append(message, bytesOf(boastful));
    const auto length = static_cast<uint32_t>(message.size());
    memcpy(message.data(), &length, sizeof length);
}

// Takes off the last four bytes and leaves the headers alone: a datagram of 60 bytes shrinks to 56
// while its last message still states its old length.
void cutShort(Bytes& datagram) {
    datagram.resize(datagram.size() - NLMSG_ALIGNTO);
}

}  // namespace

// The members are already constructed when this body runs, so a request may come in as soon as the
// driver is attached. The destructor detaches first, while they still exist.
WlanDriver::WlanDriver() {
    attach(this);
}

WlanDriver::~WlanDriver() {
    attach(nullptr);
}

// Replaces the setup as a whole: a field the caller leaves out returns to its default. Moods,
// group members and a held-back answer are untouched.
void WlanDriver::setUp(Setup setup) {
    const std::lock_guard lock(mMutex);
    mSetup = std::move(setup);
}

void WlanDriver::setMood(Mood mood) {
    const std::lock_guard lock(mMutex);
    mMood = mood;
}

void WlanDriver::setControllerMood(Mood mood) {
    const std::lock_guard lock(mMutex);
    mControllerMood = mood;
}

void WlanDriver::sendStatistics(std::string_view iface, const Bytes& payload) {
    sendVendorEvent(kVendorOui, kStatisticsCommand,
                    join({u32Attribute(kStatisticsInterfaceAttribute, interfaceIndex(iface)),
                          attribute(kStatisticsPayloadAttribute, payload)}));
}

void WlanDriver::sendVendorEvent(uint32_t oui, uint32_t subcommand, const Bytes& vendorData) {
    sendDatagram(genericMessage(kFamilyId, NL80211_CMD_VENDOR,
                                join({u32Attribute(NL80211_ATTR_VENDOR_ID, oui),
                                      u32Attribute(NL80211_ATTR_VENDOR_SUBCMD, subcommand),
                                      attribute(NL80211_ATTR_VENDOR_DATA, vendorData)})));
}

// The bytes go out as given, one copy to each port in the group, whatever the mood. With no
// members nothing is sent.
void WlanDriver::sendDatagram(const Bytes& datagram) {
    const std::lock_guard lock(mMutex);
    for (const uint32_t port : mVendorGroup) {
        deliver(port, datagram);
    }
}

// Takes no lock, as the table is constant; privateIoctl() relies on this when it calls here with
// mMutex held.
unsigned int WlanDriver::interfaceIndex(std::string_view name) const {
    for (const auto& [index, interfaceName] : kInterfaces) {
        if (name == interfaceName) {
            return index;
        }
    }
    return 0;
}

std::vector<Bytes> WlanDriver::answer(uint32_t port, const Bytes& datagram) {
    const Request request(port, datagram);
    // Must come before the lock below, because serve() takes mMutex itself.
    Reply reply = serve(request);

    const std::lock_guard lock(mMutex);
    // The slot is emptied before framing, since frameAsTold() may fill it again. With the mood
    // LATE, a first request gets nothing; a second from the same port gets the first one's answer
    // while its own is stored.
    LateAnswer late = std::exchange(mLateAnswer, {});
    std::vector<Bytes> datagrams = frameAsTold(request, std::move(reply));
    // Another port must not see the held-back answer; if one asks first, that answer is dropped.
    if (late.port == port) {
        datagrams.insert(datagrams.begin(), late.datagrams.begin(), late.datagrams.end());
    }
    return datagrams;
}

Reply WlanDriver::serve(const Request& request) {
    const int family = request.header.nlmsg_type;
    // Handled before the lock is taken: put() can run a reaction, and one that calls setMood()
    // would otherwise deadlock.
    if (family == kFamilyId && request.command == NL80211_CMD_VENDOR) {
        return serveVendorCommand(request);
    }
    const std::lock_guard lock(mMutex);
    if (family == GENL_ID_CTRL && request.command == CTRL_CMD_GETFAMILY) {
        return serveController(request, mSetup);
    }
    if (family == kFamilyId && request.command == NL80211_CMD_GET_PROTOCOL_FEATURES) {
        return serveProtocolFeatures(mSetup);
    }
    if (family == kFamilyId && request.command == NL80211_CMD_GET_WIPHY) {
        return serveWiphy(request, mSetup);
    }
    return {.error = EOPNOTSUPP};
}

Reply WlanDriver::serveVendorCommand(const Request& request) {
    const char* iface = interfaceOf(request);
    if (iface == nullptr) {
        return {.error = ENODEV};
    }
    const bool isOurs = request.u32(NL80211_ATTR_VENDOR_ID) == kVendorOui;
    const uint32_t subcommand = request.u32(NL80211_ATTR_VENDOR_SUBCMD);
    if (isOurs && subcommand == kTosCommand) {
        tosRequests.put(readTosRequest(iface, request.bytes(NL80211_ATTR_VENDOR_DATA)));
        return {};
    }
    if (isOurs && subcommand == kStatisticsCommand) {
        statisticsRequests.put({iface, request.bytes(NL80211_ATTR_VENDOR_DATA)});
        return {};
    }
    return {.error = EOPNOTSUPP};
}

// The controller follows its own mood, so finding the family can work while nl80211 fails, or the
// reverse.
std::vector<Bytes> WlanDriver::frameAsTold(const Request& request, Reply reply) {
    switch (request.header.nlmsg_type == GENL_ID_CTRL ? mControllerMood : mMood) {
        case Mood::HELPFUL:
            break;
        case Mood::REFUSING:
            reply.error = EOPNOTSUPP;
            break;
        case Mood::SILENT:
            return {};
        case Mood::LATE:
            // Framed now, because the request is gone by the time the answer is sent. One slot is
            // enough, as answer() has just emptied it.
            mLateAnswer = {request.port, frame(request, reply)};
            return {};
        case Mood::TRUNCATING: {
            std::vector<Bytes> datagrams = frame(request, reply);
            std::for_each(datagrams.begin(), datagrams.end(), cutShort);
            return datagrams;
        }
        case Mood::OVERSIZING:
            // Works on the messages before they are framed, unlike the truncation above, which
            // cuts finished datagrams. A reply without messages passes unchanged.
            std::for_each(reply.messages.begin(), reply.messages.end(), oversize);
            break;
    }
    return frame(request, reply);
}

int WlanDriver::joinGroup(uint32_t port, uint32_t group) {
    const std::lock_guard lock(mMutex);
    // Nobody tells us of a closed socket, so this is where the members that left are forgotten.
    std::erase_if(mVendorGroup, [](uint32_t member) { return !isOpen(member); });
    // Comes after the cleanup, so even a refused join drops closed sockets. The scan group is
    // announced but cannot be joined here.
    if (group != kVendorGroupId) {
        return EINVAL;
    }
    mVendorGroup.insert(port);
    return 0;
}

int WlanDriver::privateIoctl(unsigned long number, iwreq& request) {
    const std::lock_guard lock(mMutex);
    if (interfaceIndex(textOf(request.ifr_name)) == 0) {
        return ENODEV;
    }
    // A refusing driver looks just like one that does not know the ioctl; both checks precede the
    // look at the buffer.
    if (mMood == Mood::REFUSING || (number != SIOCSIWPRIV && number != kMacStatisticsIoctl)) {
        return EOPNOTSUPP;
    }
    if (request.u.data.pointer == nullptr) {
        return EFAULT;
    }
    if (number == SIOCSIWPRIV) {
        return answerRssiCommand(request.u.data, mSetup.rssiReply);
    }
    std::copy(mSetup.macStatistics.begin(), mSetup.macStatistics.end(),
              static_cast<uint8_t*>(request.u.data.pointer));
    return 0;
}

}  // namespace sim
