#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/app/Application.h"
#include "engine/resources/Resources.h"
#include "framework/core/assetlinks/GUIDMapper.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace AssetLinkTests {

// The engine fixture over an assets folder of its own (Resources/ and StreamingAssets/ in a
// temp folder), with the GUID map forgotten before and after each test.
class AssetsFolderFixture : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        previous_ = Engine::Application::DataPath();
        Engine::Resources::SetRoot(root.Path());
        Modules::General::GUIDMapper::Reset();
    }
    void TearDown() override {
        Modules::General::GUIDMapper::Reset();
        EngineFixture::TearDown();
        Engine::Resources::Reset();
        Engine::Resources::SetRoot(previous_);
    }

    void WriteAsset(const std::string& relative, const std::string& text) {
        EngineTests::WriteText(root / relative, text);
    }
    void WriteGuids(const std::string& json) { WriteAsset("StreamingAssets/guids", json); }

    // Steps frames (sleeping a little between them, as web requests finish on their own
    // thread) until the condition holds; false when it still does not after `frames`.
    bool StepUntil(const std::function<bool()>& condition, int frames = 2000) {
        for (int i = 0; i < frames && !condition(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            StepFrames(1);
        }
        return condition();
    }

    EngineTests::TempFolder root;

private:
    std::string previous_;
};

}  // namespace AssetLinkTests
