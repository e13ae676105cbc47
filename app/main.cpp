/*
 * Parses the flags and runs the host, whose result becomes the exit code; a request for help exits
 * with 0 and unusable flags with 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Host.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    App::ParseResult parsed = App::ParseOptions(args);
    if (parsed.help) {
        std::cout << App::Usage();
        return 0;
    }
    if (!parsed.options) {
        std::string usage = App::Usage();
        // Keeps just the usage text's first line, newline included.
        std::cerr << "creamline: " << parsed.error << "\n"
                  << usage.substr(0, usage.find('\n') + 1)
                  << "creamline --help lists the flags and the script format\n";
        return 2;
    }
    App::Host host(*parsed.options, std::cout, std::cerr);
    return host.Run();
}
