/*
 * Swaps the resource root for the length of a test, saving the old one after the base set-up and
 * restoring it before the base tear-down.
 */
#include "tests/game/gameplay/AuthoredAssetsFixture.h"

#include "engine/resources/Resources.h"

namespace Testing {

void AuthoredAssetsFixture::SetUp() {
    EngineFixture::SetUp();
    previous_ = Engine::Resources::Root();
    Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets");
}

void AuthoredAssetsFixture::TearDown() {
    Engine::Resources::SetRoot(previous_);
    EngineFixture::TearDown();
}

}  // namespace Testing
