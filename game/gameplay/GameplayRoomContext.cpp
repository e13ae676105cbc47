/*
 * Picks the level by name from the player's progress, then resolves that name through the content
 * catalogue to a template. Each failed step logs its own error and yields null.
 */
#include "game/gameplay/GameplayRoomContext.h"

#include <string>

#include "engine/Debug.h"
#include "engine/core/Templates.h"
#include "game/shell/ContentItem.h"
#include "game/shell/ContentManager.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"
#include "game/shell/LevelIndexSource.h"

namespace Code {

std::shared_ptr<const Engine::Template> GameplayRoomContext::GetLevelAssetByDefaultFlow(const GameplayRoomConfig*) {
    // Index 0 plays the tutorial level; from index 1 on the same common level item is used.
    const std::string name = LevelIndexSource::CurrentLevelIndex() > 0 ? kCommonLevel : kTutorialLevel;
    Env* env = Env::Instance();
    // Set before the catalogue checks, so the flag is up to date even when no level is found.
    // Without an inventory it keeps its earlier value.
    if (env != nullptr && env->Inventory) IsExtraLevel = env->Inventory->IsNextExtraLevel();
    if (env == nullptr || !env->Content) {
        Engine::Debug::LogError("GameplayRoomContext: no content catalogue to find the level '" + name + "' in");
        return nullptr;
    }
    const std::shared_ptr<ContentItem> item = env->Content->LoadContentItem(
        ContentAsset::AssetType::Level, [&name](const ContentItemInfo& info) { return info.Name == name; });
    if (!item) {
        Engine::Debug::LogError("GameplayRoomContext: the content catalogue has no level item '" + name + "'");
        return nullptr;
    }
    std::shared_ptr<const Engine::Template> level = Engine::Templates::Find(item->Asset.Path());
    if (!level) Engine::Debug::LogError("GameplayRoomContext: the level item '" + name + "' names no level template");
    return level;
}

}  // namespace Code
