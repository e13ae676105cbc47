#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace Modules::General {

// The map from asset GUIDs to project paths that the build ships as the streaming asset
// "guids" (one JSON object of texts). It is read once per run: the engine runs
// RuntimeInitialize before the first scene loads (registered when the program loads, and
// again after every engine reset, which forgets the map). A folder given as a "file://" address
// is read through a blocking web request, a plain folder from the file. Failures go to the
// engine's log: a missing file is a warning and leaves the map empty, a text that is no JSON
// object is an error and leaves it empty, entries that are not texts are an error and are left
// out. A failed read is not tried again in the run. Main thread only.
class GUIDMapper {
public:
    static constexpr const char* FILE_NAME = "guids";

    // Reads the map unless it has been read (or tried) in this run.
    static void RuntimeInitialize();
    static void Parse();
    // The project path stored under the GUID, or the empty text; reads the map first if needed.
    static std::string GUIDToAssetPath(std::string_view guid);

    // What the last read found: the file it read or tried (empty before any) and how many
    // entries it holds.
    static const std::string& FilePath();
    static std::size_t Count();

    // Forgets the map, so the next use reads it again (the engine's reset, tests).
    static void Reset();

private:
    static inline std::map<std::string, std::string, std::less<>> guidMap;
    static inline bool isParse = false;
    static inline std::string filePath;
};

}  // namespace Modules::General
