/*
 * Keeps two maps behind one mutex: assets registered in memory, and assets read from files. A
 * typed load normalizes its path, then tries the registered map, the cache and the disk in that
 * order; the file is read without the lock, and the cache step settles which object wins when two
 * threads read it at once. When a settings record fails to read, its document is read again with
 * parts dropped or replaced, until the field at fault can be named in the log. Asynchronous loads
 * queue the same work for the main thread.
 */
#include "engine/resources/Resources.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/resources/SettingsReadContext.h"
#include "runtime/MainThread.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

struct Store {
    std::mutex mutex;
    // One asset per path, whatever its type; the cache below can hold a path once per type, such
    // as a .json read both as a record and as a TextAsset.
    std::map<std::string, AnyAsset, std::less<>> registered;
    // Assets read from files, by path and type.
    std::map<std::pair<std::string, std::type_index>, AnyAsset> cached;
};

// The local static is built on first use, and the language makes that thread-safe, so assets can
// be registered even while other static objects are being constructed.
Store& TheStore() {
    static Store store;
    return store;
}

// "[json.exception.type_error.302] type must be ..." -> "type must be ..."
std::string Plain(const std::string& error) {
    if (error.rfind("[json.exception.", 0) == 0) {
        auto end = error.find("] ");
        if (end != std::string::npos) {
            return error.substr(end + 2);
        }
    }
    return error;
}

// nlohmann's words for a required member, and those of the engine value forms.
bool IsMissingKey(const std::string& error, const std::string& key) {
    // Matches on message text: if neither wording fits, LocateField takes the required member for
    // the culprit instead of keeping it.
    return error.find(fmt::format("key '{}' not found", key)) != std::string::npos ||
           error.find(fmt::format("'{}' is missing", key)) != std::string::npos;
}

using Embed = std::function<Json(const Json&)>;

// Finds the member of `value` that makes the read fail with `error`: members that do not matter
// are dropped one after another (so several bad members still lead to one of them), required
// members are kept, and the first member whose removal changes the outcome is the culprit.
std::optional<std::string> LocateField(const Json& value, const Embed& embed, const ResourcesDetail::JsonReader& read,
                                       const std::string& error, const std::string& prefix) {
    if (value.is_object()) {
        Json candidate = value;
        // Searches inside the member for a more exact path. The reader takes whole documents only,
        // so each level wraps the embed of the level above and puts a changed sub-value back in
        // its place. When nothing deeper is found, the member's own path is the answer.
        auto culprit = [&](const std::string& key, const Json& base) -> std::optional<std::string> {
            const std::string path = prefix.empty() ? key : prefix + "." + key;
            Embed inner = [&embed, base, key](const Json& sub) {
                Json whole = base;
                whole[key] = sub;
                return embed(whole);
            };
            std::optional<std::string> deeper = LocateField(base[key], inner, read, error, path);
            return deeper ? deeper : path;
        };
        std::vector<std::string> required;
        for (const auto& [key, member] : value.items()) {
            // Starts from the candidate, not from the full value, so earlier drops stay in force.
            // With optional members a, b and c where only b is bad, dropping a leaves the error as
            // it was, so a stays out; dropping b then makes the read succeed, b is named and c is
            // not tried.
            Json trial = candidate;
            trial.erase(key);
            std::optional<std::string> outcome = read(embed(trial));
            if (outcome && *outcome == error) {
                candidate = std::move(trial);
                continue;
            }
            if (outcome && IsMissingKey(*outcome, key)) {
                required.push_back(key);
                continue;
            }
            // The candidate still holds this member, because the trial without it was not adopted,
            // so the deeper search sees the failing value.
            return culprit(key, candidate);
        }
        // A required member cannot be dropped: it is the culprit when a value of another kind
        // makes the whole read succeed (tried on all members, since dropped ones may be required).
        static const Json samples[] = {0, 0.5, "", false, Json::array(), Json::object()};
        for (const std::string& key : required) {
            for (const Json& sample : samples) {
                Json trial = value;
                trial[key] = sample;
                // Only full success counts here. If a required "size" holds "big" where a number
                // is needed, the sample 0 lets the read pass and "size" is named; if a second
                // member is bad as well, no sample helps and the search finds nothing.
                if (!read(embed(trial))) {
                    return culprit(key, value);
                }
            }
        }
        return std::nullopt;
    }
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            Json trial = value;
            trial.erase(trial.begin() + static_cast<std::ptrdiff_t>(i));
            // An element is at fault when the array reads without it. Each trial starts from the
            // full array, so i stays the element's real index, as in "layers[2]". With two bad
            // elements no single removal succeeds, and the caller falls back to the path of the
            // array itself.
            if (!read(embed(trial))) {
                const std::string path = fmt::format("{}[{}]", prefix, i);
                Embed inner = [&embed, value, i](const Json& sub) {
                    Json whole = value;
                    whole[i] = sub;
                    return embed(whole);
                };
                std::optional<std::string> deeper = LocateField(value[i], inner, read, error, path);
                return deeper ? deeper : path;
            }
        }
    }
    return std::nullopt;
}

