/*
 * Checks that Engine::Debug hands each log entry to its listeners, seen through LogCapture, which
 * records only while it exists. The stderr echo is process-wide, so both tests turn it off and
 * then on again.
 */
#include "engine/Debug.h"

#include <gtest/gtest.h>

#include <thread>

#include "runtime/Exceptions.h"

namespace {

using namespace Engine;

TEST(DebugTest, CaptureSeesEveryKindAndStopsWhenGone) {
    Debug::SetEchoToStderr(false);
    {
        LogCapture capture;
        Debug::Log("hello");
        Debug::LogWarning("careful");
        Debug::LogError("broken asset 'GlobalConfig'");
        Debug::LogException(std::make_exception_ptr(System::InvalidOperationException("bad state")));
        EXPECT_EQ(capture.Count(LogType::Log), 1u);
        EXPECT_TRUE(capture.Contains(LogType::Warning, "careful"));
        EXPECT_TRUE(capture.ContainsError("GlobalConfig"));
        // An exception is logged as its type name, a colon and its message.
        EXPECT_TRUE(capture.Contains(LogType::Exception, "System.InvalidOperationException: bad state"));
    }
    LogCapture later;
    EXPECT_TRUE(later.Entries().empty());
    Debug::SetEchoToStderr(true);
}

TEST(DebugTest, ThrowingListenerDoesNotSilenceOthersAndThreadsMayLog) {
    Debug::SetEchoToStderr(false);
    // Throws on each logged entry. If that escaped Debug::Log inside a thread, std::terminate
    // would end the whole test program.
    int id = Debug::AddListener([](const LogEntry&) { throw std::runtime_error("listener"); });
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) Debug::Log("x");
        });
    // Counting waits for the joins; 4 threads with 100 entries each have to give 400, with none
    // lost to a race.
    for (auto& t : threads) t.join();
    Debug::RemoveListener(id);
    EXPECT_EQ(capture.Count(LogType::Log), 400u);
    Debug::SetEchoToStderr(true);
}

}  // namespace
