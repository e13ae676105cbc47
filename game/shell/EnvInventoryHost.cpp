/*
 * Serves the inventory by looking up the current environment on each call, so no pointer is held
 * here across a soft restart; without an environment it plays nothing and answers null.
 */
#include "game/shell/EnvInventoryHost.h"

#include "game/metagame/ContentDelivery.h"
#include "game/shell/Env.h"
#include "game/shell/SoundHelper.h"

namespace Code {

void EnvInventoryHost::PlaySound(const std::string& soundId) {
    Env* env = Env::Instance();
    if (env != nullptr && env->Sound) env->Sound->PlaySound(soundId, false);
}

// Lends the environment's object without sharing its ownership.
const ContentManager* EnvInventoryHost::Content() const {
    Env* env = Env::Instance();
    return env != nullptr ? env->Content.get() : nullptr;
}

GameplayRules* EnvInventoryHost::Rules() {
    Env* env = Env::Instance();
    return env != nullptr ? env->Rules.get() : nullptr;
}

std::shared_ptr<ContentDelivery> EnvInventoryHost::CreateDelivery() {
    return std::make_shared<ContentDelivery>();
}

}  // namespace Code