// Appends the store paths of matching files at any depth below the folder. The error_code
// overloads keep file system errors from throwing: a missing folder adds nothing, and a failed
// step ends the walk with what was found so far.
void ScanFiles(const std::string& folder, const std::vector<std::string>& extensions, std::vector<std::string>& out) {
    const std::filesystem::path base = Resources::ResourcesFolder();
    const std::filesystem::path start = folder.empty() ? base : base / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(start, ec)) {
        return;
    }
    for (auto it = std::filesystem::recursive_directory_iterator(start, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) {
            continue;
        }
        const std::filesystem::path& file = it->path();
        const std::string extension = file.extension().string();
        if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end()) {
            continue;
        }
        // Relative to the resource folder rather than the starting folder, so "ui/hud.json" gives
        // "ui/hud", a path that can go straight back into Load.
        std::filesystem::path relative = file.lexically_relative(base);
        relative.replace_extension();
        out.push_back(relative.generic_string());
    }
    // Directory order is unspecified, so sorting makes the result repeatable; it also puts equal
    // paths side by side for unique, as when hud.txt and hud.json both give "hud".
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

bool IsUnder(const std::string& path, const std::string& folder) {
    if (folder.empty()) {
        return true;
    }
    // The slash check stops a match in the middle of a name: "ui" covers "ui" and "ui/hud" but not
    // "uikit/hud".
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

}  // namespace

namespace ResourcesDetail {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file gives an empty string, not none: inserting no characters sets the fail bit on
    // the buffer, but str() still works.
    return buffer.str();
}

// Brings different spellings of a path to one map key: "/ui//./hud/" becomes "ui/hud", and
// backslashes count as separators. Any ".." piece rejects the whole path, even "a/../b", which
// would stay inside. An empty result is valid and means the resource folder itself, so callers
// that need a single asset must check for it.
std::optional<std::string> Normalize(std::string_view path) {
    std::string result;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        std::string_view piece = path.substr(start, end - start);
        if (piece == "..") {
            Debug::LogError(fmt::format("Resources: path '{}' leaves the resource folder", path));
            return std::nullopt;
        }
        if (!piece.empty() && piece != ".") {
            if (!result.empty()) {
                result += '/';
            }
            result += piece;
        }
        start = end + 1;
    }
    return result;
}

AnyAsset FindRegistered(const std::string& path, std::type_index type) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto it = store.registered.find(path);
    // The type must match exactly. A registered asset of another type counts as not found, and
    // Load<T> then goes on to the cache and the files.
    if (it != store.registered.end() && it->second.Type() == type) {
        return it->second;
    }
    return {};
}

AnyAsset FindRegistered(const std::string& path) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto it = store.registered.find(path);
    return it != store.registered.end() ? it->second : AnyAsset{};
}

