#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseOptions(args);
    if (parsed.help) {
        std::cout << App::Usage();
        return 0;
    }
    if (!parsed.options) {
        std::cerr << "creamline: " << parsed.error << "\n" << App::Usage();
        return 2;
    }
    const App::Options& options = *parsed.options;

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::cerr << "creamline: cannot create data folder '" << options.dataDir << "': " << ec.message() << "\n";
        return 1;
    }
    std::cout << "creamline: data folder " << std::filesystem::absolute(options.dataDir).string() << "\n";
    std::cout << "creamline: seed " << options.seed << ", frames " << options.frames << "\n";
    std::cout << "creamline: done\n";
    return 0;
}
