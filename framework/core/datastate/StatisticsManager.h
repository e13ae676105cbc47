#pragma once

#include <string>

#include "framework/core/contracts/IStatisticsManager.h"
#include "runtime/Event.h"
#include "runtime/Type.h"

namespace Modules::General {

// The player's settings toggles and a few counters, each read from and written to its own
// preferences key on every access (writes are not saved at once); the manager keeps no state
// of its own. The counters write only when the value differs; a new level number raises
// OnCurrentLevelChanged. Main thread; adding and removing handlers is safe from any thread.
class StatisticsManager : public Abstraction::IStatisticsManager {
public:
    static constexpr const char* VibrationStateKey = "settings_vibration_state";
    static constexpr const char* MusicStateKey = "settings_music_state";
    static constexpr const char* SoundStateKey = "settings_sound_state";
    static constexpr const char* CurrentLevelNumberKey = "current_level_number";
    static constexpr const char* CurrentKeysCountKey = "current_keys_count";
    static constexpr const char* CurrentStarsCountKey = "current_stars_count";
    static constexpr const char* SoftCurrencyKey = "soft_currency";
    static constexpr const char* CountryCodeKey = "country_code";
    static constexpr int DefaultLevelNumber = 1;
    // China's country code, compared ignoring case.
    static constexpr const char* ChinaCountryCode = "cn";

    System::Event<int>& OnCurrentLevelChanged() override { return onCurrentLevelChanged; }
    bool IsVibrationEnabled() const override;
    void IsVibrationEnabled(bool value) override;
    bool IsMusicEnabled() const override;
    void IsMusicEnabled(bool value) override;
    bool IsSoundEnabled() const override;
    void IsSoundEnabled(bool value) override;
    int CurrentLevelNumber() const override;
    void CurrentLevelNumber(int value) override;
    int CurrentKeysCount() const override;
    void CurrentKeysCount(int value) override;
    int CurrentStarsCount() const override;
    void CurrentStarsCount(int value) override;
    int SoftCurrency() const override;
    void SoftCurrency(int value) override;
    std::string CountryCode() const override;
    void CountryCode(std::string value) override;
    bool IsLocatedInChina() const override;

private:
    System::Event<int> onCurrentLevelChanged;
};

}  // namespace Modules::General

CREAMLINE_DECLARE_TYPE(Modules::General::StatisticsManager);
