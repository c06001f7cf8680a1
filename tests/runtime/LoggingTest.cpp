/*
 * Follows log messages from the macros and logger classes to the diagnostic sink and the Android
 * log. LogRecorder gives the lines back: number, mask and text for the sink; priority, tag and
 * text for Android. Some tests swap static state such as the current logger, the Android log
 * function or the sink's reader, so the order of the steps within a test matters. The last test
 * covers LocalLogBuffer, which stores lines until they are dumped.
 */
#include <gmock/gmock.h>

#include <cerrno>

#include "android/Log.h"
#include "diag/StandIn.h"
#include "runtime/LocalLogBuffer.h"
#include "runtime/VekMsg.h"
#include "support/LogRecorder.h"

// The sanitizers' allocators report each allocation here. Weak, since the other builds lack them.
extern "C" [[gnu::weak]] int __sanitizer_install_malloc_and_free_hooks(
    void (*onMalloc)(const volatile void*, size_t), void (*onFree)(const volatile void*));

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

constexpr VekLogModule kLogModule = VEK_MODULE_COM;

TEST(LoggingTest, EveryLevelReachesTheDiagnosticSinkWithItsMask) {
    const LogRecorder log;
    VEK_LOGV("v%d", 0);
    VEK_LOGD("d");
    VEK_LOGI("i");
    VEK_LOGW("w");
    // 600 characters are cut to 511.
    VEK_LOGE("%s", std::string(600, 'e').c_str());
    // The %s arrives inside an argument and has to come out as plain text, not be formatted a
    // second time.
    VEK_DEBUG_LOG(VEK_LOG_INFO, VEK_MODULE_UNDEFINED, "%s", "100%s");

    // Verbose and debug share mask 1; info, warning and error have 2, 4 and 8.
    EXPECT_THAT(log.diagLines(), ElementsAre(FieldsAre(10355, 1, "v0"), FieldsAre(10355, 1, "d"),
                                             FieldsAre(10355, 2, "i"), FieldsAre(10355, 4, "w"),
                                             FieldsAre(10355, 8, std::string(511, 'e')),
                                             FieldsAre(10350, 2, "|UNDEFINED| 100%s")));
}

TEST(LoggingTest, TheBaseLoggerKeepsOnlyReleaseMessages) {
    const LogRecorder log;
    // Static, so that the global pointer set below still leads to a living object after the test.
    static VekLog base;
    VekMsg::vek_log_class_ptr = &base;
    VEK_LOGI("dropped");
    VEK_RELEASE_LOGD("kept");
    EXPECT_THAT(log.diagLines(), ElementsAre(FieldsAre(10355, 1, "kept")));
}

TEST(LoggingTest, TheAndroidLoggerNamesTheModuleOnceTheHostHasGivenItsFunction) {
    const LogRecorder log;
    VekLogAdb logger;
    // The log function must still be unset here, for this call shows that a message without it is
    // dropped.
    logger.printLog(VEK_LOG_ERROR, 10352, "", 0, "too early");
    EXPECT_THAT(log.androidLines(), IsEmpty());

    VekLog::_libveklog_log_handle = __android_log_print;
    // From here on lines arrive. The number 10350 adds no prefix, while 10380 is printed as
    // UNDEFINED.
    logger.printLog(VEK_LOG_VERBOSE, 10350, "", 0, "a");
    logger.printLog(VEK_LOG_DEBUG, 10352, "", 0, "b");
    logger.printReleaseLog(VEK_LOG_WARNING, 10379, "", 0, "c");
    logger.printReleaseLog(VEK_LOG_ERROR, 10380, "", 0, "d%d", 4);
    EXPECT_THAT(
        log.androidLines(),
        ElementsAre(FieldsAre(2, "MIRVA", "a"), FieldsAre(3, "MIRVA", "|CORE| b"),
                    FieldsAre(5, "MIRVA", "|LO| c"), FieldsAre(6, "MIRVA", "|UNDEFINED| d4")));
}

TEST(LoggingTest, ALogCallAllocatesNothing) {
    // A weak symbol that no library defines has a null address.
    if (__sanitizer_install_malloc_and_free_hooks == nullptr) {
        GTEST_SKIP() << "only the sanitizer builds can count allocations";
    }
    // Static, because the hooks are plain function pointers and their lambdas cannot capture
    // anything.
    static int allocations = 0;
    static int lines = 0;
    // The reader merely counts, since storing the lines would allocate.
    standin::setDiagReader([](const DiagDescriptor&, const char*) { ++lines; });
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { ++allocations; },
                                              [](const volatile void*) {});
    // Too long to fit inside the string object, so building it must allocate, which proves that
    // the hook works.
    const std::string longText(600, 'x');
    const int before = allocations;

    VEK_LOGV("%d %s %p", 1, longText.c_str(), static_cast<void*>(&lines));
    VEK_RELEASE_LOG(VEK_LOG_ERROR, VEK_MODULE_UNDEFINED, "with a prefix: %s", longText.c_str());

    // Read before the expectations, which may allocate themselves.
    const int after = allocations;
    EXPECT_GT(before, 0) << "the hook did not see the string being built";
    EXPECT_EQ(after, before);
    EXPECT_EQ(lines, 2);
}

TEST(LoggingTest, OnlyAFailedSystemCallIsReportedAndErrnoSurvivesTheReport) {
    const LogRecorder log;
    errno = EBADF;
    EXPECT_FALSE(VekMsg::warnOnError(0, "fine"));
    VekMsg::abortOnError(0, "fine");
    EXPECT_TRUE(VekMsg::warnOnError(-1, "reading"));
    EXPECT_THAT(log.diagLines(),
                ElementsAre(FieldsAre(10359, 8, "Error: reading"),
                            FieldsAre(10359, 8, "    Bad file descriptor (Errno 9)")));

    // This reader overwrites errno during the log call, so the caller's EBADF survives only if
    // logging restores it.
    standin::setDiagReader([](const DiagDescriptor&, const char*) { errno = EIO; });
    errno = EBADF;
    VEK_LOGE("the sink has trouble of its own");
    EXPECT_EQ(errno, EBADF);

    // The statement runs in a child process, so the abort does not end the test run.
    EXPECT_EXIT(VekMsg::abortOnError(-1, "fatal"), testing::KilledBySignal(SIGABRT), "");
}

TEST(LocalLogBufferTest, KeepsOneLineMoreThanItsLimitAndPrintsThemOldestFirst) {
    const LogRecorder log;
    // With a limit of 2, three lines stay: of a, b, c and d, the first is dropped.
    LocalLogBuffer buffer("VEK", 2);
    for (const char* line : {"a", "b", "c"}) {
        buffer.addLog(line);
    }
    buffer.addLogWithTimestamp("d");

    // The timestamp follows four spaces and ends in milliseconds, as in 2001-02-03 04:05:06.789.
    EXPECT_THAT(
        buffer.getLogs(),
        ElementsAre("b", "c", MatchesRegex("    [0-9]{4}(-[0-9]{2}){2} [0-9:]{8}\\.[0-9]{3} d")));
    buffer.toLogcat();
    ASSERT_EQ(log.androidLines().size(), 3u);
    EXPECT_THAT(log.androidLines().front(), FieldsAre(3, "LocalLogBuffer/dump", "VEK: b"));
}

}  // namespace
