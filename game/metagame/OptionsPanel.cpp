#include "game/metagame/OptionsPanel.h"

#include "framework/core/prefs/CustomPrefs.h"

namespace Code {

namespace {
constexpr const char* kVibroKey = "vibro";
}  // namespace

std::optional<bool> OptionsPanel::isVibroEnabled_;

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
