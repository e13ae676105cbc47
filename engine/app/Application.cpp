/*
 * Keeps the application's facts in one process-wide State behind one mutex. The static getters and
 * setters pass small lambdas to Read and Write, which take the lock around them, and nothing else
 * touches the state. Some answers are derived instead of stored, such as the editor check, the
 * streaming-assets path and whether a quit was requested. Opening an address or quitting is merely
 * logged and recorded here for others to read.
 */
#include "engine/app/Application.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <fmt/format.h>

#include "engine/Debug.h"

namespace Engine {

namespace {

std::string DefaultDataPath() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* assets = std::getenv("CREAMLINE_ASSETS"); assets != nullptr && *assets != '\0') {
        return assets;
    }
    if (const char* source = std::getenv("CREAMLINE_SOURCE_DIR"); source != nullptr && *source != '\0') {
        // A source folder of /src gives /src/assets, whereas the variable above is used as it
        // stands.
        return (std::filesystem::path(source) / "assets").string();
    }
#ifdef CREAMLINE_SOURCE_DIR
    return (std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets").string();
#else
    return "assets";
#endif
}

// These initialisers are also what Reset restores, so a new fact needs its default here.
struct State {
    RuntimePlatform platform = RuntimePlatform::Android;
    bool isPlaying = true;
    std::string installerName = "creamline.standin.installer";
    std::string version = "1.0.0";
    std::string identifier = "com.creamline.cakes";
    // Evaluated for each State constructed, so a reset reads the environment variables again.
    std::string dataPath = DefaultDataPath();
    std::string persistentDataPath = "creamline-data";
    std::string temporaryCachePath = "creamline-data/cache";
    std::vector<std::string> openedUrls;
    int targetFrameRate = -1;
    bool runInBackground = false;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    SystemLanguage language = SystemLanguage::English;
    bool focused = true;
    bool paused = false;
    int quitCount = 0;
    int quitExitCode = 0;
};

// A function-local static is built on first use, so the lock also works when called from another
// file's static initialiser.
std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

// The reference is unguarded by itself; callers must hold Mutex() while they use it.
State& Data() {
    static State state;
    return state;
}

// The auto return type yields a value, not a reference, so strings and lists are copied before the
// lock is released.
template <typename F>
auto Read(F read) {
    std::lock_guard lock(Mutex());
    return read(Data());
}

// The mutex is not recursive: a lambda given to Read or Write must not call another Application
// method.
template <typename F>
void Write(F write) {
    std::lock_guard lock(Mutex());
    write(Data());
}

}  // namespace

std::string_view ToString(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::MacEditor: return "MacEditor";
        case RuntimePlatform::Mac: return "Mac";
        case RuntimePlatform::Windows: return "Windows";
        case RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case RuntimePlatform::Ios: return "Ios";
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::Linux: return "Linux";
        case RuntimePlatform::LinuxEditor: return "LinuxEditor";
        case RuntimePlatform::Web: return "Web";
    }
    // Reached only by a value outside the enumeration, since each named platform returns above.
    return "Unknown";
}

RuntimePlatform Application::Platform() {
    return Read([](const State& s) { return s.platform; });
}
void Application::SetPlatform(RuntimePlatform platform) {
    Write([&](State& s) { s.platform = platform; });
}
bool Application::IsEditor() {
    // Read once, so the three comparisons judge the same value even if another thread changes the
    // platform.
    RuntimePlatform platform = Platform();
    return platform == RuntimePlatform::MacEditor || platform == RuntimePlatform::WindowsEditor ||
           platform == RuntimePlatform::LinuxEditor;
}
bool Application::IsPlaying() {
    return Read([](const State& s) { return s.isPlaying; });
}
void Application::SetIsPlaying(bool playing) {
    Write([&](State& s) { s.isPlaying = playing; });
}

std::string Application::InstallerName() {
    return Read([](const State& s) { return s.installerName; });
}
void Application::SetInstallerName(std::string_view name) {
    Write([&](State& s) { s.installerName = name; });
}
std::string Application::Version() {
    return Read([](const State& s) { return s.version; });
}
void Application::SetVersion(std::string_view version) {
    Write([&](State& s) { s.version = version; });
}
std::string Application::Identifier() {
    return Read([](const State& s) { return s.identifier; });
}
void Application::SetIdentifier(std::string_view identifier) {
    Write([&](State& s) { s.identifier = identifier; });
}

