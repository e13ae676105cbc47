#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/metagame/RateUsConfiguration.h"
#include "game/metagame/RateUsCoolDownData.h"
#include "runtime/DateTime.h"

namespace Code {

// How often the automatic rate-us prompt may come back: a stored record of the prompts left, the
// last prompt's time and the start of the next day. The very first prompt needs no cool-down;
// later ones need a new day, MinTimeForReShowing seconds and more than one level completed that
// day. An unreadable record is logged, kept aside under "RateUsCoolDownData.corrupt" and the
// cool-down starts fresh. Sits on the metagame screen's object, which gives it the configuration
// and loads the record at start. Main thread only.
class RateUsCoolDown : public Engine::Component {
public:
    static constexpr const char* kCorruptKey = "RateUsCoolDownData.corrupt";
    static constexpr const char* kDayLevelsKey = "CurrentDayLevelIndexData";
    static constexpr const char* kDayLevelsResetKey = "DayLevelIndexReset";

    RateUsCoolDown() = default;
    RateUsCoolDown(const RateUsCoolDown& other);

    // The thresholds the screen holds.
    void Constructor(std::shared_ptr<const RateUsConfiguration> configuration);
    void LoadCoolDownData();
    bool CheckShowAvailable();
    void ResetCoolDown();
    void SaveCoolDownData();
    bool IsNewDay() const;

    bool CoolDownAvailable() const { return _coolDownAvailable; }
    const RateUsCoolDownData& Data() const { return _rateUsCoolDownData; }

private:
    void StartFresh();

    std::shared_ptr<const RateUsConfiguration> _configuration;
    RateUsCoolDownData _rateUsCoolDownData;
    bool _coolDownAvailable = false;
    System::DateTime _midnightTimeUpdate;
    System::DateTime _lastShowTime;
};

}  // namespace Code
