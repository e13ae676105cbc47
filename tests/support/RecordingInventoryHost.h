#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/shell/InventoryHost.h"

namespace Testing {

// The inventory's host for tests: records the sounds asked for, and answers the catalogue and
// rules a test gives it (none by default) and no prize picker. Install() makes a new one the
// host; a test removes it again with Code::InventoryHost::Install(nullptr).
class RecordingInventoryHost : public Code::IInventoryHost {
public:
    static std::shared_ptr<RecordingInventoryHost> Install();
    ~RecordingInventoryHost() override;

    void PlaySound(const std::string& soundId) override;
    const Code::ContentManager* Content() const override { return content.get(); }
    Code::GameplayRules* Rules() override { return rules.get(); }
    std::shared_ptr<Code::ContentDelivery> CreateDelivery() override;

    std::shared_ptr<const Code::ContentManager> content;
    std::shared_ptr<Code::GameplayRules> rules;
    std::vector<std::string> sounds;
    int deliveriesMade = 0;
};

}  // namespace Testing