AnyAsset FindCached(const std::string& path, std::type_index type) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto it = store.cached.find({path, type});
    return it != store.cached.end() ? it->second : AnyAsset{};
}

AnyAsset Cache(const std::string& path, AnyAsset asset) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // emplace leaves an existing entry alone, so when two threads have read the same file, both
    // get the object that was cached first and the later copy is dropped.
    auto [it, inserted] = store.cached.emplace(std::make_pair(path, asset.Type()), asset);
    return it->second;
}

bool ReadJsonAsset(const std::string& path, const JsonReader& read) {
    const std::filesystem::path file = Resources::ResourcesFolder() / (path + ".json");
    std::optional<std::string> text = ResourcesDetail::ReadFile(file);
    // A missing file is an ordinary outcome and is not logged; the failures below are.
    if (!text) {
        return false;
    }
    Json document;
    try {
        document = Json::parse(*text);
    } catch (const Json::parse_error& error) {
        Debug::LogError(
            fmt::format("Resources: settings asset '{}' is not valid JSON: {}", file.string(), Plain(error.what())));
        return false;
    }
    std::optional<std::string> error;
    {
        // Gives the file name to readers that report field problems through the context while the
        // record is being read.
        SettingsReadContext::Scope reading(file.string());
        error = read(document);
    }
    if (!error) {
        return true;
    }
    std::optional<std::string> field;
    if (document.is_object()) {
        const std::string original = *error;
        // The search runs the reader many times on altered documents; the quiet scope keeps those
        // trial reads from logging through ReportHere.
        SettingsReadContext::Scope again(file.string(), true);
        field = LocateField(document, [](const Json& json) { return json; }, read, original, "");
        // A required field that is missing names itself.
        if (!field) {
            auto quote = original.find("key '");
            auto end = quote == std::string::npos ? quote : original.find("' not found", quote);
            if (end != std::string::npos) {
                // Skips the five characters of "key '": in "key 'size' not found" the quote is at
                // 0 and the end at 9, so four characters from 5 give "size".
                field = original.substr(quote + 5, end - quote - 5);
            }
        }
    }
    if (!document.is_object()) {
        Debug::LogError(fmt::format("Resources: settings asset '{}' cannot be read (the top level is {}, not an "
                                    "object): {}",
                                    file.string(), document.type_name(), Plain(*error)));
        return false;
    }
    if (field) {
        Debug::LogError(fmt::format("Resources: settings asset '{}' has a bad field '{}': {}", file.string(), *field,
                                    Plain(*error)));
    } else {
        Debug::LogError(fmt::format("Resources: settings asset '{}' cannot be read: {}", file.string(), Plain(*error)));
    }
    return false;
}

std::vector<std::string> JsonFilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    ScanFiles(folder, {".json"}, files);
    return files;
}

std::vector<std::string> TextFilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    ScanFiles(folder, {".txt", ".json"}, files);
    return files;
}

std::map<std::string, AnyAsset> RegisteredUnder(const std::string& folder, std::type_index type) {
    std::map<std::string, AnyAsset> result;
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    for (const auto& [path, asset] : store.registered) {
        // Assets are copied into the result, so the caller can go through it after the lock is
        // released.
        if (asset.Type() == type && IsUnder(path, folder)) {
            result.emplace(path, asset);
        }
    }
    return result;
}

std::shared_ptr<TextAsset> LoadText(const std::string& path) {
    const std::filesystem::path base = Resources::ResourcesFolder() / path;
    // The order matters: when both files exist, the .txt is the one loaded.
    for (const char* extension : {".txt", ".json"}) {
        std::filesystem::path file = base;
        // Appends instead of replacing an extension, so a name with a dot survives: "level.1"
        // becomes "level.1.txt", not "level.txt".
        file += extension;
        if (std::optional<std::string> text = ResourcesDetail::ReadFile(file)) {
            return std::make_shared<TextAsset>(base.filename().string(), std::move(*text));
        }
    }
    return nullptr;
}

