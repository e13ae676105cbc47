#pragma once

#include <filesystem>

#include "tests/support/EngineFixture.h"

namespace Testing {

// The engine fixture with the resource store on the source tree's assets, for tests of the data
// the game ships with; the earlier root comes back at tear-down.
class AuthoredAssetsFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::filesystem::path previous_;
};

}  // namespace Testing
