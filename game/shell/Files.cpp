/*
 * Maps a FileType to its settings entry and passes reads and writes on to that entry. The template
 * supplies the authored values through Apply, and Find turns them into a lookup map on first use.
 * PutIntoFile, Exists and GetFromFile first ensure the folder, then find the entry, then touch the
 * disk.
 */
#include "game/shell/Files.h"

#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "game/shell/ExtensionsBaseText.h"
#include "game/shell/FilesTemplateData.h"
#include "game/shell/JsonHelper.h"

namespace Tarv {

Tarv::StaticType Files::StaticType() const { return Tarv::StaticType::Files; }

void Files::OnCreate() {
    StaticBehaviour::OnCreate();
    EnsureFolder();
}

std::string Files::Folder() const { return Engine::Application::PersistentDataPath() + subFolder; }

void Files::EnsureFolder() const {
    const std::string folder = Folder();
    std::error_code ec;
    // The error_code overloads report instead of throwing. A failed check falls through to
    // creation, whose own result replaces ec.
    if (std::filesystem::is_directory(folder, ec)) return;
    std::filesystem::create_directories(folder, ec);
    if (ec) Engine::Debug::LogError(fmt::format("Files: the folder '{}' cannot be made: {}", folder, ec.message()));
}

// Built once from copies of settings, so later edits to that vector stay unseen until Reset or
// Apply drops the map; pointers returned earlier dangle from then on. What Load and Save store
// lives in these copies, not in settings. With two Profile entries, the second overwrites the
// first.
FileSettings* Files::Find(FileType file, bool report) {
    if (!allFiles_) {
        allFiles_.emplace();
        for (const FileSettings& entry : settings) allFiles_->insert_or_assign(entry.type, entry);
    }
    auto found = allFiles_->find(file);
    if (found != allFiles_->end()) return &found->second;
    if (report) Engine::Debug::LogError(fmt::format("File '{}' does not exist!", ToString(file)));
    return nullptr;
}

void Files::PutIntoFile(FileType file, Jotter::JsonObject data) {
    EnsureFolder();
    FileSettings* entry = Find(file, true);
    if (entry == nullptr) return;
    const std::string folder = Folder();
    if (debug) {
        Engine::Debug::Log(fmt::format("Save {} tp {}", ExtensionsBase::FormatString(ToString(file), "color:cyan"),
                                       ExtensionsBase::FormatString(folder + "/" + entry->path, "color:yellow")));
    }
    entry->Save(folder, std::move(data));
}

bool Files::Exists(FileType file) {
    EnsureFolder();
    // A probe for an unknown type is an ordinary question here, so it is reported only in debug,
    // unlike in the reading and writing calls.
    const FileSettings* entry = Find(file, debug);
    if (entry == nullptr) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(Folder() + "/" + entry->path, ec);
}

std::optional<Jotter::JsonObject> Files::GetFromFile(FileType file) {
    EnsureFolder();
    FileSettings* entry = Find(file, true);
    if (entry == nullptr) return std::nullopt;
    // Reads the disk on each call. Load clears the map when the file is missing, so content from
    // an earlier read is not returned.
    entry->Load(Folder());
    return entry->dictionary;
}

std::optional<Jotter::JsonObject> Files::FromJSON(std::string_view json) { return JsonHelper::FromJSON(json); }

std::string Files::ToJSON(const std::optional<Jotter::JsonObject>& map) { return JsonHelper::ToJSON(map); }

// The next Find builds an empty map, so no type is known until Apply brings settings again.
void Files::Reset() {
    settings.clear();
    allFiles_.reset();
}

void Files::Apply(const FilesTemplateData& data) {
    settings = data.settings;
    debug = data.debug;
    subFolder = data.subFolder;
    allFiles_.reset();
}

void Files::RegisterTemplate() {
    // The lambda runs when the template is built, not at registration, so the settings asset is
    // loaded only then.
    Engine::Templates::Register(kTemplatePath, [](Engine::GameObject& root) {
        Files* files = root.AddComponent<Files>();
        if (auto data = Engine::Resources::Load<FilesTemplateData>(kTemplatePath)) {
            files->Apply(*data);
        } else {
            Engine::Debug::LogError(fmt::format("Files: the settings asset '{}' is missing or broken; no file is known",
                                                kTemplatePath));
        }
    });
}

}  // namespace Tarv