std::shared_ptr<ResourceRequest> StartAsync(std::string path, std::function<AnyAsset()> load) {
    auto request = std::make_shared<ResourceRequest>(std::move(path));
    // The load itself also runs in the queued task, so a slow file holds up the main thread. The
    // task shares ownership of the request, which therefore completes even if the caller has let
    // go of it.
    System::MainThread::Post([request, load = std::move(load)] { request->Complete(load()); });
    return request;
}

bool Unload(const std::shared_ptr<void>& object) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    bool found = false;
    // Entries are keyed by path and type, so finding one by its object takes a walk over the whole
    // cache. Only the store's reference goes; other holders keep the object alive.
    for (auto it = store.cached.begin(); it != store.cached.end();) {
        if (it->second.Object() == object) {
            it = store.cached.erase(it);
            found = true;
        } else {
            ++it;
        }
    }
    return found;
}

std::string ShortClassName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    // __cxa_demangle allocates with malloc, so the buffer is released with free once the name is
    // copied; free accepts the null of a failed call.
    std::free(demangled);
    // Drop template arguments, then the namespaces and enclosing classes.
    if (auto angle = name.find('<'); angle != std::string::npos) {
        name.erase(angle);
    }
    if (auto colon = name.rfind("::"); colon != std::string::npos) {
        name.erase(0, colon + 2);
    }
    return name;
}

}  // namespace ResourcesDetail

void Resources::SetRoot(const std::filesystem::path& assets) {
    Application::SetDataPath(assets.string());
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // Cleared after the path has changed; the other way round, a load in between could fill the
    // cache from the old folder again. Registered assets stay.
    store.cached.clear();
}

std::filesystem::path Resources::Root() { return Application::DataPath(); }

std::filesystem::path Resources::ResourcesFolder() { return Root() / "Resources"; }

void Resources::AddAny(std::string_view path, AnyAsset asset) {
    std::optional<std::string> key = ResourcesDetail::Normalize(path);
    if (!key || key->empty()) {
        Debug::LogError(fmt::format("Resources: cannot register an asset at '{}'", path));
        return;
    }
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    if (!asset) {
        // Registering an empty asset removes whatever was registered at the path.
        store.registered.erase(*key);
        return;
    }
    store.registered.insert_or_assign(*key, std::move(asset));
}

bool Resources::Remove(std::string_view path) {
    std::optional<std::string> key = ResourcesDetail::Normalize(path);
    if (!key) {
        return false;
    }
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // Cached entries are untouched, so a later load of this path can still find a file's asset.
    return store.registered.erase(*key) > 0;
}

AnyAsset Resources::Load(std::string_view path) {
    std::optional<std::string> key = ResourcesDetail::Normalize(path);
    if (!key || key->empty()) {
        return {};
    }
    if (AnyAsset registered = ResourcesDetail::FindRegistered(*key)) {
        return registered;
    }
    // Goes through the typed load, so the text is cached and shared with Load<TextAsset> callers.
    return AnyAsset::Of(Load<TextAsset>(*key));
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path) {
    // Copied because the view's characters may be gone by the time the queued load runs.
    std::string key(path);
    return ResourcesDetail::StartAsync(key, [key] { return Load(key); });
}

bool Resources::UnloadAsset(const AnyAsset& asset) {
    if (!asset || asset.IsSceneObject()) {
        return false;
    }
    return ResourcesDetail::Unload(asset.Object());
}

int Resources::UnloadUnused() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    int count = 0;
    for (auto it = store.cached.begin(); it != store.cached.end();) {
        // A count of one means the cache is the last owner. The lock keeps other threads from
        // taking a new reference out of the cache between this check and the erase.
        if (it->second.Object().use_count() == 1) {
            it = store.cached.erase(it);
            ++count;
        } else {
            ++it;
        }
    }
    return count;
}

void Resources::Reset() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.registered.clear();
    store.cached.clear();
}

}  // namespace Engine
