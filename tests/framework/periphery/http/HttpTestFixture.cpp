/*
 * Gives HTTP tests a client tied to a local server, a folder of their own and waits that are
 * bounded in real time. Completions run on the main thread, so a test has to keep draining it; the
 * file check just sleeps between looks at the folder.
 */
#include "tests/framework/periphery/http/HttpTestFixture.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "runtime/MainThread.h"

namespace Testing {
namespace {

// Real time, apart from the engine's manual clock; it is spent in full only when something hangs.
constexpr auto kPatience = std::chrono::seconds(20);

}  // namespace

void HttpTestFixture::SetUp() {
    EngineFixture::SetUp();
    client = std::make_shared<Http::EngineHttpClient>(server.Url("/"));
    // Process id and test name keep tests that run side by side out of each other's folders. A
    // folder left under the same name is emptied first.
    folder = std::filesystem::temp_directory_path() /
             ("creamline-http-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

void HttpTestFixture::TearDown() {
    // The client goes before the engine is torn down, and the folder last.
    client.reset();
    EngineFixture::TearDown();
    std::filesystem::remove_all(folder);
}

// Returns quietly when time runs out, so the caller has to check the condition, as Settle does.
void HttpTestFixture::DrainUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        System::MainThread::Drain();
        if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// A missing file reads as an empty string.
std::string HttpTestFixture::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void HttpTestFixture::WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Only extra names fail. An expected file that is absent passes, so its content needs a check of
// its own.
void HttpTestFixture::ExpectOnlyFiles(const std::vector<std::string>& expected) {
    auto extra = [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            if (std::find(expected.begin(), expected.end(), name) == expected.end()) names.push_back(name);
        }
        return names;
    };
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!extra().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_THAT(extra(), ::testing::IsEmpty());
}

}  // namespace Testing
