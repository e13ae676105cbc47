/*
 * Turns the command line into an Options value, a request for help or one error message.
 * ParseOptions walks the arguments from left to right and stops at the first problem or at the
 * help switch, so the result holds options just when the walk reached the end. The default frame
 * count is settled after the walk, because it depends on which of the frame, level and script
 * options were given, in whatever order.
 */
#include "app/Options.h"

#include <charconv>

#include "app/InputScript.h"

namespace App {
namespace {

// The number has to fill the whole text: "12x", an empty text, a leading space or plus sign and a
// value too large for the type are refused. For an unsigned type "-1" is refused too.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// The figures in this text are written by hand and have to follow Options: 900 frames at 60 a
// second are fifteen seconds, and the 7200 of kFramesPerLevel are two minutes.
std::string Usage() {
    return "usage: creamline [--data DIR] [--frames N] [--levels N] [--seed S] [--script FILE] [--realtime]\n"
           "                 [--simulated-ads]\n"
           "\n"
           "Runs the game headless in fixed steps of 1/60 s. The clock starts at 2024-01-01 00:00:00 UTC\n"
           "and moves only with the frames, so one seed and one script repeat a run byte for byte.\n"
           "\n"
           "  --data DIR      data folder for preferences and saves (default ./creamline-data)\n"
           "  --frames N      frames to run (default: a cap of two minutes a level, the run ending\n"
           "                  after the last; 900, fifteen seconds, with a --script alone)\n"
           "  --levels N      levels to play, each through its result box to the metagame room and\n"
           "                  back; the run ends after the last (default 1; without --frames the\n"
           "                  frames are a cap of two minutes a level)\n"
           "  --seed S        seed of every random draw (default: one is drawn and printed)\n"
           "  --script FILE   replays the timed input in FILE, printing each event as it happens\n"
           "  --realtime      steps at the target frame rate on the system clock instead\n"
           "  --simulated-ads serves every ad from the development ad simulator, which the player\n"
           "                  closes once its countdown has run out (a build with CREAMLINE_AD_SIMULATOR)\n"
           "  --help          this text\n"
           "\n" +
           InputScript::Format();
}

// An option given twice keeps its last value.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options options;
    bool framesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the following argument and moves the index past it, so the loop does not read it
        // as an option. It is taken whatever it looks like: "--data --realtime" names a folder
        // "--realtime".
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                result.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            // Returns with options empty and no error, so the caller has to look at help first.
            // Later arguments are not read; a mistake before this one has already returned.
            result.help = true;
            return result;
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--simulated-ads") {
            options.simulatedAds = true;
        } else if (arg == "--data") {
            if (!value(options.dataDir)) return result;
            // An argument can be present and still be empty, which value() accepts.
            if (options.dataDir.empty()) {
                result.error = "--data needs a folder";
                return result;
            }
        } else if (arg == "--script") {
            if (!value(options.script)) return result;
            if (options.script.empty()) {
                result.error = "--script needs a file";
                return result;
            }
        } else if (arg == "--frames") {
            if (!value(text)) return result;
            // Zero frames are allowed, unlike zero levels below.
            if (!ParseNumber(text, options.frames) || options.frames < 0) {
                result.error = arg + " needs a non-negative integer, got '" + text + "'";
                return result;
            }
            framesGiven = true;
        } else if (arg == "--levels") {
            if (!value(text)) return result;
            if (!ParseNumber(text, options.levels) || options.levels < 1) {
                result.error = arg + " needs a positive integer, got '" + text + "'";
                return result;
            }
            options.levelsGiven = true;
        } else if (arg == "--seed") {
            if (!value(text)) return result;
            // Parsed into a local first, so the optional stays empty unless a seed was given; 0 is
            // a seed like another.
            std::uint64_t seed = 0;
            if (!ParseNumber(text, seed)) {
                result.error = "--seed needs an unsigned integer, got '" + text + "'";
                return result;
            }
            options.seed = seed;
        } else {
            result.error = "unknown argument '" + arg + "'";
            return result;
        }
    }
    // The stand-in's run ends after its levels; a script's run lasts the default frames.
    if (!framesGiven && (options.levelsGiven || options.script.empty()))
        options.frames = options.levels * Options::kFramesPerLevel;
    // The frames are final here: "--levels 3" gives 3 * 7200 = 21600, no arguments give 7200, a
    // script alone keeps 900, and a given --frames stands.
    result.options = options;
    return result;
}

}  // namespace App
