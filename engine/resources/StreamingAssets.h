#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Files shipped beside the game in <assets>/StreamingAssets (Application::StreamingAssetsPath).
class StreamingAssets {
public:
    static std::filesystem::path Folder();
    // The file meant by a path relative to the folder, an absolute path, or an address of the
    // forms "file:///..." and "jar:file:///...!/assets/<relative>" (the package form).
    static std::filesystem::path Resolve(std::string_view pathOrUrl);
    // The file's whole text; none when it does not exist.
    static std::optional<std::string> ReadText(std::string_view pathOrUrl);
};

}  // namespace Engine
