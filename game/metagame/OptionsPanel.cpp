#include "game/metagame/OptionsPanel.h"

#include "framework/core/prefs/CustomPrefs.h"
#include "game/gameplay/GameplayController.h"
#include "game/shell/AudioKeys.h"
#include "game/shell/Env.h"
#include "game/shell/RoomManager.h"
#include "game/shell/SoundHelper.h"

namespace Code {

namespace {
constexpr const char* kVibroKey = "vibro";
}  // namespace

std::optional<bool> OptionsPanel::isVibroEnabled_;

void OptionsPanel::Show() {
    Env* env = Env::Instance();
    if (env == nullptr || !env->Rooms || env->Rooms->GameplayRoom() == nullptr) return;
    GameplayController::RestorePreviousGameplayActive();
    if (env->Sound) env->Sound->PlayMusic(AudioKeys::Music::MusicGameplay);
}

bool OptionsPanel::IsVibroEnabled() {
    if (!isVibroEnabled_) isVibroEnabled_ = Modules::General::HelperClasses::CustomPrefs::GetBool(kVibroKey, true);
    return *isVibroEnabled_;
}

void OptionsPanel::IsVibroEnabled(bool value) {
    isVibroEnabled_ = value;
    Modules::General::HelperClasses::CustomPrefs::SetBool(kVibroKey, value, true);
}

void OptionsPanel::ResetVibroCache() {
    isVibroEnabled_.reset();
}

}  // namespace Code
