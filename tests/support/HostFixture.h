#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace AppTests {

// The ground of a test that runs the host: the assets under `assets`, the engine's log kept off
// standard error, and what the host installed (engine, preferences, resources, application
// facts) taken back after the test. Main thread.
class HostFixture : public ::testing::Test {
protected:
    explicit HostFixture(std::filesystem::path assets) : assets_(std::move(assets)) {}
    void SetUp() override;
    void TearDown() override;

    // Each line is found in `out` at or after the previous one.
    static void ExpectInOrder(const std::string& out, const std::vector<std::string>& lines);

private:
    std::filesystem::path assets_;
};

}  // namespace AppTests
