#include "app/Host.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/FilePrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "runtime/MainThread.h"

namespace App {

Host::Host(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

int Host::Run() {
    if (!Boot()) return 1;
    RunFrames();
    if (!Shutdown()) return 1;
    out_ << "creamline: done\n";
    return 0;
}

bool Host::Boot() {
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    if (ec) {
        err_ << "creamline: cannot create data folder '" << options_.dataDir << "': " << ec.message() << "\n";
        return false;
    }
    out_ << "creamline: data folder " << std::filesystem::absolute(options_.dataDir).string() << "\n";
    out_ << "creamline: seed " << options_.seed << ", frames " << options_.frames << "\n";

    // The data folder holds the preferences file; an unreadable one is moved aside by the store.
    Engine::Application::SetDataFolder(options_.dataDir);
    Engine::Prefs::Install(Engine::FilePrefsStore::InFolder(options_.dataDir));

    System::MainThread::Record();
    Engine::Player::Reset();
    Engine::SceneManager::RegisterScene(kMainScene, [](Engine::Scene) {});
    Engine::SceneManager::LoadScene(kMainScene);
    return true;
}

void Host::RunFrames() {
    for (int i = 0; i < options_.frames; ++i) {
        if (options_.realtime)
            Engine::Player::StepRealtime();
        else
            Engine::Player::Step(kFrameStep);
        ++framesRun_;
    }
}

bool Host::Shutdown() {
    Engine::Player::Shutdown();
    // After the destroy hooks, so what they store is kept.
    if (!Engine::Prefs::Save()) {
        err_ << "creamline: saving the preferences failed\n";
        return false;
    }
    return true;
}

}  // namespace App
