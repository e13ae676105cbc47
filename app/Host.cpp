#include "app/Host.h"

#include <filesystem>
#include <ostream>
#include <system_error>

#include "engine/core/Player.h"
#include "engine/core/SceneManager.h"
#include "runtime/MainThread.h"

namespace App {

Host::Host(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

int Host::Run() {
    if (!Boot()) return 1;
    RunFrames();
    Shutdown();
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

void Host::Shutdown() { Engine::Player::Shutdown(); }

}  // namespace App
