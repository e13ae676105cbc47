#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/SystemLanguage.h"

namespace Engine {

enum class RuntimePlatform {
    MacEditor,
    Mac,
    Windows,
    WindowsEditor,
    Ios,
    Android,
    Linux,
    LinuxEditor,
    Web,
};

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

std::string_view ToString(RuntimePlatform platform);

// Facts about the running application. The defaults describe the game installed by the stand-in
// installer on an Android phone; every fact can be set (by the host and by tests). Safe to read from
// any thread.
class Application {
public:
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    // True on the editor platforms.
    static bool IsEditor();
    static bool IsPlaying();
    static void SetIsPlaying(bool playing);

    // The installer the package came from ("creamline.standin.installer" by default).
    static std::string InstallerName();
    static void SetInstallerName(std::string_view name);
    static std::string Version();
    static void SetVersion(std::string_view version);
    static std::string Identifier();
    static void SetIdentifier(std::string_view identifier);

    // The assets folder: resources under <data>/Resources, streaming assets under
    // <data>/StreamingAssets. Default: $CREAMLINE_ASSETS, else <CREAMLINE_SOURCE_DIR>/assets
    // (environment, then the build's value), else ./assets.
    static std::string DataPath();
    static void SetDataPath(std::string_view path);
    static std::string StreamingAssetsPath();
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string_view path);
    static std::string TemporaryCachePath();
    static void SetTemporaryCachePath(std::string_view path);
    // Creates the folder (and its cache folder <dir>/cache) and makes them the persistent-data
    // and temporary-cache paths. False, with an error logged, when the folder cannot be made.
    static bool SetDataFolder(std::string_view folder);

    // Logs the address and records it; nothing is opened.
    static void OpenURL(std::string_view url);
    static std::vector<std::string> OpenedUrls();

    // Frames per second of the real-time loop (Player::StepRealtime); -1 or 0: the default, 60.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int rate);
    static bool RunInBackground();
    static void SetRunInBackground(bool run);
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
    static SystemLanguage GetSystemLanguage();
    static void SetSystemLanguage(SystemLanguage language);

    // Focus and pause as last raised by the host.
    static bool IsFocused();
    static void SetFocused(bool focused);
    static bool IsPaused();
    static void SetPaused(bool paused);

    // Records the request (the host ends its loop when it sees one).
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int QuitExitCode();
    static int QuitCount();

    // Every fact back to its default, the opened-address list and quit requests cleared.
    static void Reset();
};

}  // namespace Engine
