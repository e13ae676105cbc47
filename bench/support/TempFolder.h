#pragma once

#include <filesystem>

namespace Bench {

// A fresh folder under the system's temporary directory, removed with everything in it when the
// object goes. `path` stays empty when the folder could not be made. Benchmark programs; any thread.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path path;
};

}  // namespace Bench
