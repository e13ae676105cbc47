#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/periphery/hosting/CommonAppHost.h"
#include "framework/periphery/hosting/IAppHostBuilder.h"
#include "tests/support/DataFolderFixture.h"

namespace StorageTests {

// A fresh data folder and no active application host; afterwards the host that ran is quit
// and the engine's application facts are back to their defaults.
class StorageFixture : public Testing::DataFolderFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the builder's host and runs it to its launch (a failed run fails the test).
    std::shared_ptr<Modules::Atrium::Hosting::CommonAppHost> Run(Modules::Atrium::Hosting::IAppHostBuilder& builder);
    // AppHost::CreateDefault, run.
    std::shared_ptr<Modules::Atrium::Hosting::CommonAppHost> RunDefaultHost();

    std::filesystem::path Roaming() const { return DataFolder() / "Roaming"; }
    // The log lines (errors and exceptions) written since the last call.
    std::vector<std::string> ErrorLines();

private:
    std::size_t seenLines_ = 0;
};

}  // namespace StorageTests
