/*
 * Sets the engine's global state before a test and takes it back afterwards, so one test's host
 * does not leak into the next.
 */
#include "tests/support/HostFixture.h"

#include "app/Host.h"
#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/Player.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"

namespace AppTests {

void HostFixture::SetUp() {
    Engine::Debug::SetEchoToStderr(false);
    Engine::Resources::SetRoot(assets_);
}

void HostFixture::TearDown() {
    Engine::Player::Reset();
    Engine::Prefs::Install(nullptr);
    Engine::Resources::Reset();
    Engine::Application::Reset();
    Engine::Debug::SetEchoToStderr(true);
}

// The search resumes at the start of the last match, not after it, so two equal lines are both
// satisfied by one occurrence. A failed ASSERT leaves only this helper; the calling test goes on.
void HostFixture::ExpectInOrder(const std::string& out, const std::vector<std::string>& lines) {
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << out;
        at = found;
    }
}

}  // namespace AppTests
