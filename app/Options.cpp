#include "app/Options.h"

#include <charconv>

namespace App {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string Usage() {
    return "usage: creamline [--data DIR] [--frames N] [--levels N] [--seed S] [--realtime] [--script FILE]\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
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
            result.help = true;
            return result;
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--data") {
            if (!value(options.dataDir)) return result;
            if (options.dataDir.empty()) {
                result.error = "--data needs a folder";
                return result;
            }
        } else if (arg == "--script") {
            if (!value(options.script)) return result;
        } else if (arg == "--frames" || arg == "--levels") {
            if (!value(text)) return result;
            int n = 0;
            if (!ParseNumber(text, n) || n < 0) {
                result.error = arg + " needs a non-negative integer, got '" + text + "'";
                return result;
            }
            (arg == "--frames" ? options.frames : options.levels) = n;
        } else if (arg == "--seed") {
            if (!value(text)) return result;
            if (!ParseNumber(text, options.seed)) {
                result.error = "--seed needs an unsigned integer, got '" + text + "'";
                return result;
            }
        } else {
            result.error = "unknown argument '" + arg + "'";
            return result;
        }
    }
    result.options = options;
    return result;
}

}  // namespace App
