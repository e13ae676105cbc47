#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/periphery/http/EngineHttpClient.h"
#include "runtime/Task.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LoopbackServer.h"

namespace Testing {

// The engine fixture with a loopback server, a client whose endpoint is that server, and a
// fresh folder for downloads. Sends complete on main-thread passes (the manual clock stands
// still unless a test moves it).
class HttpTestFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Drains the main thread (real time, bounded) until the task has completed.
    template <class T>
    const System::Task<T>& Settle(const System::Task<T>& task) {
        DrainUntil([&] { return task.IsCompleted(); });
        EXPECT_TRUE(task.IsCompleted()) << "the task did not complete in time";
        return task;
    }
    // Settle, then the result (rethrowing what the task ended with).
    template <class T>
    T Await(const System::Task<T>& task) {
        return Settle(task).Result();
    }
    void DrainUntil(const std::function<bool()>& done);

    static std::string ReadFile(const std::filesystem::path& path);
    static void WriteFile(const std::filesystem::path& path, const std::string& text);
    // Waits (real time, bounded) until the folder holds only `expected` (a dropped download's
    // temporary file goes after its request has ended).
    void ExpectOnlyFiles(const std::vector<std::string>& expected);

    LoopbackServer server;
    std::shared_ptr<Http::EngineHttpClient> client;
    std::filesystem::path folder;
};

}  // namespace Testing
