#pragma once

#include <sys/time.h>

#include <atomic>
#include <string>

#include "runtime/VekTypes.h"

/// What to do with a child that stays silent for longer than its time-out.
enum VekForkExecTimeoutAction : int {
    VEK_FORK_EXEC_KILL = 0,
    VEK_FORK_EXEC_STOP_WAITING = 1,  ///< It runs on, and is left for the host to reap.
    VEK_FORK_EXEC_KEEP_WAITING = 2,
};

enum VekForkExecResult : int {
    VEK_FORK_EXEC_OK = 0,
    VEK_FORK_EXEC_BAD_ARGUMENT = 1,
    VEK_FORK_EXEC_NO_RESOURCE = 2,
    VEK_FORK_EXEC_TIMED_OUT = 3,
    VEK_FORK_EXEC_CHILD_FAILED = 4,
    VEK_FORK_EXEC_CHILD_CRASHED = 5,
    VEK_FORK_EXEC_UNSUPPORTED = 6,
};

struct _VekForkExecOpt {
    /// Receives the exit code, or -1 when the child did not end normally.
    int* status = nullptr;
    /// Receive as much of the child's output as fits, terminated.
    char* out = nullptr;
    int outLen = 0;
    char* err = nullptr;
    int errLen = 0;
    int stdoutToErr = 0;
    /// Wins over stdoutToErr.
    int stderrToOut = 0;
    /// The longest silence of the child, not its total run time.
    timeval timeout = {.tv_sec = 2, .tv_usec = 0};
    int timeoutAction = VEK_FORK_EXEC_KILL;
};

/// Printable names and small platform functions. Any thread.
class VekUtils {
public:
    /// A host may call this before it asks for names. The tables are constants, complete from the
    /// moment the library is loaded, so there is nothing left for it to do.
    static void init() {}

    /// The name of a value, or the empty string when it has none.
    static const char* getVekCmdStr(CommandId value);
    static const char* getVekMsgStr(MessageId value);
    static const char* getVekNwStateStr(vek_network_state_enum_type value);
    static const char* getVekRatStr(vek_rat_type value);
    static const char* getVekRatSubTypeStr(vek_rat_subtype value);
    static const char* getVekRetTypeStr(VekRetType value);

    /// The family of the board's WLAN chipset. Once known, it is never looked up again.
    static chipsetType_t getWlanChipsetType();

    /// The program name of a process, without its arguments. `name` changes only on success.
    static bool GetAppName(int pid, std::string& name);

    static std::string getWifiIfaceDefName();

    /// The value at `bytes` in host byte order, at any alignment; 0 for a null pointer.
    static uint16_t getUint16(const void* bytes);
    static uint32_t getUint32(const void* bytes);

    /// Runs a hostapd_cli command and blocks until it ends or times out. `options` may be null.
    /// Returns a VekForkExecResult.
    static int forkExec(const char* command, const _VekForkExecOpt* options);

    /// The same for any command, with `program` in place of its first word.
    static int forkExecInternal(const char* command, const _VekForkExecOpt* options,
                                const char* program);

private:
    static std::atomic<chipsetType_t> chipsetType;
};
