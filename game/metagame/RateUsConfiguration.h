#pragma once

#include "engine/resources/SettingsRecord.h"

namespace Code {

// The thresholds of the automatic rate-us prompt: the lowest level index (from 0) at which it may
// show and the least seconds between two prompts. The last two values are kept but not read. An
// authored settings asset the metagame screen references (kPath). Main thread only.
struct RateUsConfiguration {
    static constexpr const char* kPath = "Configs/RateUs/RateUsConfiguration";

    int MinLevelToShow = 2;
    int MinTimeForReShowing = 86400;
    int NumberReShowing = 0;
    int NumberSessionsForReShowing = 0;
};
CREAMLINE_SETTINGS_RECORD(RateUsConfiguration, MinLevelToShow, MinTimeForReShowing, NumberReShowing,
                          NumberSessionsForReShowing)

}  // namespace Code
