/*
 * Starts each storage test without an active host and, at its end, quits the host still attached
 * before clearing the host slot, the engine's application state and the data folder. It also runs
 * hosts for the tests and hands out the error log in portions.
 */
#include "tests/framework/periphery/storage/StorageFixture.h"

#include "engine/app/Application.h"
#include "framework/periphery/hosting/AppHost.h"

namespace StorageTests {

using namespace Modules::Atrium::Hosting;

void StorageFixture::SetUp() {
    DataFolderFixture::SetUp();
    AppHost::AttachAppHost(nullptr);
}

void StorageFixture::TearDown() {
    // The cast gives null when no host is attached, and the quit is then skipped.
    if (auto host = std::dynamic_pointer_cast<CommonAppHost>(AppHost::Instance())) {
        try {
            host->ProcessAppQuit();
        } catch (...) {
            // a test that made the quit fail has looked at it already
        }
    }
    AppHost::AttachAppHost(nullptr);
    Engine::Application::Reset();
    DataFolderFixture::TearDown();
}

std::shared_ptr<CommonAppHost> StorageFixture::Run(IAppHostBuilder& builder) {
    auto host = std::dynamic_pointer_cast<CommonAppHost>(builder.Build());
    // EXPECT is used because gtest's ASSERT macros work only in functions returning void.
    EXPECT_TRUE(host->RunAsync().IsCompletedSuccessfully());
    return host;
}

std::shared_ptr<CommonAppHost> StorageFixture::RunDefaultHost() { return Run(*AppHost::CreateDefault()); }

std::vector<std::string> StorageFixture::ErrorLines() {
    std::vector<std::string> lines;
    const std::vector<Engine::LogEntry> entries = log().Entries();
    for (std::size_t i = seenLines_; i < entries.size(); ++i)
        if (entries[i].type == Engine::LogType::Error || entries[i].type == Engine::LogType::Exception)
            lines.push_back(entries[i].message);
    // Moves past entries of every type: with 5 entries, 2 of them errors, this call returns 2
    // lines and the next starts at entry 5.
    seenLines_ = entries.size();
    return lines;
}

}  // namespace StorageTests
