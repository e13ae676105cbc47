#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

// Command line of the host program.
struct Options {
    std::string dataDir = "./creamline-data";
    int frames = 600;
    std::optional<std::uint64_t> seed;  // none: the host draws one and prints it
    bool realtime = false;
    std::string script;
    // Stop stepping once the start-up has handed over to the initial room, whose rooms come
    // later. No flag sets it: tests of the host's own frame stepping switch it off.
    bool stopAfterHandOver = true;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
    bool help = false;
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string Usage();

}  // namespace App
