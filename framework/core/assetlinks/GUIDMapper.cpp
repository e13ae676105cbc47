/*
 * Reads a text map from GUIDs to asset paths and answers lookups in it. The map is loaded once per
 * run, by the hook registered at program load or by the first lookup, whichever comes first. The
 * path comes from PathUtils, the text from a file or a web request, and the parsed result replaces
 * the shared map only when it could be read. A failed load thus leaves an empty map, and lookups
 * then give the empty text.
 */
#include "framework/core/assetlinks/GUIDMapper.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/web/WebRequest.h"
#include "framework/core/assetlinks/PathUtils.h"
#include "framework/core/json/Json.h"
#include "framework/core/logging/CustomDebug.h"

namespace Modules::General {

namespace {

// Kept apart because it is needed twice: once at program load and again after each engine reset.
void InitializeBeforeFirstScene() {
    Engine::SceneManager::AddBeforeFirstSceneLoad(&GUIDMapper::RuntimeInitialize);
}

// Registered when the program loads; the engine forgets its hooks at every reset, and a reset
// starts a new run, so the map is forgotten and the hook registered again after each.
[[maybe_unused]] const bool registeredWithTheEngine = [] {
    InitializeBeforeFirstScene();
    Engine::Player::AddResetCallback([] {
        GUIDMapper::Reset();
        InitializeBeforeFirstScene();
    });
    return true;
}();

// The file's text through a web request, waited for here; none (with the reason) on an error.
std::optional<std::string> Fetch(const std::string& url, std::string& reason) {
    // The request is polled once per millisecond, so the calling thread stands still until it
    // ends. The text is taken before Dispose, while the request still holds it.
    std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Get(url);
    request->SendWebRequest();
    while (!request->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::optional<std::string> text;
    if (request->error().empty())
        text = request->text();
    else
        reason = request->error();
    request->Dispose();
    return text;
}

}  // namespace

void GUIDMapper::RuntimeInitialize() {
    if (!isParse) Parse();
}

void GUIDMapper::Parse() {
    if (isParse) return;
    // Set before the read, so the early returns below also count as an attempt and later lookups
    // do not start another one.
    isParse = true;
    guidMap.clear();
    filePath = PathUtils::AppendPathComponent(PathUtils::GetDataRoot(), FILE_NAME);
    const double started = Engine::Time::realtimeSinceStartup();

    std::optional<std::string> text;
    // This reason serves the plain file branch, which reports none of its own; Fetch overwrites it
    // when a request fails.
    std::string reason = "no such file";
    if (filePath.find(PathUtils::WWW_FILE_PREFIX) != std::string::npos)
        text = Fetch(filePath, reason);
    else
        text = Engine::ResourcesDetail::ReadFile(std::filesystem::path(filePath));
    if (!text) {
        CustomDebug::LogError("GUIDMapper.Error can't find file : " + filePath);
        Engine::Debug::LogWarning(
            fmt::format("GUIDMapper: cannot read the GUID map {} ({}); asset links by GUID find "
                        "nothing",
                        filePath, reason));
        return;
    }

    // Parsed into a local map, so guidMap stays empty unless the text proves to be a JSON object.
    std::map<std::string, std::string, std::less<>> map;
    std::string problem;
    bool read = false;
    // Two results come back: read tells whether the text was an object at all, clean whether all
    // of its entries were texts. An unclean map is still used.
    const bool clean = Jotter::Json::TryDeserialize(*text, map, &problem, false, &read);
    if (!read) {
        Engine::Debug::LogError(
            fmt::format("GUIDMapper: the GUID map {} is not a JSON object of texts{}; asset "
                        "links by GUID find nothing",
                        filePath, problem.empty() ? "" : " (" + problem + ")"));
        return;
    }
    if (!clean)
        Engine::Debug::LogError(
            fmt::format("GUIDMapper: the GUID map {} holds entries that are not texts ({}); "
                        "they are left out",
                        filePath, problem));
    guidMap = std::move(map);
    // The clock counts seconds, so a load of 0.0125 is logged as 12.5 milliseconds.
    const double elapsed = (Engine::Time::realtimeSinceStartup() - started) * 1000.0;
    CustomDebug::Log(
        fmt::format("GUIDMapper.Parse by : {:.10f} milliseconds for {}", elapsed, guidMap.size()));
}

std::string GUIDMapper::GUIDToAssetPath(std::string_view guid) {
    if (!isParse) Parse();
    // The map's std::less<> comparator lets the view be looked up without building a string first.
    auto found = guidMap.find(guid);
    if (found != guidMap.end()) return found->second;
    CustomDebug::Log(fmt::format("GUIDMapper.Log can't find path for Guid : {}", guid));
    return {};
}

// The reference is to shared state: a later Parse or Reset changes the text behind it, so copy it
// to keep it.
const std::string& GUIDMapper::FilePath() {
    return filePath;
}

// Does not load the map, unlike a lookup, so it gives 0 before the first read.
std::size_t GUIDMapper::Count() {
    return guidMap.size();
}

void GUIDMapper::Reset() {
    guidMap.clear();
    // Clearing this flag is what lets the next lookup or hook read the map again.
    isParse = false;
    filePath.clear();
}

}  // namespace Modules::General
