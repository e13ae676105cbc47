/*
 * Creates and installs a recording inventory host, sharing ownership with the test that asked for
 * it, and logs sounds and delivery requests in plain public fields.
 */
#include "tests/support/RecordingInventoryHost.h"

#include "game/gameplay/GameplayRules.h"
#include "game/shell/ContentManager.h"

namespace Testing {

std::shared_ptr<RecordingInventoryHost> RecordingInventoryHost::Install() {
    auto host = std::make_shared<RecordingInventoryHost>();
    Code::InventoryHost::Install(host);
    return host;
}

RecordingInventoryHost::~RecordingInventoryHost() = default;

void RecordingInventoryHost::PlaySound(const std::string& soundId) {
    sounds.push_back(soundId);
}

std::shared_ptr<Code::ContentDelivery> RecordingInventoryHost::CreateDelivery() {
    ++deliveriesMade;
    // Callers get no delivery object; the counter alone shows that one was requested.
    return nullptr;
}

}  // namespace Testing
