#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/prefs/IPrefsStore.h"
#include "engine/prefs/LockedPrefsMap.h"

namespace Engine {

// Preferences kept in one JSON file:
//   { "int": { key: n }, "float": { key: x }, "string": { key: "text" } }
// Floats are written so that they read back bit-equal ("NaN", "Infinity" and "-Infinity" as
// text). Save writes "<file>.tmp" in the same folder, flushes it to disk and renames it over the
// file, so the file on disk is always either the old or the new whole contents. A file that
// cannot be read (torn, not JSON, wrong kinds) is moved aside as "<file>.corrupt", an error is
// logged, and the store starts empty. Safe to call from any thread.
class FilePrefsStore : public IPrefsStore {
public:
    static constexpr const char* defaultFileName = "prefs.json";

    // Opens (reads) the file; a missing file is an empty store.
    explicit FilePrefsStore(std::filesystem::path file);
    // The store at <folder>/prefs.json.
    static std::shared_ptr<FilePrefsStore> InFolder(const std::filesystem::path& folder);

    std::optional<PrefsValue> Get(std::string_view key) override;
    void Set(std::string_view key, PrefsValue value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    const std::filesystem::path& Path() const { return file_; }
    std::filesystem::path TempPath() const;
    // Where the unreadable file went when opening; empty when nothing was moved.
    const std::filesystem::path& MovedAsidePath() const { return movedAside_; }

private:
    using Values = LockedPrefsMap::Values;

    void Load();
    void MoveAside(const std::string& reason);
    bool WriteFile(const std::string& text);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    LockedPrefsMap values_;
    // Orders saves: a later snapshot is never overwritten on disk by an earlier one.
    std::mutex saveMutex_;
};

}  // namespace Engine
