#pragma once

#include <concepts>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/AnyAsset.h"
#include "engine/resources/ResourceRequest.h"
#include "engine/resources/TextAsset.h"

namespace Engine {

// A settings record read from JSON: default-constructible with a from_json found by
// nlohmann-json (an ADL from_json, or the NLOHMANN_DEFINE_TYPE_* macros; the _WITH_DEFAULT forms
// keep constructor defaults for missing fields).
template <typename T>
concept JsonAsset = std::default_initializable<T> && requires(const nlohmann::json& json, T& value) {
    nlohmann::adl_serializer<T>::from_json(json, value);
};

namespace ResourcesDetail {

// Reads a document into a fresh record; answers the error text, or none on success.
using JsonReader = std::function<std::optional<std::string>(const nlohmann::json&)>;

std::optional<std::string> Normalize(std::string_view path);
// The whole content of a regular file, or none when it is missing or unreadable.
std::optional<std::string> ReadFile(const std::filesystem::path& file);
AnyAsset FindRegistered(const std::string& path, std::type_index type);
// The registered asset at the path, of whatever type.
AnyAsset FindRegistered(const std::string& path);
AnyAsset FindCached(const std::string& path, std::type_index type);
// Keeps the first asset cached under (path, type) and answers it.
AnyAsset Cache(const std::string& path, AnyAsset asset);
// Reads <Resources>/<path>.json with `read`; false when missing or broken (broken is logged with
// the file and the field).
bool ReadJsonAsset(const std::string& path, const JsonReader& read);
std::vector<std::string> JsonFilesUnder(const std::string& folder);
std::map<std::string, AnyAsset> RegisteredUnder(const std::string& folder, std::type_index type);
std::shared_ptr<TextAsset> LoadText(const std::string& path);
std::vector<std::string> TextFilesUnder(const std::string& folder);
std::shared_ptr<ResourceRequest> StartAsync(std::string path, std::function<AnyAsset()> load);
bool Unload(const std::shared_ptr<void>& object);
std::string ShortClassName(const std::type_info& type);

template <JsonAsset T>
std::shared_ptr<T> ReadRecord(const std::string& path) {
    std::shared_ptr<T> result;
    const bool ok = ReadJsonAsset(path, [&result](const nlohmann::json& json) -> std::optional<std::string> {
        try {
            auto record = std::make_shared<T>();
            nlohmann::adl_serializer<T>::from_json(json, *record);
            result = std::move(record);
            return std::nullopt;
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
    });
    return ok ? result : nullptr;
}

template <typename T>
std::shared_ptr<T> LoadFromFiles(const std::string& path) {
    if constexpr (std::same_as<T, TextAsset>) {
        return LoadText(path);
    } else if constexpr (JsonAsset<T>) {
        return ReadRecord<T>(path);
    } else {
        return nullptr;
    }
}

}  // namespace ResourcesDetail

// The resource store. Paths are relative to <assets>/Resources, use '/', and carry no extension.
// Registered in-memory assets (templates, test assets) are looked up first; then files:
// settings records (JsonAsset types) from <path>.json, TextAsset from <path>.txt or <path>.json.
// Assets read from files are kept until unloaded, so two loads answer the same object. A broken
// settings file is an error in the log naming the file and the field, and none; a record declared
// with CREAMLINE_SETTINGS_RECORD (SettingsRecord.h) instead keeps a bad field's default and reads
// the rest. The JSON forms of values and references are listed in assets/README.md.
class Resources {
public:
    // The assets folder (Application::DataPath); changing it forgets the assets read from files.
    static void SetRoot(const std::filesystem::path& assets);
    static std::filesystem::path Root();
    static std::filesystem::path ResourcesFolder();

    // Registers an in-memory asset under `path` (replacing one of the same path).
    template <typename T>
    static void Add(std::string_view path, std::shared_ptr<T> asset) {
        AddAny(path, AnyAsset::Of(std::move(asset)));
    }
    static void AddAny(std::string_view path, AnyAsset asset);
    static bool Remove(std::string_view path);

