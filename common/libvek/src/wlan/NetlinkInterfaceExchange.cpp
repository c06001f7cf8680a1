// How the nl80211 back end waits for an answer, and the small queries built on that.
#include <linux/nl80211.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "runtime/VekMsg.h"
#include "wlan/NetlinkAttributes.h"
#include "wlan/NetlinkInterface.h"

using NetlinkInterface = VekDriverInterface::NetlinkInterface;

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_CQE;

constexpr std::chrono::seconds kQueryTime(1);

/// The result of an exchange that no handler has ended yet.
constexpr int kPending = 1;

struct AwaitedAnswer {
    uint32_t sequence;
    NetlinkInterface::Deadline deadline;
    int result;
};

struct GroupSearch {
    const char* name;
    int id = -ENOENT;
};

int millisecondsUntil(NetlinkInterface::Deadline deadline) {
    const auto left = deadline - std::chrono::steady_clock::now();
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

void storeResult(void* result, int value) {
    if (result != nullptr) {
        *static_cast<int*>(result) = value;
    }
}

/// Stands in for libnl's sequence check, which expects every request to be answered and read in
/// turn. It minds the deadline too, since libnl keeps reading for as long as a dump goes on.
int acceptAwaitedAnswer(nl_msg* msg, void* arg) {
    const auto& answer = *static_cast<AwaitedAnswer*>(arg);
    if (millisecondsUntil(answer.deadline) <= 0) {
        return NL_STOP;
    }
    return nlmsg_hdr(msg)->nlmsg_seq == answer.sequence ? NL_OK : NL_SKIP;
}

int receiveAnswer(nl_sock* sock, nl_cb* callbacks, AwaitedAnswer& answer) {
    while (answer.result >= kPending) {
        const int timeLeftMs = millisecondsUntil(answer.deadline);
        if (timeLeftMs <= 0) {
            VEK_LOGE("nl80211: The driver did not answer in time");
            return -ETIMEDOUT;
        }
        const int error = isReadable(sock, timeLeftMs) ? nl_recvmsgs(sock, callbacks) : 0;
        if (error < 0 && error != -NLE_AGAIN) {
            VEK_LOGI("%s:%d, nl80211: nl_recvmsgs failed: %d", __func__, __LINE__, error);
            // With a part of the answer lost, the rest could only give a wrong result.
            return answer.result >= kPending ? error : answer.result;
        }
    }
    return answer.result;
}

int readFamilyId(nl_msg* msg, void* id) {
    bool damaged = false;
    const auto found = NetlinkAttributes(msg, damaged).number<uint16_t>(CTRL_ATTR_FAMILY_ID);
    if (found && !damaged) {
        storeResult(id, *found);
    }
    return NL_SKIP;
}

bool isGroupNamed(const NetlinkAttributes& group, const char* name) {
    const std::span<uint8_t> text = group.bytes(CTRL_ATTR_MCAST_GRP_NAME);
    return !text.empty() &&
           strncmp(reinterpret_cast<const char*>(text.data()), name, text.size()) == 0;
}

}  // namespace

NetlinkInterface::Deadline NetlinkInterface::startQuery() {
    return std::chrono::steady_clock::now() + kQueryTime;
}

int NetlinkInterface::exchange(nl_sock* sock, nl_msg* request, ReplyReader reader,
                               Deadline deadline) {
    const NetlinkPtr<nl_cb> callbacks = makeCallbacks();
    if (callbacks == nullptr) {
        VEK_LOGE("%s:%d, Failed to allocate netlink callback", __func__, __LINE__);
        return -ENOMEM;
    }
    // The kernel starts no dump on a socket while an abandoned one is still unread.
    discardAnswers(sock, deadline);
    if (const int sent = nl_send_auto(sock, request); sent < 0) {
        return sent;
    }

    AwaitedAnswer answer = {nlmsg_hdr(request)->nlmsg_seq, deadline, kPending};
    nl_cb_set(callbacks.get(), NL_CB_SEQ_CHECK, NL_CB_CUSTOM, acceptAwaitedAnswer, &answer);
    nl_cb_err(callbacks.get(), NL_CB_CUSTOM, error_handler, &answer.result);
    nl_cb_set(callbacks.get(), NL_CB_FINISH, NL_CB_CUSTOM, finish_handler, &answer.result);
    nl_cb_set(callbacks.get(), NL_CB_ACK, NL_CB_CUSTOM, ack_handler, &answer.result);
    nl_cb_set(callbacks.get(), NL_CB_VALID, NL_CB_CUSTOM, reader.handler, reader.arg);
    return receiveAnswer(sock, callbacks.get(), answer);
}

