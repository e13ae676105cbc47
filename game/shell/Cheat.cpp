/*
 * Describes the cheat enum to the runtime type system, pairing each value with its text name.
 */
#include "game/shell/Cheat.h"

CREAMLINE_TYPE(Tarv::CONSOLE::Cheat, "Tarv.CONSOLE.Cheat") {
    using Tarv::CONSOLE::Cheat;
    // The list is written by hand, so a new enumerator needs its own entry here.
    b.Value("None", Cheat::None)
        .Value("Debug", Cheat::Debug)
        .Value("Resources", Cheat::Resources)
        .Value("Expa", Cheat::Expa)
        .Value("Suicide", Cheat::Suicide)
        .Value("GameType", Cheat::GameType)
        .Value("SetMap", Cheat::SetMap)
        .Value("TimeScale", Cheat::TimeScale)
        .Value("EnableUI", Cheat::EnableUI)
        .Value("EnableAds", Cheat::EnableAds)
        .Value("OpenLevels", Cheat::OpenLevels);
}
