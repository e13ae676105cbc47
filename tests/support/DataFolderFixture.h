#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/EngineFixture.h"

namespace EngineTests {
class TempFolder;
}

namespace Testing {

// The engine fixture with a fresh, empty persistent-data folder of its own (and its cache
// folder), removed after the test, so what the test writes there (kit outboxes, saves) starts
// empty and stays out of the working folder. The folders before are given back afterwards.
class DataFolderFixture : public EngineFixture {
public:
    DataFolderFixture();
    ~DataFolderFixture() override;

protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& DataFolder() const;

private:
    std::unique_ptr<EngineTests::TempFolder> folder_;
    std::filesystem::path data_;
    std::string persistentBefore_;
    std::string cacheBefore_;
};

}  // namespace Testing