void NetlinkInterface::discardAnswers(nl_sock* sock, Deadline deadline) {
    // Reading one byte takes the whole datagram. ENOBUFS only says that others were dropped.
    char byte = 0;
    ssize_t result = 0;
    do {
        result = recv(nl_socket_get_fd(sock), &byte, sizeof byte, MSG_DONTWAIT);
    } while ((result >= 0 || errno == ENOBUFS) && millisecondsUntil(deadline) > 0);
}

int NetlinkInterface::error_handler(sockaddr_nl* /*sender*/, nlmsgerr* error, void* result) {
    VEK_LOGE("%s:%d, error_handler is evoked", __func__, __LINE__);
    storeResult(result, error != nullptr ? error->error : -EINVAL);
    return NL_STOP;
}

int NetlinkInterface::finish_handler(nl_msg* /*msg*/, void* result) {
    VEK_LOGE("%s:%d, finish_handler is evoked", __func__, __LINE__);
    storeResult(result, 0);
    return NL_SKIP;
}

int NetlinkInterface::ack_handler(nl_msg* /*msg*/, void* result) {
    VEK_LOGE("%s:%d, ack_handler is evoked", __func__, __LINE__);
    storeResult(result, 0);
    return NL_STOP;
}

int NetlinkInterface::describeFamily(nl_sock* sock, const char* family, ReplyReader reader,
                                     Deadline deadline) {
    if (sock == nullptr || family == nullptr) {
        return -EINVAL;
    }
    const NetlinkPtr<nl_msg> request = makeRequest(GENL_ID_CTRL, CTRL_CMD_GETFAMILY);
    if (request == nullptr) {
        return -ENOMEM;
    }
    if (nla_put_string(request.get(), CTRL_ATTR_FAMILY_NAME, family) != 0) {
        return -ENOBUFS;
    }
    return exchange(sock, request.get(), reader, deadline);
}

int NetlinkInterface::nl_get_multicast_id(nl_sock* sock, const char* family, const char* group) {
    VEK_LOGI("%s:%d, Registering for receiving multicast Vendor events", __func__, __LINE__);
    GroupSearch search = {.name = group};
    const int error = describeFamily(sock, family, {family_handler, &search}, startQuery());
    return error != 0 ? error : search.id;
}

int NetlinkInterface::family_handler(nl_msg* msg, void* groupSearch) {
    auto* search = static_cast<GroupSearch*>(groupSearch);
    if (search == nullptr || search->name == nullptr) {
        return NL_SKIP;
    }
    bool damaged = false;
    const NetlinkAttributes family(msg, damaged);
    for (const NetlinkAttributes& group : family.list(CTRL_ATTR_MCAST_GROUPS)) {
        const auto id = group.number<int32_t>(CTRL_ATTR_MCAST_GRP_ID);
        if (id && !damaged && isGroupNamed(group, search->name)) {
            search->id = *id;
            break;
        }
    }
    return NL_SKIP;
}

int NetlinkInterface::nl_get_80211_protocol_features(nl_sock* sock, uint32_t& features,
                                                     Deadline deadline) {
    VEK_LOGI("%s:%d, Registering for get 802.11 protocl features", __func__, __LINE__);
    int familyId = -ENOENT;
    const int error = describeFamily(sock, kFamilyName, {readFamilyId, &familyId}, deadline);
    if (error != 0 || familyId < 0) {
        return error != 0 ? error : familyId;
    }
    const NetlinkPtr<nl_msg> request = makeRequest(familyId, NL80211_CMD_GET_PROTOCOL_FEATURES);
    if (request == nullptr) {
        return -ENOMEM;
    }
    return exchange(sock, request.get(), {protocol_feature_handler, &features}, deadline);
}

int NetlinkInterface::protocol_feature_handler(nl_msg* msg, void* features) {
    bool damaged = false;
    const NetlinkAttributes reply(msg, damaged);
    const auto found = reply.number<uint32_t>(NL80211_ATTR_PROTOCOL_FEATURES);
    if (found && !damaged && features != nullptr) {
        *static_cast<uint32_t*>(features) = *found;
    }
    return NL_SKIP;
}
