#include "game/gameplay/GameplayComboBonusConfiguration.h"

namespace Code {

std::shared_ptr<const GameplayComboBonusConfiguration> GameplayComboBonusConfiguration::Load(const std::string&) {
    return nullptr;
}

bool GameplayComboBonusConfiguration::Validate(GameplayComboBonusConfiguration& configuration, const std::string&) {
    return !configuration.multipliersSettings.empty();
}

}  // namespace Code
