/*
 * Checks the helpers that the rest of the runtime leans on: names for enum values, the chipset
 * lookup, reading numbers from raw bytes and the permission check. The lookup depends on a system
 * property and the permission check on the names of running processes, so the tests set the
 * property and start processes under chosen names.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include "android/Properties.h"
#include "runtime/VekPermissions.h"
#include "runtime/VekUtils.h"
#include "sim/device/Waiting.h"
#include "support/LogRecorder.h"

namespace {

/// A sleeping process that calls itself `name`.
class NamedProcess {
public:
    // The program is sleep, but its argument zero is the chosen name. The constructor waits until
    // GetAppName() reports that name, so a test never sees the process under an earlier one.
    explicit NamedProcess(std::string name) {
        char seconds[] = "60";
        char* arguments[] = {name.data(), seconds, nullptr};
        posix_spawnp(&mPid, "sleep", nullptr, nullptr, arguments, environ);
        sim::waitUntil([&] {
            std::string current;
            return VekUtils::GetAppName(mPid, current) && current == name;
        });
    }

    ~NamedProcess() {
        // A pid of 0 would send the signal to the whole process group of the test.
        if (mPid > 0) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
    }

    int pid() const { return mPid; }

private:
    pid_t mPid = 0;
};

TEST(VekUtilsTest, NamesTheVocabularyAndLogsWhatHasNoName) {
    const LogRecorder log;
    // The raw numbers tie each name to its value, so renumbering an enum shows up here.
    EXPECT_STREQ(VekUtils::getVekCmdStr(CommandId{1013}), "CAS_NOTIFY_NETREQCB_DIED");
    EXPECT_STREQ(VekUtils::getVekMsgStr(MessageId{2}), "REQUEST_BRING_RAT_UP");
    EXPECT_STREQ(VekUtils::getVekNwStateStr(state_unknown), "unknown or invalid");
    EXPECT_STREQ(VekUtils::getVekRatStr(vek_rat_type{254}), "rat_none");
    EXPECT_STREQ(VekUtils::getVekRatSubTypeStr(vek_rat_subtype{16}), "GPRS");
    EXPECT_STREQ(VekUtils::getVekRatSubTypeStr(vek_rat_subtype{19}), "LTE");
    EXPECT_STREQ(VekUtils::getVekRetTypeStr(VekRetType{-5}), "VEK_RET_INVALID_DATA");
    EXPECT_TRUE(log.diagLines().empty());

    // An unknown value gives an empty string, not null, and leaves a line in the log.
    EXPECT_STREQ(VekUtils::getVekCmdStr(CommandId{8}), "");
    EXPECT_STREQ(VekUtils::getVekMsgStr(MessageId{1005}), "");
    EXPECT_TRUE(log.contains("vek_cmd_enum_type=8 string value is not known"));
    EXPECT_TRUE(log.contains("vek_msg_enum_type=1005 string value is not known"));
}

// Needs a process in which no earlier call has found a chipset, because the first hit is kept even
// when the property changes. The capital H shows that the comparison is case-sensitive.
TEST(VekUtilsTest, LooksForTheChipsetUntilTheBoardIsKnownAndThenKeepsIt) {
    EXPECT_EQ(VekUtils::getWlanChipsetType(), 0);
    property_set("ro.board.platform", "Harrier");
    EXPECT_EQ(VekUtils::getWlanChipsetType(), 0);
    property_set("ro.board.platform", "harrier");
    EXPECT_EQ(VekUtils::getWlanChipsetType(), 4);
    property_set("ro.board.platform", "kestrel");
    EXPECT_EQ(VekUtils::getWlanChipsetType(), 4);
}

TEST(VekUtilsTest, ReadsNumbersAtAnyAlignment) {
    // The alignment makes bytes + 1 certainly misaligned. The lowest byte comes first, so 0x11,
    // 0x22 reads as 0x2211.
    alignas(4) const uint8_t bytes[] = {0, 0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(VekUtils::getUint16(bytes + 1), 0x2211);
    EXPECT_EQ(VekUtils::getUint32(bytes + 1), 0x44332211u);
    EXPECT_EQ(VekUtils::getUint32(nullptr), 0u);
}

TEST(VekPermissionsTest, AllowsAListedGroupOrTheStartOfAListedName) {
    constexpr int kNoProcess = -1;
    constexpr int kOtherGroup = 4242;
    const VekPermissions permissions;
    // No process has the pid -1, so there is no name to go by and the group alone decides.
    EXPECT_TRUE(permissions.isAppAllowed(kNoProcess, 3003));
    EXPECT_FALSE(permissions.isAppAllowed(kNoProcess, kOtherGroup));
    // Group 4242 is not enough by itself, so here the name decides. The temporary process lives
    // until the end of the statement and is still running during the check.
    EXPECT_TRUE(permissions.isAppAllowed(NamedProcess("/system/bin/vekd-tool").pid(), kOtherGroup));
    EXPECT_FALSE(permissions.isAppAllowed(NamedProcess("android.browse").pid(), kOtherGroup));
    EXPECT_FALSE(permissions.isNameAllowed(nullptr));
}

}  // namespace
