#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

// Command line of the host program.
struct Options {
    std::string dataDir = "./creamline-data";
    int frames = 900;
    std::optional<std::uint64_t> seed;  // none: the host draws one and prints it
    bool realtime = false;
    std::string script;
    bool simulatedAds = false;  // ads from the development ad simulator
    // Levels the stand-in plays before the run ends; without --frames the frames are a cap of
    // kFramesPerLevel a level.
    int levels = 1;
    bool levelsGiven = false;
    static constexpr int kFramesPerLevel = 7200;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
    bool help = false;
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace App
