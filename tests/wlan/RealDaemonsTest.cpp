// The wrapper against the installed wpa_supplicant and hostapd. Each runs without a radio, in user
// and network namespaces of its own in which the loopback interface is called wlan0.
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>

#include "runtime/VekUtils.h"
#include "wlan/SupplicantFixture.h"
#include "wpa/WpaCtrl.h"

namespace {

/// A command in namespaces of its own, killed with this object or with the test.
class IsolatedProcess {
public:
    // Every step replaces the one before it through exec, so mPid ends up as the daemon's own
    // process and the destructor's signal reaches it. The command stands between single quotes and
    // so must hold none itself.
    explicit IsolatedProcess(const std::string& command) {
        // The daemons and ip are not on an ordinary user's path.
        const std::string script =
            "PATH=$PATH:/usr/sbin:/sbin; exec unshare -rn setpriv --pdeathsig KILL "
            "sh -c 'ip link set lo name wlan0 && exec " +
            command + "'";
        const char* arguments[] = {"sh", "-c", script.c_str(), nullptr};
        EXPECT_EQ(
            posix_spawnp(&mPid, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
    }

    ~IsolatedProcess() {
        // kill() with 0 would signal the test's whole process group. Waiting afterwards makes sure
        // that the old daemon is gone before a new one takes its socket path.
        if (mPid > 0) {
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
        }
    }

    IsolatedProcess(const IsolatedProcess&) = delete;
    IsolatedProcess& operator=(const IsolatedProcess&) = delete;

private:
    pid_t mPid = 0;
};

class RealDaemonsTest : public SupplicantFixture {
protected:
    void SetUp() override {
        // Tries the same namespaces the daemons will run in, so a system that forbids them skips
        // the tests instead of failing them.
        if (system("unshare -rn true") != 0) {
            GTEST_SKIP() << "user namespaces are forbidden here, and the daemons need one";
        }
    }

    /// Kills the one that ran before.
    bool startSupplicant() {
        return start(root.supplicantFolder(),
                     "wpa_supplicant -Dnone -i wlan0 -C " + root.supplicantFolder().string());
    }

    bool startHostapd() {
        const std::filesystem::path settings = root.path() / "hostapd.conf";
        std::ofstream(settings) << "driver=none\ninterface=wlan0\nssid=test\nctrl_interface="
                                << root.hostapdFolder().string() << "\n";
        return start(root.hostapdFolder(), "hostapd " + settings.string());
    }

    std::optional<IsolatedProcess> daemon;

private:
    bool start(const std::filesystem::path& folder, const std::string& command) {
        std::filesystem::create_directories(folder);
        // emplace() destroys the former process before it starts the new one, so two daemons never
        // compete for one socket.
        daemon.emplace(command);
        // wpa_ctrl_open() looks below the test's root, so the root is taken off: /tmp/r/a/b under
        // the root /tmp/r becomes /a/b/wlan0.
        const std::string socket = "/" / folder.lexically_relative(root.path()) / "wlan0";
        // A socket file left by a killed daemon is not enough, as connecting to it fails until a
        // daemon listens. The network namespace is no barrier, since a socket with a path is found
        // through the file system.
        return sim::waitUntil([&] {
            wpa_ctrl* probe = wpa_ctrl_open(socket.c_str());
            const bool listens = probe != nullptr;
            wpa_ctrl_close(probe);
            return listens;
        });
    }
};

TEST_F(RealDaemonsTest, WpaSupplicantTakesTheDisallowListAndItsRefusalsAreFailures) {
    ASSERT_TRUE(startSupplicant());
    report(state_connected);
    EXPECT_TRUE(log.contains("successfully attach to supplicant."));

    EXPECT_TRUE(wrapper.blacklistBSSIDs({"00:11:22:33:44:55", "aa-bb-cc-dd-ee-ff"}));
    EXPECT_TRUE(wrapper.blacklistBSSIDs({}));

    char reply = '\0';
    size_t length = sizeof reply;
    EXPECT_FALSE(wrapper.sendVendorCmdToSupplicant(156, "00", &reply, &length));
    EXPECT_FALSE(wrapper.sendCommandToSupplicant("SET disallow_aps bssid zz"));
    EXPECT_FALSE(wrapper.sendCommandToSupplicant("NO_SUCH_THING"));
    EXPECT_FALSE(wrapper.sendCommandToSupplicant("SIGNAL_POLL"));
    EXPECT_FALSE(log.contains("error sending")) << "each of them was answered";

    report(state_disconnected);
    EXPECT_TRUE(log.contains("successfully detach from supplicant."));
}

TEST_F(RealDaemonsTest, WpaSupplicantIsHeardAgainAfterBeingKilledAndRestarted) {
    ASSERT_TRUE(startSupplicant());
    report(state_connected);
    ASSERT_EQ(ask("PING"), "PONG\n");

    // The wrapper is not told of the new daemon. The next command has to notice the dead
    // connection, open new ones and attach again, or the event below would not be heard.
    ASSERT_TRUE(startSupplicant());

    EXPECT_EQ(ask("ADD_NETWORK"), "0\n");
    EXPECT_TRUE(stepUntil(
        [&] { return log.contains("received from supplicant: <3>CTRL-EVENT-NETWORK-ADDED 0"); }));
}

TEST_F(RealDaemonsTest, HostapdIsAttachedToAndFoundAgainAfterItsDeath) {
    ASSERT_TRUE(startHostapd());
    ASSERT_TRUE(wrapper.connectToSupplicant(SUPPLICANT_SAP));
    EXPECT_EQ(ask("CHAN_SWITCH 1 2412", SUPPLICANT_SAP), "FAIL\n");

    daemon.reset();
    EXPECT_EQ(ask("PING", SUPPLICANT_SAP), "(none)");

    ASSERT_TRUE(startHostapd());
    // ask() found no daemon above, so the test connects again itself, which makes the second
    // attachment counted below.
    ASSERT_TRUE(wrapper.connectToSupplicant(SUPPLICANT_SAP));
    EXPECT_EQ(ask("PING", SUPPLICANT_SAP), "PONG\n");
    EXPECT_EQ(log.count("successfully attach to supplicant."), 2U);
}

TEST_F(RealDaemonsTest, ForkExecRunsHostapdCliAgainstHostapd) {
    ASSERT_TRUE(startHostapd());
    std::filesystem::current_path(root.path());
    std::filesystem::create_directories("vendor/bin");
    std::filesystem::create_symlink("/usr/sbin/hostapd_cli", "vendor/bin/hostapd_cli");
    const std::string command = "hostapd_cli -p " + root.hostapdFolder().string() + " -s " +
                                root.path().string() + " -i wlan0 ping";
    char output[64] = {};
    _VekForkExecOpt options;
    options.out = output;
    options.outLen = sizeof output;
    // Only whole seconds are set, so a fraction is rounded up: 1500 ms would give 2 and not a
    // shorter wait of 1.
    options.timeout.tv_sec = std::chrono::ceil<std::chrono::seconds>(sim::kPatience).count();

    EXPECT_EQ(VekUtils::forkExec(command.c_str(), &options), VEK_FORK_EXEC_OK);
    EXPECT_STREQ(output, "PONG\n");

    // hostapd_cli can still start but finds no daemon, so the failure is that of the child and not
    // of forkExec() itself.
    daemon.reset();
    EXPECT_EQ(VekUtils::forkExec(command.c_str(), &options), VEK_FORK_EXEC_CHILD_FAILED);
}

}  // namespace
