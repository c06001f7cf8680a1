// Running a tool as a child process, with its output captured and a limit on its silence.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string_view>
#include <vector>

#include "runtime/UniqueFd.h"
#include "runtime/VekMsg.h"
#include "runtime/VekUtils.h"

namespace {

constexpr VekLogModule kLogModule = VEK_MODULE_GENERIC;

constexpr char kSupportedCommand[] = "hostapd_cli";
constexpr char kSupportedProgram[] = "vendor/bin/hostapd_cli";

constexpr size_t kMaxWords = 63;
constexpr size_t kReadChunkSize = 1024;

/// The exit code of a command that could not be started.
constexpr int kExitNotStarted = 255;
/// The status of a child that has no exit code.
constexpr int kNoExitCode = -1;

/// Logs an error when there is no word at all.
std::vector<std::string> splitAtBlanks(std::string_view text) {
    std::vector<std::string> words;
    for (size_t start = text.find_first_not_of(' '); start != std::string_view::npos;) {
        const size_t end = text.find(' ', start);
        words.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(' ', end);
    }
    if (words.empty()) {
        VEK_LOGE("String tokenization returned returned");
    }
    return words;
}

void storeStatus(const _VekForkExecOpt& options, int status) {
    if (options.status != nullptr) {
        *options.status = status;
    }
}

timespec toTimespec(const timeval& time) {
    using namespace std::chrono;
    const microseconds fraction(time.tv_usec);
    return {.tv_sec = time.tv_sec + duration_cast<seconds>(fraction).count(),
            .tv_nsec = nanoseconds(fraction % seconds(1)).count()};
}

struct Pipe {
    bool open(int flags = 0) {
        int ends[2];
        if (VekMsg::warnOnError(pipe2(ends, O_CLOEXEC | flags), "Cannot create pipe")) {
            return false;
        }
        readEnd.reset(ends[0]);
        writeEnd.reset(ends[1]);
        // A daemon may run without standard streams. The child would then overwrite a write end
        // that got one of their numbers.
        if (writeEnd.get() <= STDERR_FILENO) {
            writeEnd.reset(fcntl(writeEnd.get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
        }
        return !VekMsg::warnOnError(writeEnd.get(), "Cannot create pipe");
    }

    UniqueFd readEnd;
    UniqueFd writeEnd;
};

/// A pipe from the child, and the caller's buffer for what comes through it.
class Capture : public Pipe {
public:
    Capture(char* buffer, int length)
        : mEnd(length > 0 ? buffer : nullptr), mRoom(mEnd != nullptr ? length - 1 : 0) {
        append({});
    }

    /// What does not fit is read all the same, or the child would block on a full pipe.
    void readSome() {
        char chunk[kReadChunkSize];
        const ssize_t count = read(readEnd.get(), chunk, sizeof chunk);
        if (count > 0) {
            append({chunk, static_cast<size_t>(count)});
        } else {
            readEnd.reset();
        }
    }

private:
    void append(std::string_view text) {
        if (mEnd != nullptr) {
            const size_t copied = text.copy(mEnd, mRoom);
            mEnd += copied;
            mRoom -= copied;
            *mEnd = '\0';
        }
    }

    char* mEnd;
    size_t mRoom;
};

/// One run of a program, from the fork to the result.
class Child {
public:
    explicit Child(const _VekForkExecOpt& options)
        : mOptions(options), mErr(options.err, options.errLen), mOut(options.out, options.outLen) {}

    /// `words` starts with the program.
    bool start(std::vector<std::string> words);
    VekForkExecResult follow();

    pid_t pid() const { return mPid; }

private:
    [[noreturn]] void execute(char* const* arguments) const;
    int readOutput();
    bool givesUpAfterSilence() const;
    void killAndReap() const;
    VekForkExecResult finish() const;

    const _VekForkExecOpt& mOptions;
    Capture mErr;
    Capture mOut;
    /// Carries the errno of a failed exec to the parent, which logs it.
    Pipe mExecError;
    pid_t mPid = 0;
};

bool Child::start(std::vector<std::string> words) {
    std::vector<char*> arguments(words.size() + 1, nullptr);
    std::transform(words.begin(), words.end(), arguments.begin(),
                   [](std::string& word) { return word.data(); });
    if (!mErr.open() || !mOut.open() || !mExecError.open(O_NONBLOCK)) {
        return false;
    }
    mPid = fork();
    if (mPid == 0) {
        execute(arguments.data());
    }
    if (VekMsg::warnOnError(mPid, "Cannot fork")) {
        return false;
    }
    mErr.writeEnd.reset();
    mOut.writeEnd.reset();
    mExecError.writeEnd.reset();
    return true;
}

// Any lock may have been held by another thread at the fork, and would now be held for ever. So
// nothing here logs or allocates; execvp too works on the stack alone.
void Child::execute(char* const* arguments) const {
    const bool allToOut = mOptions.stderrToOut != 0;
    const bool allToErr = mOptions.stdoutToErr != 0 && !allToOut;
    dup2((allToErr ? mErr : mOut).writeEnd.get(), STDOUT_FILENO);
    dup2((allToOut ? mOut : mErr).writeEnd.get(), STDERR_FILENO);
    execvp(arguments[0], arguments);

    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(mExecError.writeEnd.get(), &error, sizeof error);
    _exit(kExitNotStarted);
}

VekForkExecResult Child::follow() {
    while (mErr.readEnd.isOpen() || mOut.readEnd.isOpen()) {
        const int ready = readOutput();
        if (ready == 0 && givesUpAfterSilence()) {
            return VEK_FORK_EXEC_TIMED_OUT;
        }
        if (ready < 0) {
            VEK_LOGD("[cpid:%d] Failed to select() -> %d:%s", mPid, errno, strerror(errno));
            if (errno != EINTR) {
                return VEK_FORK_EXEC_NO_RESOURCE;
            }
            VEK_LOGD("select() was interrupted, continuing");
        }
    }
    return finish();
}

/// Waits for output once and reads it. Returns how many pipes were ready, or -1 with errno set.
int Child::readOutput() {
    // A pipe that is closed has a negative descriptor, which the wait ignores.
    pollfd watched[] = {{.fd = mErr.readEnd.get(), .events = POLLIN, .revents = 0},
                        {.fd = mOut.readEnd.get(), .events = POLLIN, .revents = 0}};
    const timespec timeout = toTimespec(mOptions.timeout);
    const int ready = ppoll(watched, std::size(watched), &timeout, nullptr);
    const auto& [err, out] = watched;
    if (ready > 0 && err.revents != 0) {
        mErr.readSome();
    }
    if (ready > 0 && out.revents != 0) {
        mOut.readSome();
    }
    return ready;
}

bool Child::givesUpAfterSilence() const {
    VEK_LOGE("[cpid:%d] Process hung for more than %lu.%06lu seconds", mPid,
             static_cast<unsigned long>(mOptions.timeout.tv_sec),
             static_cast<unsigned long>(mOptions.timeout.tv_usec));
    switch (mOptions.timeoutAction) {
        case VEK_FORK_EXEC_KILL:
            killAndReap();
            return true;
        case VEK_FORK_EXEC_STOP_WAITING:
            return true;
        case VEK_FORK_EXEC_KEEP_WAITING:
            VEK_LOGE("[cpid:%d] timeout elapsed; continuing to wait", mPid);
            return false;
        default:
            VEK_LOGE("[cpid:%d] unkown timeout_action %d", mPid, mOptions.timeoutAction);
            return false;
    }
}

void Child::killAndReap() const {
    if (kill(mPid, SIGKILL) != 0) {
        VEK_LOGE("[cpid:%d] vek fork exec tried kill(); failed with error %d - %s", mPid, errno,
                 strerror(errno));
        return;
    }
    VEK_LOGE("[cpid:%d] vek fork exec kill()ed pid %d with SIGKILL", mPid, mPid);
    TEMP_FAILURE_RETRY(waitpid(mPid, nullptr, 0));
}

VekForkExecResult Child::finish() const {
    int status = 0;
    const auto reaped = static_cast<pid_t>(TEMP_FAILURE_RETRY(waitpid(mPid, &status, 0)));
    if (int error = 0; read(mExecError.readEnd.get(), &error, sizeof error) > 0) {
        VEK_LOGE(" exec() failed: %d:%s", error, strerror(error));
    }
    if (reaped != mPid || !WIFEXITED(status)) {
        VEK_LOGD("[cpid:%d] wait_pid = %d", mPid, reaped);
        storeStatus(mOptions, kNoExitCode);
        return VEK_FORK_EXEC_CHILD_CRASHED;
    }
    const int exitCode = WEXITSTATUS(status);
    VEK_LOGD("[cpid:%d] Process exited normally with rc=%d", mPid, exitCode);
    storeStatus(mOptions, exitCode);
    return exitCode == 0 ? VEK_FORK_EXEC_OK : VEK_FORK_EXEC_CHILD_FAILED;
}

}  // namespace

int VekUtils::forkExec(const char* command, const _VekForkExecOpt* options) {
    if (command == nullptr) {
        VEK_LOGE("forkExec called with null command");
        return VEK_FORK_EXEC_BAD_ARGUMENT;
    }
    const std::vector<std::string> words = splitAtBlanks(command);
    if (words.empty()) {
        return VEK_FORK_EXEC_BAD_ARGUMENT;
    }
    if (words.front() != kSupportedCommand) {
        VEK_LOGE("Unsupport command [%s]", words.front().c_str());
        return VEK_FORK_EXEC_UNSUPPORTED;
    }
    return forkExecInternal(command, options, kSupportedProgram);
}

int VekUtils::forkExecInternal(const char* command, const _VekForkExecOpt* options,
                               const char* program) {
    if (command == nullptr || program == nullptr) {
        VEK_LOGE("forkExecInternal called with null command");
        return VEK_FORK_EXEC_BAD_ARGUMENT;
    }
    const _VekForkExecOpt chosen = options != nullptr ? *options : _VekForkExecOpt();
    VEK_LOGD("Executing command \"%s from %s \"\n", command, program);

    std::vector<std::string> words = splitAtBlanks(command);
    if (words.empty()) {
        return VEK_FORK_EXEC_BAD_ARGUMENT;
    }
    // This empties the buffers, also for a command that turns out to be too long.
    Child child(chosen);
    if (words.size() > kMaxWords) {
        VEK_LOGE("Error: Command is too long");
        storeStatus(chosen, kExitNotStarted);
        return VEK_FORK_EXEC_CHILD_FAILED;
    }
    words.front() = program;
    if (!child.start(std::move(words))) {
        return VEK_FORK_EXEC_NO_RESOURCE;
    }
    VEK_LOGD("[cpid:%d] Spawned child PID(%d) command:\"%s\"", child.pid(), child.pid(), command);
    return child.follow();
}
