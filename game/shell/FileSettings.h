#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/resources/SettingsRecord.h"
#include "framework/core/json/JsonValue.h"
#include "game/shell/FileType.h"

namespace Tarv {

// One named JSON file of the file store: its name inside the store's folder (authored), its type,
// and what was last read or written. Save replaces the file whole through a temporary file that
// is renamed over it, so a crash leaves the old file or the new one, never a torn one. Main
// thread only.
struct FileSettings {
    std::string path;
    FileType type = FileType::None;
    // The whole text last read; the full path last read or written; the content last read, or
    // the content to write.
    std::optional<std::string> text;
    std::optional<std::string> fullPath;
    std::optional<Jotter::JsonObject> dictionary;

    FileSettings() = default;
    FileSettings(std::string path, FileType type);

    const std::optional<Jotter::JsonObject>& Dictionary() const noexcept { return dictionary; }
    const std::string& Path() const noexcept { return path; }
    FileType Type() const noexcept { return type; }
    const std::optional<std::string>& Text() const noexcept { return text; }

    // Reads folder + "/" + path: the text and its map (none, logged, when it holds no JSON
    // object). A missing file is the warning "File '<path>' is not found!" and clears what an
    // earlier read left.
    void Load(std::string_view folder);
    // Writes the content as indented JSON to folder + "/" + path. False, with the error logged
    // and the old file kept, when that fails.
    bool Save(std::string_view folder);
    bool Save(std::string_view folder, Jotter::JsonObject map);
};

// The authored fields; the others are filled at run time.
CREAMLINE_SETTINGS_RECORD(FileSettings, path, type)

}  // namespace Tarv
