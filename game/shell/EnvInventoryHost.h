#pragma once

#include "game/shell/InventoryHost.h"

namespace Code {

// The inventory's host while an environment lives: the environment's sound facade (no sound
// before it exists), catalogue and rules, and a new ContentDelivery as the prize picker. Each
// use reads the current environment. Main thread only.
class EnvInventoryHost : public IInventoryHost {
public:
    void PlaySound(const std::string& soundId) override;
    const ContentManager* Content() const override;
    GameplayRules* Rules() override;
    std::shared_ptr<ContentDelivery> CreateDelivery() override;
};

}  // namespace Code