    // The asset of exactly type T at `path`; none when missing or of another type.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        std::optional<std::string> key = ResourcesDetail::Normalize(path);
        if (!key || key->empty()) {
            return nullptr;
        }
        const std::type_index type = typeid(T);
        if (auto registered = ResourcesDetail::FindRegistered(*key, type)) {
            return registered.As<T>();
        }
        if (auto cached = ResourcesDetail::FindCached(*key, type)) {
            return cached.As<T>();
        }
        std::shared_ptr<T> loaded = ResourcesDetail::LoadFromFiles<T>(*key);
        if (!loaded) {
            return nullptr;
        }
        return ResourcesDetail::Cache(*key, AnyAsset::Of(std::move(loaded))).template As<T>();
    }

    // As Load<T>, but a registered asset of a class derived from T counts too.
    template <typename T>
    static std::shared_ptr<T> LoadAssignable(std::string_view path) {
        std::optional<std::string> key = ResourcesDetail::Normalize(path);
        if (!key || key->empty()) {
            return nullptr;
        }
        if (std::shared_ptr<T> registered = ResourcesDetail::FindRegistered(*key).template Cast<T>()) {
            return registered;
        }
        return Load<T>(*key);
    }

    // Untyped: the registered asset at `path`, else the file's text as a TextAsset. Settings
    // records need the typed load (a file does not say which record it holds).
    static AnyAsset Load(std::string_view path);

    // Every asset of type T at or below `folder` ("" for all), in path order. For files, every
    // .json below the folder is read as T (TextAsset: .txt and .json); broken ones are logged and
    // skipped. A registered asset hides a file of the same path.
    template <typename T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> result;
        std::optional<std::string> key = ResourcesDetail::Normalize(folder);
        if (!key) {
            return result;
        }
        std::map<std::string, std::shared_ptr<T>> found;
        for (auto& [path, asset] : ResourcesDetail::RegisteredUnder(*key, typeid(T))) {
            found.emplace(path, asset.template As<T>());
        }
        std::vector<std::string> files;
        if constexpr (std::same_as<T, TextAsset>) {
            files = ResourcesDetail::TextFilesUnder(*key);
        } else if constexpr (JsonAsset<T>) {
            files = ResourcesDetail::JsonFilesUnder(*key);
        }
        for (const std::string& path : files) {
            if (found.count(path) == 0) {
                if (auto asset = Load<T>(path)) {
                    found.emplace(path, std::move(asset));
                }
            }
        }
        result.reserve(found.size());
        for (auto& [path, asset] : found) {
            result.push_back(std::move(asset));
        }
        return result;
    }

    // Starts a load that completes on a later pass of System::MainThread's queue (the frame loop
    // drains it once a frame).
    template <typename T>
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
        std::string key(path);
        return ResourcesDetail::StartAsync(key, [key] { return AnyAsset::Of(Load<T>(key)); });
    }
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);

    // Forgets an asset read from files (the next load reads it again). Registered assets and
    // scene objects stay: false.
    template <typename T>
    static bool UnloadAsset(const std::shared_ptr<T>& asset) {
        if (!asset || IsSceneObjectAsset<std::remove_cv_t<T>>::value) {
            return false;
        }
        return ResourcesDetail::Unload(std::const_pointer_cast<std::remove_cv_t<T>>(asset));
    }
    static bool UnloadAsset(const AnyAsset& asset);
    // Forgets the assets read from files that nobody else holds; answers how many.
    static int UnloadUnused();

    // A settings object with its constructor defaults (for a missing settings asset).
    template <typename T>
    static std::shared_ptr<T> CreateDefault() {
        return std::make_shared<T>();
    }

    // The short class name of T (no namespace, no template arguments): the name its settings
    // asset is stored under.
    template <typename T>
    static std::string ClassNameOf() {
        return ResourcesDetail::ShortClassName(typeid(T));
    }
    // The settings asset named after T at the top of the store; none when missing.
    template <typename T>
    static std::shared_ptr<T> LoadSettingsAsset() {
        return Load<T>(ClassNameOf<T>());
    }

    // Forgets every registered and cached asset (tests).
    static void Reset();
};

}  // namespace Engine
