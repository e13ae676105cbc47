#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "framework/periphery/gpx/GpxManager.h"
#include "framework/periphery/gpx/GpxStoreTarget.h"
#include "framework/periphery/gpx/LocalUserGpx.h"
#include "framework/periphery/gpx/QxGPXSettings.h"
#include "framework/periphery/gpx/SocialGpx.h"
#include "kits/common/Outbox.h"
#include "kits/games_platform/Simulator.h"
#include "runtime/MainThread.h"
#include "tests/support/DataFolderFixture.h"

namespace GpxTests {

// The games-platform wrappers over the stand-in phone and its games-platform kit, in a data
// folder of their own; the manager, the store target and the settings forgotten around each test.
class GpxFixture : public Testing::DataFolderFixture {
protected:
    void SetUp() override {
        DataFolderFixture::SetUp();
        Forget();
    }
    void TearDown() override {
        Forget();
        DataFolderFixture::TearDown();
    }

    // Lets every answer the kit has been asked for arrive and be handled on the main thread
    // (answers that ask again included).
    static void Settle() {
        for (int i = 0; i < 8; ++i) {
            Kits::GamesPlatform::Simulator::Flush();
            System::MainThread::Drain();
        }
    }

    // How often the kit was called with the native method.
    static int NativeCalls(const std::string& method) {
        int count = 0;
        for (const auto& line : Kits::Outbox::Lines("games_platform"))
            if (line.contains("call") && line["call"] == method) ++count;
        return count;
    }
    static std::vector<nlohmann::ordered_json> NativeCallLines(const std::string& method) {
        std::vector<nlohmann::ordered_json> lines;
        for (const auto& line : Kits::Outbox::Lines("games_platform"))
            if (line.contains("call") && line["call"] == method) lines.push_back(line);
        return lines;
    }

    // A social platform over a fresh local user, with a web client id when one is given.
    static std::shared_ptr<Modules::Gpx::SocialGpx> MakeSocial(std::string webClientId = {}) {
        auto settings = std::make_shared<Modules::Gpx::QxGPXSettings>();
        settings->webClientId = std::move(webClientId);
        return std::make_shared<Modules::Gpx::SocialGpx>(std::make_shared<Modules::Gpx::LocalUserGpx>(), settings);
    }

private:
    static void Forget() {
        Modules::Gpx::GpxManager::Reset();
        Modules::Gpx::GpxStoreTarget::Set(std::nullopt);
        Modules::Gpx::QxGPXSettings::ResetCache();
        Engine::Resources::Reset();
    }
};

}  // namespace GpxTests