std::string Application::DataPath() {
    return Read([](const State& s) { return s.dataPath; });
}
void Application::SetDataPath(std::string_view path) {
    Write([&](State& s) { s.dataPath = path; });
}
std::string Application::StreamingAssetsPath() {
    // Computed from the current data path at each call, so it follows SetDataPath: /game gives
    // /game/StreamingAssets.
    return (std::filesystem::path(DataPath()) / "StreamingAssets").string();
}
std::string Application::PersistentDataPath() {
    return Read([](const State& s) { return s.persistentDataPath; });
}
void Application::SetPersistentDataPath(std::string_view path) {
    Write([&](State& s) { s.persistentDataPath = path; });
}
std::string Application::TemporaryCachePath() {
    return Read([](const State& s) { return s.temporaryCachePath; });
}
void Application::SetTemporaryCachePath(std::string_view path) {
    Write([&](State& s) { s.temporaryCachePath = path; });
}

// The folder is made before any path changes, so a failure leaves both old paths in force.
// SetPersistentDataPath and SetTemporaryCachePath, by contrast, store a path without creating
// anything.
bool Application::SetDataFolder(std::string_view folder) {
    const std::filesystem::path data(folder);
    const std::filesystem::path cache = data / "cache";
    std::error_code ec;
    // Creating the cache folder also creates its missing parents, the data folder among them;
    // folders that already exist are no error.
    std::filesystem::create_directories(cache, ec);
    if (ec) {
        Debug::LogError(fmt::format("Application: cannot create data folder '{}': {}", data.string(), ec.message()));
        return false;
    }
    // Both paths change under one lock, after the disk work is done.
    Write([&](State& s) {
        s.persistentDataPath = data.string();
        s.temporaryCachePath = cache.string();
    });
    return true;
}

void Application::OpenURL(std::string_view url) {
    // Logged before the lock is taken, because log listeners run inside this call and may read
    // Application themselves.
    Debug::Log(fmt::format("Application: open URL {}", url));
    Write([&](State& s) { s.openedUrls.emplace_back(url); });
}
std::vector<std::string> Application::OpenedUrls() {
    return Read([](const State& s) { return s.openedUrls; });
}

int Application::TargetFrameRate() {
    return Read([](const State& s) { return s.targetFrameRate; });
}
void Application::SetTargetFrameRate(int rate) {
    // Stored as given, with no range check; -1 and 0 are left for the reader to interpret.
    Write([&](State& s) { s.targetFrameRate = rate; });
}
bool Application::RunInBackground() {
    return Read([](const State& s) { return s.runInBackground; });
}
void Application::SetRunInBackground(bool run) {
    Write([&](State& s) { s.runInBackground = run; });
}
NetworkReachability Application::InternetReachability() {
    return Read([](const State& s) { return s.reachability; });
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    // A recorded setting: no network is probed when it is read.
    Write([&](State& s) { s.reachability = reachability; });
}
SystemLanguage Application::GetSystemLanguage() {
    return Read([](const State& s) { return s.language; });
}
void Application::SetSystemLanguage(SystemLanguage language) {
    Write([&](State& s) { s.language = language; });
}

bool Application::IsFocused() {
    return Read([](const State& s) { return s.focused; });
}
void Application::SetFocused(bool focused) {
    // Sets the flag alone; it raises no event and leaves the paused flag as it was.
    Write([&](State& s) { s.focused = focused; });
}
bool Application::IsPaused() {
    return Read([](const State& s) { return s.paused; });
}
void Application::SetPaused(bool paused) {
    Write([&](State& s) { s.paused = paused; });
}

// Repeated requests add up while the last code wins: Quit(0) followed by Quit(3) leaves a count of
// 2 and a code of 3.
void Application::Quit(int exitCode) {
    Debug::Log(fmt::format("Application: quit requested ({})", exitCode));
    Write([&](State& s) {
        ++s.quitCount;
        s.quitExitCode = exitCode;
    });
}
bool Application::QuitRequested() {
    // Judged by the count, because an exit code of 0 is also the value before any request.
    return QuitCount() > 0;
}
int Application::QuitExitCode() {
    return Read([](const State& s) { return s.quitExitCode; });
}
int Application::QuitCount() {
    return Read([](const State& s) { return s.quitCount; });
}

void Application::Reset() {
    // The new State is built while the lock is held, which works because DefaultDataPath does not
    // take it.
    Write([](State& s) { s = State{}; });
}

}  // namespace Engine
