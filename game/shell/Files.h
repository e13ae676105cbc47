#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shell/FileSettings.h"
#include "game/shell/IFiles.h"
#include "game/shell/StaticBehaviour.h"

namespace Tarv {

struct FilesTemplateData;

// The file store static (number 61 of the statics registry): a few named JSON files, one per
// FileType, in the folder persistent data + subFolder ("/Saves/"), which it creates when it is
// made and again before each use. A type without settings is an error ("File '<type>' does not
// exist!") and answers nothing. Made from the template kTemplatePath, whose values are the
// settings asset at the same path. Main thread only.
class Files : public StaticBehaviour, public IFiles {
public:
    static constexpr const char* kTemplatePath = "SystemInstantiator/Files";

    std::vector<FileSettings> settings;
    bool debug = false;
    std::string subFolder = "/Saves/";

    Files() = default;
    Files(const Files& other) = default;

    // Its number in the statics registry (Files, 61).
    Tarv::StaticType StaticType() const override;

    // Replaces the content of the type's file with `data` (logged with "Save <type> tp <path>"
    // when debug is set).
    void PutIntoFile(FileType file, Jotter::JsonObject data) override;
    // Whether the type's file is there; false for a type without settings (the error only when
    // debug is set).
    bool Exists(FileType file) override;
    // The content of the type's file; none when it is missing or holds no JSON object.
    std::optional<Jotter::JsonObject> GetFromFile(FileType file) override;
    std::optional<Jotter::JsonObject> FromJSON(std::string_view json) override;
    std::string ToJSON(const std::optional<Jotter::JsonObject>& map) override;

    // Empties the authored settings. RequestPermission and Clear do nothing.
    void Reset();
    void RequestPermission() {}
    void Clear() {}

    // Persistent data + subFolder.
    std::string Folder() const;
    // Takes the authored values.
    void Apply(const FilesTemplateData& data);

    // Registers the template kTemplatePath: an object "Files" with this component and the values
    // of the settings asset kTemplatePath (a missing asset is logged; the store then has no files).
    static void RegisterTemplate();

protected:
    void OnCreate() override;

private:
    // The settings of the type (a later entry of one type wins), or null after the error.
    FileSettings* Find(FileType file, bool report);
    void EnsureFolder() const;

    std::optional<std::map<FileType, FileSettings>> allFiles_;
};

}  // namespace Tarv
