/*
 * Opens a store page and then marks the game as rated. The mark stands for having sent the player
 * to the store, since no outcome of the rating is read back.
 */
#include "game/metagame/RateUsService.h"

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "framework/core/prefs/CustomPrefs.h"
#include "game/metagame/RateUsSettings.h"

namespace Code {

namespace {
using Modules::General::HelperClasses::CustomPrefs;

void Open(const std::string& url) {
    if (url.empty()) {
        Engine::Debug::LogError("[RateUsService] RateUsSettings has no store page for this build");
        return;
    }
    Engine::Application::OpenURL(url);
}
}  // namespace

void RateUsService::RateApp() {
    Open(RateUsSettings::Instance()->UrlAndroid());
    SetRated();
}

bool RateUsService::TryToShowNativeRatePopupIOS() {
    Open(RateUsSettings::Instance()->UrlIOS());
    SetRated();
    return false;
}

bool RateUsService::WasRated() const {
    // Only the key's presence counts, so even a stored false would read as rated.
    return CustomPrefs::HasKey(WasRatedKey);
}

void RateUsService::SetRated() {
    CustomPrefs::SetBool(WasRatedKey, true, false);
}

}  // namespace Code
