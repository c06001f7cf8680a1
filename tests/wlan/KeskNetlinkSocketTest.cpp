/*
 * Drives the netlink helper through a socket that the test opens, with a simulated kernel at the
 * other end. open() binds the socket and hands it over, arrive() queues datagrams for its port,
 * and receive() lets the helper read and lists what the callback was given. Dropped messages and
 * failures are checked in the recorded log. The port is 0 until open() has run, so arrive() must
 * come after it.
 */
#include <gmock/gmock.h>
#include <linux/genetlink.h>

#include "sim/wlan/WlanDriver.h"
#include "support/LogRecorder.h"
#include "wlan/KeskNetlinkSocket.h"

namespace {

using namespace sim::netlink;
using sim::Bytes;
using sim::bytesOf;
using sim::recordOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

// Netlink keeps the types below NLMSG_MIN_TYPE (16) for control messages, so 40 to 42 pass as
// data.
constexpr int kData = 40;

uint32_t portOf(const UniqueFd& fd) {
    sockaddr_nl name{};
    socklen_t size = sizeof name;
    getsockname(fd.get(), reinterpret_cast<sockaddr*>(&name), &size);
    return name.nl_pid;
}

Bytes withHeader(Bytes message, uint16_t flags, uint32_t sequence) {
    auto header = recordOf<nlmsghdr>(message);
    header.nlmsg_flags = flags;
    header.nlmsg_seq = sequence;
    memcpy(message.data(), &header, sizeof header);
    return message;
}

class KeskNetlinkSocketTest : public testing::Test {
protected:
    /// The type of each message, and the length that came with it.
    using Heard = std::vector<std::pair<int, unsigned int>>;

    void open(int protocol = NETLINK_GENERIC) {
        UniqueFd fd(socket(AF_NETLINK, SOCK_RAW, protocol));
        // Port 0 asks the kernel to pick a free one, which portOf() then reads back.
        const sockaddr_nl anyPort = {AF_NETLINK, 0, 0, 0};
        bind(fd.get(), reinterpret_cast<const sockaddr*>(&anyPort), sizeof anyPort);
        port = portOf(fd);
        helper.setSocket(std::move(fd), port);
    }

    void arrive(const Bytes& datagram) const { sim::Kernel::deliver(port, datagram); }

    Heard receive(unsigned int sequence = 0) {
        Heard heard;
        helper.NetlinkRecv(
            sequence,
            [](void* data, nlmsghdr* message, unsigned int length) {
                static_cast<Heard*>(data)->emplace_back(message->nlmsg_type, length);
            },
            &heard);
        return heard;
    }

    LogRecorder log;
    sim::WlanDriver kernel;
    KeskNetlinkSocket helper{0, 0, true};
    uint32_t port = 0;
};

TEST_F(KeskNetlinkSocketTest, FailsWithoutASocketAndWorksWithOne) {
    Bytes dump = withHeader(genericMessage(GENL_ID_CTRL, CTRL_CMD_GETFAMILY, {}),
                            NLM_F_REQUEST | NLM_F_DUMP, 7);
    iovec request = {dump.data(), dump.size()};
    EXPECT_EQ(helper.NetlinkSend(request), 0);
    EXPECT_THAT(receive(), IsEmpty());
    helper.DumpNlSock();
    EXPECT_TRUE(log.contains("sendmsg -1"));
    EXPECT_TRUE(log.contains("Unhandled error code 9"));
    EXPECT_EQ(log.count("getsockopt failed"), 2);

    log.clear();
    open();
    EXPECT_EQ(helper.NetlinkSend(request), 0);
    EXPECT_THAT(receive(7), ElementsAre(testing::Key(GENL_ID_CTRL), testing::Key(GENL_ID_CTRL)));
    helper.DumpNlSock();
    // The kernel may assign a port above INT_MAX, which the log prints as a signed number:
    // 4294963200 reads -4096.
    EXPECT_TRUE(log.contains("process pid = " + std::to_string(static_cast<int>(port))));
    EXPECT_FALSE(log.contains("getsockopt failed"));
}

TEST_F(KeskNetlinkSocketTest, ReadsAReplyAcrossDatagramsAndNoFurther) {
    open();
    const Bytes refusal = bytesOf(nlmsgerr{-EPERM, {}});
    for (const Bytes& end : {message(NLMSG_DONE, {}), message(NLMSG_OVERRUN, {}),
                             message(NLMSG_ERROR, refusal), message(NLMSG_ERROR, {})}) {
        arrive(join({message(kData, {1}), message(NLMSG_NOOP, {}), message(kData + 1, {})}));
        arrive(end);
        arrive(message(kData + 2, {}));
        // The length counts the bytes from this message to the end of its datagram: 17 padded to
        // 20, plus 16 for NLMSG_NOOP and 16 for the last one, make 52.
        EXPECT_THAT(receive(), ElementsAre(Pair(kData, 52), Pair(kData + 1, 16)));
        // What follows the end of a reply stays queued for the next call.
        EXPECT_THAT(receive(), ElementsAre(Pair(kData + 2, 16)));
    }
    // Of the four endings, only the error with a payload has a code to report.
    EXPECT_EQ(log.count("netlink error: Operation not permitted"), 1);
}

TEST_F(KeskNetlinkSocketTest, SkipsWhatIsStaleTruncatedOrOversized) {
    open();
    const auto data = [](int type, size_t size, uint32_t sequence) {
        return withHeader(message(type, Bytes(size)), 0, sequence);
    };
    Bytes unpadded = data(kData + 1, 1, 7);
    unpadded.resize(17);
    arrive(data(kData, 0, 6));
    arrive({1, 2, 3});
    arrive(data(kData, 9000, 7));
    // The first header claims 8 bytes, fewer than its own 16, so the good message behind it is
    // lost too.
    arrive(join({bytesOf(nlmsghdr{8, kData, 0, 7, 0}), data(kData, 0, 7)}));
    arrive(unpadded);
    // 16 bytes of header and 1 of data: the last message needs no padding.
    EXPECT_THAT(receive(7), ElementsAre(Pair(kData + 1, 17)));
    EXPECT_TRUE(log.contains("unexpected seqno 6 rather than 7"));
    EXPECT_EQ(log.count("truncated message"), 2);
}

TEST_F(KeskNetlinkSocketTest, ListensToNobodyButTheKernel) {
    const UniqueFd stranger(socket(AF_NETLINK, SOCK_RAW, NETLINK_USERSOCK));
    if (!stranger.isOpen()) {
        GTEST_SKIP() << "there is no netlink between processes here, as under an emulator";
    }
    // This protocol carries messages between ordinary processes. The kernel sends from port 0,
    // whereas the stranger gets a port of its own at its first send.
    open(NETLINK_USERSOCK);
    const Bytes forged = message(kData, {});
    const sockaddr_nl to = {AF_NETLINK, 0, port, 0};
    sendto(stranger.get(), forged.data(), forged.size(), 0, reinterpret_cast<const sockaddr*>(&to),
           sizeof to);
    EXPECT_THAT(receive(), IsEmpty());
    EXPECT_TRUE(log.contains("msg from another process"));
}

}  // namespace
