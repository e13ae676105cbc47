/*
 * Turns a path or package address into a file path by stripping prefixes in order, outermost
 * first, then reads the file.
 */
#include "engine/resources/StreamingAssets.h"

#include "engine/app/Application.h"
#include "engine/resources/Resources.h"

namespace Engine {

std::filesystem::path StreamingAssets::Folder() { return Application::StreamingAssetsPath(); }

std::filesystem::path StreamingAssets::Resolve(std::string_view pathOrUrl) {
    std::string_view rest = pathOrUrl;
    if (rest.rfind("jar:", 0) == 0) {
        rest.remove_prefix(4);
    }
    if (rest.rfind("file://", 0) == 0) {
        rest.remove_prefix(7);
    }
    // Inside the package the folder is "assets/"; here it is the streaming-assets folder.
    if (auto inside = rest.find("!/assets/"); inside != std::string_view::npos) {
        // Nine characters are the marker's length: "x!/assets/levels/a.json" gives levels/a.json
        // in the folder.
        return Folder() / std::string(rest.substr(inside + 9));
    }
    std::filesystem::path path{std::string(rest)};
    return path.is_absolute() ? path : Folder() / path;
}

std::optional<std::string> StreamingAssets::ReadText(std::string_view pathOrUrl) {
    return ResourcesDetail::ReadFile(Resolve(pathOrUrl));
}

}  // namespace Engine
