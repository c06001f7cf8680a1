// The life of the nl80211 back end: its two sockets.
#include "wlan/NetlinkInterface.h"

#include <cerrno>
#include <utility>

#include "runtime/VekCom.h"
#include "runtime/VekMsg.h"

using NetlinkInterface = VekDriverInterface::NetlinkInterface;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CQE;

constexpr char kVendorGroup[] = "vendor";
constexpr int kNoMembership = -1;

NetlinkPtr<nl_cb> makeSocketCallbacks() {
    NetlinkPtr<nl_cb> callbacks = makeCallbacks();
    if (callbacks == nullptr) {
        VEK_LOGE("%s:%d, Failed to allocate Netlink Socket", __func__, __LINE__);
    }
    return callbacks;
}

}  // namespace

NetlinkInterface::NetlinkInterface(VekCom& com, bool verbose) : mCom(com), mVerbose(verbose) {}

NetlinkInterface::~NetlinkInterface() {
    closeEventSocket();
}

VekRetType NetlinkInterface::initialize(handleCQEStatsCb_t cb, void* data) {
    if (nl80211Initialized) {
        VEK_LOGD("%s:%d, nl80211 Interface is already Initialized", __func__, __LINE__);
        return VEK_RET_OK;
    }
    mStatsCb = cb;
    mStatsCbData = data;
    if (mVerbose) {
        VEK_LOGD("%s:%d, Initializing nl80211 Interface", __func__, __LINE__);
    }

    // An attempt that failed only to join the group has left its event socket on the loop.
    closeEventSocket();
    nlstate = std::make_unique<NetlinkState>();
    if (!openCommandSocket(*nlstate) || !findFamily(*nlstate)) {
        nlstate.reset();
        return VEK_RET_ERROR;
    }
    if (addMulticastMembership() != 0) {
        return VEK_RET_ERROR;
    }
    VEK_LOGD("%s:%d, nl80211 Interface Initialized", __func__, __LINE__);
    nl80211Initialized = true;
    return VEK_RET_OK;
}

bool NetlinkInterface::checkInitialized() const {
    if (!nl80211Initialized) {
        VEK_LOGE("%s:%d, nl80211 Interface is not Initialized", __func__, __LINE__);
    }
    return nl80211Initialized;
}

bool NetlinkInterface::openCommandSocket(NetlinkState& state) {
    const NetlinkPtr<nl_cb> callbacks = makeSocketCallbacks();
    if (callbacks == nullptr) {
        return false;
    }
    state.commandSocket.reset(nl_socket_alloc_cb(callbacks.get()));
    if (state.commandSocket == nullptr) {
        VEK_LOGE("%s:%d, Netlink socket Allocation failure", __func__, __LINE__);
        return false;
    }
    if (genl_connect(state.commandSocket.get()) != 0) {
        VEK_LOGE("%s:%d, Netlink socket Connection failure", __func__, __LINE__);
        return false;
    }
    return true;
}

bool NetlinkInterface::findFamily(NetlinkState& state) {
    // This needs no deadline: the socket's receives never block, and the kernel has each part of
    // its list of families ready by the time it is read.
    nl_cache* cache = nullptr;
    if (genl_ctrl_alloc_cache(state.commandSocket.get(), &cache) != 0) {
        VEK_LOGE("%s:%d, Error in Allocating Cache\n", __func__, __LINE__);
        return false;
    }
    state.controllerCache.reset(cache);
    state.family.reset(genl_ctrl_search_by_name(cache, kFamilyName));
    if (state.family != nullptr) {
        state.familyId = static_cast<int>(genl_family_get_id(state.family.get()));
    }
    if (state.familyId == 0) {
        VEK_LOGE("%s:%d, nl80211 generic netlink not found", __func__, __LINE__);
        return false;
    }
    return true;
}

int NetlinkInterface::addMulticastMembership() {
    if (nlstate == nullptr) {
        VEK_LOGE("%s:%d, nlstate is NULL.NetlinkInterface initialization error ", __func__,
                 __LINE__);
        return -ENOMEM;
    }
    closeEventSocket();
    if (const int error = openEventSocket(); error != 0) {
        return error;
    }
    const int membership = joinVendorGroup();
    if (const int error = watchEventSocket(); error != 0) {
        closeEventSocket();
        return error;
    }
    return membership;
}

int NetlinkInterface::openEventSocket() {
    const NetlinkPtr<nl_cb> callbacks = makeSocketCallbacks();
    if (callbacks == nullptr) {
        return -ENOMEM;
    }
    NetlinkPtr<nl_sock> socket(nl_socket_alloc_cb(callbacks.get()));
    if (socket == nullptr) {
        VEK_LOGE("%s:%d, Netlink socket Allocation for Event Hanlding failure", __func__, __LINE__);
        return -ENOMEM;
    }
    if (genl_connect(socket.get()) != 0) {
        VEK_LOGE("%s:%d, Netlink socket Connection for Event Hanlding failure", __func__, __LINE__);
        return -ENOLINK;
    }
    nlstate->eventSocket = std::move(socket);
    return 0;
}

int NetlinkInterface::joinVendorGroup() {
    const int group = nl_get_multicast_id(nlstate->eventSocket.get(), kFamilyName, kVendorGroup);
    if (group < 0) {
        VEK_LOGE("nl80211: No multicast group for vendor events: %d", group);
        return kNoMembership;
    }
    const int result = nl_socket_add_membership(nlstate->eventSocket.get(), group);
    VEK_LOGI("%s:%d, added multicast membership for vendor events", __func__, __LINE__);
    return result;
}

int NetlinkInterface::watchEventSocket() {
    NetlinkPtr<nl_cb> callbacks = makeSocketCallbacks();
    if (callbacks == nullptr) {
        return -ENOMEM;
    }
    nl_cb_set(callbacks.get(), NL_CB_SEQ_CHECK, NL_CB_CUSTOM, no_seq_check, nullptr);
    nl_cb_set(callbacks.get(), NL_CB_VALID, NL_CB_CUSTOM, readVendorEvents, this);
    if (!mCom.addComEventHandler(nl_socket_get_fd(nlstate->eventSocket.get()), waitWlanEvents, this,
                                 nullptr, EPOLLIN)) {
        return kNoMembership;
    }
    nlstate->eventCallbacks = std::move(callbacks);
    return 0;
}

void NetlinkInterface::closeEventSocket() {
    if (nlstate == nullptr) {
        return;
    }
    if (nlstate->eventCallbacks != nullptr) {
        mCom.removeComEventHandler(nl_socket_get_fd(nlstate->eventSocket.get()));
    }
    nlstate->eventCallbacks.reset();
    nlstate->eventSocket.reset();
}

void NetlinkInterface::waitWlanEvents(int /*fd*/, void* self) {
    VEK_LOGV("%s:%d, Epoll Event received on netlink fd. Reading Netlink Event", __func__,
             __LINE__);
    const auto* backEnd = static_cast<NetlinkInterface*>(self);
    const NetlinkState* state = backEnd != nullptr ? backEnd->nlstate.get() : nullptr;
    if (state != nullptr && state->eventCallbacks != nullptr) {
        nl_recvmsgs(state->eventSocket.get(), state->eventCallbacks.get());
    }
}

int NetlinkInterface::no_seq_check(nl_msg* /*msg*/, void* /*arg*/) {
    return NL_OK;
}
