/*
 * Runs VekUtils::forkExec and forkExecInternal against real child processes. Most tests write a
 * shell script as vendor/bin/hostapd_cli in a temporary working directory, start it through run()
 * and compare the result code with the status and the two buffers that the options point to. A
 * script that has to stay silent polls for a file, and the test creates that file when the child
 * may end. Descriptors are counted before the test body and again in TearDown, so a test has to
 * give back what it opens, closes or starts.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <future>

#include "runtime/UniqueFd.h"
#include "runtime/VekUtils.h"
#include "sim/device/TempFolder.h"
#include "sim/device/Waiting.h"
#include "support/LogRecorder.h"
#include "support/Resources.h"

namespace {

namespace fs = std::filesystem;

// 20,000 microseconds are the 0.020000 seconds that the timeout test looks for in the log.
constexpr timeval kShortSilence = {.tv_sec = 0, .tv_usec = 20'000};

/// The children are shell scripts in a folder that is the working directory for the test.
/// Every test also shows that no descriptor and no child is left behind.
class ForkExecTest : public testing::Test {
protected:
    void SetUp() override {
        fs::current_path(folder.path());
        fs::create_directories("vendor/bin");
    }

    // With WNOHANG, waitpid() returns 0 for a child that still runs and its pid for one that has
    // ended but was not reaped. Only -1 means that there is no child at all.
    void TearDown() override {
        fs::current_path(home);
        EXPECT_EQ(openDescriptorCount(), descriptors);
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child was left behind";
    }

    // The temporary stream is destroyed at the end of its statement, so the script is written and
    // closed before anything runs it. The path is relative and relies on the directory change in
    // SetUp().
    static void installTool(const std::string& script) {
        std::ofstream("vendor/bin/hostapd_cli") << "#!/bin/sh\n" << script << "\n";
        fs::permissions("vendor/bin/hostapd_cli", fs::perms::owner_all);
    }

    int run(const std::string& command = "hostapd_cli") {
        return VekUtils::forkExec(command.c_str(), &options);
    }

    /// A tool that says nothing until release() is called.
    static void installWaitingTool() {
        // Exit code 7 differs from the initial 99 and from the 255 of a failed start, so finding
        // it in the status proves that the script reached its own end.
        installTool("until [ -e released ]; do sleep 0.01; done; exit 7");
    }

    static void release() { std::ofstream("released").close(); }

    // Initialized while the fixture is constructed, thus before SetUp() changes the directory.
    const fs::path home = fs::current_path();
    sim::TempFolder folder;
    LogRecorder log;
    // Members are initialized in the order of their declaration. Standing after folder and log,
    // this count already includes whatever descriptors those two hold.
    const long descriptors = openDescriptorCount();

    // 99 and "stale" are markers: a test that still finds them knows that the call did not write
    // there.
    int status = 99;
    char out[64] = "stale";
    char err[64] = "stale";
    // The pointers lead into this fixture, so a test can change one field, call run() again and
    // read the new results from the members.
    _VekForkExecOpt options = {.status = &status,
                               .out = out,
                               .outLen = sizeof out,
                               .err = err,
                               .errLen = sizeof err,
                               .timeout = {.tv_sec = 30, .tv_usec = 0}};
};

TEST_F(ForkExecTest, RunsTheToolWithTheWordsOfTheCommandAndNoShellBetween) {
    // The shell's printf repeats its format for each argument, which puts every word in brackets
    // of its own. A shell in between would have split the command at the semicolon and expanded
    // $HOME.
    installTool(R"(printf '[%s]' "$0" "$@")");
    EXPECT_EQ(run("  hostapd_cli   status ;ls $HOME "), VEK_FORK_EXEC_OK);
    EXPECT_STREQ(out, "[vendor/bin/hostapd_cli][status][;ls][$HOME]");
    EXPECT_STREQ(err, "");
    EXPECT_EQ(status, 0);
}

TEST_F(ForkExecTest, RefusesEveryOtherCommand) {
    // The file named ran would show that a refused command was started after all.
    installTool("touch ran");
    EXPECT_EQ(VekUtils::forkExec(nullptr, nullptr), VEK_FORK_EXEC_BAD_ARGUMENT);
    EXPECT_EQ(VekUtils::forkExecInternal(nullptr, nullptr, "true"), VEK_FORK_EXEC_BAD_ARGUMENT);
    EXPECT_EQ(VekUtils::forkExecInternal(" ", nullptr, "true"), VEK_FORK_EXEC_BAD_ARGUMENT);
    EXPECT_EQ(run(""), VEK_FORK_EXEC_BAD_ARGUMENT);
    EXPECT_EQ(run("   "), VEK_FORK_EXEC_BAD_ARGUMENT);
    // The tool's name has to be the whole first word: neither a later word nor a longer name that
    // begins with it will do.
    EXPECT_EQ(run("ls hostapd_cli"), VEK_FORK_EXEC_UNSUPPORTED);
    EXPECT_EQ(run("hostapd_cli2"), VEK_FORK_EXEC_UNSUPPORTED);
    EXPECT_FALSE(fs::exists("ran"));
}

TEST_F(ForkExecTest, TellsAnExitCodeFromADeathBySignal) {
    installTool("exit 3");
    EXPECT_EQ(run(), VEK_FORK_EXEC_CHILD_FAILED);
    EXPECT_EQ(status, 3);

    // $$ is the script's own pid, so it kills itself. There is no exit code then, and the status
    // becomes -1.
    installTool("kill -KILL $$");
    EXPECT_EQ(run(), VEK_FORK_EXEC_CHILD_CRASHED);
    EXPECT_EQ(status, -1);
}

TEST_F(ForkExecTest, RedirectsTheTwoStreamsAsAsked) {
    // With both flags set, the last row expects everything in out, just as with stderrToOut alone.
    const struct {
        int stdoutToErr;
        int stderrToOut;
        const char* out;
        const char* err;
    } cases[] = {{0, 0, "O", "E"}, {1, 0, "", "OE"}, {0, 1, "OE", ""}, {1, 1, "OE", ""}};
    installTool("printf O; printf E >&2");
    for (const auto& row : cases) {
        options.stdoutToErr = row.stdoutToErr;
        options.stderrToOut = row.stderrToOut;
        EXPECT_EQ(run(), VEK_FORK_EXEC_OK);
        EXPECT_STREQ(out, row.out);
        EXPECT_STREQ(err, row.err);
    }
}

TEST_F(ForkExecTest, DropsTheOutputThatDoesNotFitWithoutBlockingTheChild) {
    // Each seq prints 588,895 bytes, far more than a pipe holds by default. The child fills stderr
    // first, so it would hang if the parent stopped reading at a full buffer or waited for stdout
    // alone.
    installTool("seq 100000 >&2; seq 100000");
    // Guards the first byte behind the 10 that the options announce. The expected text has nine
    // characters, and the terminating null takes the tenth.
    out[10] = '!';
    options.outLen = 10;
    options.errLen = 0;
    EXPECT_EQ(run(), VEK_FORK_EXEC_OK);
    EXPECT_STREQ(out, "1\n2\n3\n4\n5");
    EXPECT_EQ(out[10], '!');
    EXPECT_STREQ(err, "stale");

    // Without options there is no buffer at all, yet the output still has to be drained for the
    // child to finish.
    EXPECT_EQ(VekUtils::forkExecInternal("count 100000", nullptr, "seq"), VEK_FORK_EXEC_OK);
}

TEST_F(ForkExecTest, TheParentLogsWhyACommandDidNotStart) {
    // No tool is installed at this point, so exec fails in the child with error 2, and the parent
    // sees exit code 255.
    EXPECT_EQ(run(), VEK_FORK_EXEC_CHILD_FAILED);
    EXPECT_EQ(status, 255);
    EXPECT_TRUE(log.contains(" exec() failed: 2:No such file or directory"));

    installTool("printf $#");
    std::string command = "hostapd_cli";
    // The loop adds 62 words to the name, 63 in total. $# leaves out the name and prints 62; a
    // 64th word is too many.
    for (int words = 1; words < 63; ++words) {
        command += " x";
    }
    EXPECT_EQ(run(command), VEK_FORK_EXEC_OK);
    EXPECT_STREQ(out, "62");

    EXPECT_EQ(run(command + " x"), VEK_FORK_EXEC_CHILD_FAILED);
    EXPECT_EQ(status, 255);
    EXPECT_TRUE(log.contains("Error: Command is too long"));
}

TEST_F(ForkExecTest, KillsAndReapsAChildThatStaysSilent) {
    // exec replaces the shell with sleep, so the kill hits the sleeping process itself and leaves
    // no grandchild behind.
    installTool("exec sleep 600");
    options.timeout = kShortSilence;
    EXPECT_EQ(run(), VEK_FORK_EXEC_TIMED_OUT);
    EXPECT_TRUE(log.contains("Process hung for more than 0.020000 seconds"));
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

TEST_F(ForkExecTest, CanLeaveASilentChildRunning) {
    installWaitingTool();
    options.timeout = kShortSilence;
    options.timeoutAction = VEK_FORK_EXEC_STOP_WAITING;
    EXPECT_EQ(run(), VEK_FORK_EXEC_TIMED_OUT);

    release();
    // The child outlives the call and still belongs to this process, so the test has to reap it
    // before TearDown() looks for children. Code 7 shows that it was not killed.
    int ending = 0;
    ASSERT_GT(wait(&ending), 0);
    EXPECT_EQ(WEXITSTATUS(ending), 7);
}

TEST_F(ForkExecTest, CanOutwaitASilentChild) {
    const std::pair<int, const char*> cases[] = {
        {VEK_FORK_EXEC_KEEP_WAITING, "timeout elapsed; continuing to wait"},
        {9, "unkown timeout_action 9"}};
    installWaitingTool();
    options.timeout = kShortSilence;
    for (const auto& [action, line] : cases) {
        // The file from the previous round would let the new child exit at once, before the
        // timeout.
        fs::remove("released");
        options.timeoutAction = action;
        // run() blocks until the child ends, so it needs a thread of its own while this one
        // watches the log and releases the child.
        auto result = std::async(std::launch::async, [this] { return run(); });
        EXPECT_TRUE(log.waitFor(line, 2));
        release();
        EXPECT_EQ(result.get(), VEK_FORK_EXEC_CHILD_FAILED);
        EXPECT_EQ(status, 7);
    }
}

TEST_F(ForkExecTest, ASignalDoesNotEndTheWait) {
    installWaitingTool();
    struct sigaction action = {};
    // The default action of SIGUSR1 would end the test process; an empty handler merely interrupts
    // the system call.
    action.sa_handler = [](int) {};
    sigaction(SIGUSR1, &action, nullptr);

    int result = -1;
    std::thread caller([&] { result = run(); });
    EXPECT_TRUE(log.waitFor("Spawned child"));
    // A signal that arrives before the thread has entered select() interrupts nothing, so it is
    // sent again until the log shows a hit.
    EXPECT_TRUE(sim::waitUntil([&] {
        pthread_kill(caller.native_handle(), SIGUSR1);
        return log.contains("select() was interrupted, continuing");
    }));
    release();
    caller.join();
    EXPECT_EQ(result, VEK_FORK_EXEC_CHILD_FAILED);
    EXPECT_EQ(status, 7);
}

TEST_F(ForkExecTest, WorksWithDescriptorsBeyondTheReachOfSelect) {
    // An fd_set covers the numbers below FD_SETSIZE, usually 1024. The limit then becomes 3072,
    // which leaves room above the 2048 descriptors that the ballast occupies.
    constexpr int kFirstFree = 2 * FD_SETSIZE;
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = kFirstFree + FD_SETSIZE;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        GTEST_SKIP() << "this process may not open that many descriptors";
    }
    std::vector<UniqueFd> ballast;
    // open() returns the lowest free number. Once it returns kFirstFree or more, every lower
    // number is taken, and the pipes of run() must lie above it.
    do {
        ballast.emplace_back(open("/dev/null", O_RDONLY | O_CLOEXEC));
        ASSERT_TRUE(ballast.back().isOpen());
    } while (ballast.back().get() < kFirstFree);

    installTool("printf high");
    EXPECT_EQ(run(), VEK_FORK_EXEC_OK);
    EXPECT_STREQ(out, "high");
}

TEST_F(ForkExecTest, WorksInADaemonThatHasClosedItsStandardStreams) {
    installTool("printf O; printf E >&2");
    std::vector<UniqueFd> streams;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // The copies start at 3, clear of the numbers being closed, and are close-on-exec so that
        // the tool does not inherit them. The pipes of run() can now receive 0, 1 and 2, the very
        // numbers that the child redirects.
        streams.emplace_back(fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
        close(fd);
    }
    const int result = run();
    // The streams come back before the expectations, so that a failure message has somewhere to
    // go.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        dup2(streams[fd].get(), fd);
    }
    EXPECT_EQ(result, VEK_FORK_EXEC_OK);
    EXPECT_STREQ(out, "O");
    EXPECT_STREQ(err, "E");
}

/// Makes every fork of the calling thread fail, whoever the user is.
bool forbidForking() {
    // Loads the system call number and compares it with SYS_clone. A match goes on to the EAGAIN
    // result, the error of a fork without resources; any other number skips one step and is
    // allowed.
    sock_filter steps[] = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                           BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone, 0, 1),
                           BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EAGAIN),
                           BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW)};
    const sock_fprog filter = {std::size(steps), steps};
    // An unprivileged thread may install a filter only after giving up new privileges. The filter
    // cannot be removed again, so this belongs in a thread that is about to end.
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

TEST_F(ForkExecTest, ClosesItsPipesWhenTheForkFails) {
    // Stays empty if the filter could not be installed, which tells a skipped test from a failed
    // one.
    std::optional<int> result;
    std::thread([&] {
        if (forbidForking()) {
            result = run();
        }
    }).join();
    if (!result) {
        GTEST_SKIP() << "there are no system call filters here, as under an emulator";
    }
    EXPECT_EQ(result, VEK_FORK_EXEC_NO_RESOURCE);
    EXPECT_EQ(openDescriptorCount(), descriptors);
}

}  // namespace
