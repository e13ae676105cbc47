/*
 * Prints two independent snapshots, first the player statistics and then the cheat console, and
 * each has its own line for when its object does not exist. Without a console object, cheats are
 * counted through the static CheatEnabled over the table below. With one, its own availableCheats
 * list is walked and HasCheat is asked for each entry.
 */
#include "app/DeveloperReport.h"

#include <ostream>
#include <string>

#include <fmt/format.h>

#include "framework/core/locator/Services.h"
#include "game/shell/Cheat.h"
#include "game/shell/CheatController.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/ConsoleBuild.h"
#include "game/shell/ICheatController.h"

namespace App {

namespace {

using Tarv::CONSOLE::Cheat;
using Tarv::CONSOLE::CheatController;

const char* OnOff(bool on) {
    return on ? "on" : "off";
}

// A value without a name in the enum's type data is printed as its number.
std::string NameOf(Cheat cheat) {
    const std::string* name = System::TypeOf<Cheat>().GetEnumName(static_cast<std::int64_t>(cheat));
    return name ? *name : std::to_string(static_cast<int>(cheat));
}

// Walked only when there is no console object. The printed total is this table's size, 11 with
// Cheat::None included, so a cheat missing here is neither asked nor counted.
constexpr Cheat kEveryCheat[] = {Cheat::None,     Cheat::Debug,     Cheat::Resources, Cheat::Expa,
                                 Cheat::Suicide,  Cheat::GameType,  Cheat::SetMap,    Cheat::TimeScale,
                                 Cheat::EnableUI, Cheat::EnableAds, Cheat::OpenLevels};

}  // namespace

void DeveloperReport::Print(std::ostream& out) {
    PrintStatistics(out);
    PrintCheatConsole(out);
}

void DeveloperReport::PrintStatistics(std::ostream& out) {
    const auto statistics = Modules::General::Services::StatisticsManager();
    if (!statistics) {
        out << "creamline: statistics manager: not registered\n";
        return;
    }
    const std::string country = statistics->CountryCode();
    out << fmt::format(
        "creamline: statistics manager: level {}, keys {}, stars {}, soft currency {}; vibration {}, music "
        "{}, "
        "sound {}; country code \"{}\"{}\n",
        statistics->CurrentLevelNumber(), statistics->CurrentKeysCount(), statistics->CurrentStarsCount(),
        statistics->SoftCurrency(), OnOff(statistics->IsVibrationEnabled()),
        OnOff(statistics->IsMusicEnabled()), OnOff(statistics->IsSoundEnabled()), country,
        statistics->IsLocatedInChina() ? " (China)" : "");
}

void DeveloperReport::PrintCheatConsole(std::ostream& out) {
    CheatController* console = CheatController::Instance();
    if (console == nullptr) {
        int enabled = 0;
        for (Cheat cheat : kEveryCheat) enabled += CheatController::CheatEnabled(cheat) ? 1 : 0;
        // Tells a console build that made no console from a build without one. With no cheat
        // enabled in a console build, the line ends "none made (no console object, 0 of 11 cheats
        // enabled)".
        out << fmt::format("creamline: cheat console: {} ({} console object, {} of {} cheats enabled)\n",
                           Tarv::kConsoleBuild ? "none made" : "absent in this build",
                           Tarv::ComponentBase::CheatController() == nullptr ? "no" : "a", enabled,
                           std::size(kEveryCheat));
        return;
    }
    std::string cheats;
    for (Cheat cheat : console->availableCheats)
        cheats += fmt::format("{}{} {}", cheats.empty() ? "" : ", ", NameOf(cheat),
                              OnOff(console->HasCheat(cheat)));
    out << fmt::format("creamline: cheat console: {} cheats: {}\n", console->availableCheats.size(), cheats);
}

}  // namespace App
