#pragma once

#include <iosfwd>

namespace App {

// What the host prints after the start-up about the framework's player statistics and the
// developer tools: the statistics manager's values and, in this build, the cheat console (its
// cheats in a build with the console; that it is absent otherwise). Main thread only.
class DeveloperReport {
public:
    static void Print(std::ostream& out);

private:
    static void PrintStatistics(std::ostream& out);
    static void PrintCheatConsole(std::ostream& out);
};

}  // namespace App
