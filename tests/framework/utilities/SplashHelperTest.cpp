/*
 * Checks that the splash image is read from the data folder and sized from its pixels, the screen
 * and the phone's scaling mode, and that bad input gives null or an exception. The fixture sets a
 * temporary data folder and a fixed screen; a test then writes image bytes and perhaps a mode
 * before it calls LoadSplash. CalculateSplashSize is also tested alone, with no file. The data
 * path and the screen facts are shared by the whole process, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/java/Phone.h"
#include "engine/ui/Texture2D.h"
#include "framework/core/utilities/SplashHelper.h"
#include "framework/core/utilities/SplashHelperAndroid.h"
#include "framework/core/utilities/SplashHelperDummy.h"
#include "framework/core/utilities/SplashHelperUtility.h"
#include "runtime/Exceptions.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Phone;
using Engine::Vector2;
using Modules::General::Utilities::SplashHelper;
using Modules::General::Utilities::SplashHelperAndroid;
using Modules::General::Utilities::SplashHelperDummy;
using Modules::General::Utilities::SplashHelperUtility;

// Gives only the signature and the start of the IHDR chunk, with no checksum and no pixel data.
// The declared length of 13 covers width (4 bytes), height (4) and the five bytes at the end.
// Tests that use it rely on the loader needing no more than this.
std::vector<std::uint8_t> PngHeader(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the high byte first, so the shift runs from 24 down to 0: a width of
    // 500 is pushed as 0, 0, 1, 244.
    for (std::uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
    b.insert(b.end(), {8, 6, 0, 0, 0});
    return b;
}

// A 540 x 960 screen and a data folder of its own, whose package may hold a splash image.
class SplashHelperTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dataPathBefore = Engine::Application::DataPath();
        // The test's name is part of the folder name, so the tests of this fixture do not share a
        // folder within a run.
        folder = std::filesystem::temp_directory_path() /
                 ("creamline-splash-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that stopped before TearDown can leave its folder behind, and an old splash image
        // in it would break the test that expects none.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "StreamingAssets");
        Engine::Application::SetDataPath(folder.string());
        Engine::Screen::Facts facts;
        facts.width = 540;
        facts.height = 960;
        Engine::Screen::Set(facts);
    }
    void TearDown() override {
        // The global settings go back first, so the data path no longer points at the folder when
        // it is deleted.
        Engine::Screen::Reset();
        Engine::Application::SetDataPath(dataPathBefore);
        std::filesystem::remove_all(folder);
        EngineFixture::TearDown();
    }

    // Opening the stream truncates the file, so a second call replaces the earlier image and an
    // empty vector leaves a file of zero bytes. The stream closes on return, before a test goes on
    // to load the image.
    void WriteSplash(const std::vector<std::uint8_t>& bytes) {
        const auto file = folder / SplashHelperAndroid::SplashResourcePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void SetScalingMode(int mode) {
        // This is a copy; changing one key and setting the whole back keeps the other phone facts
        // as they were.
        auto facts = Phone::CurrentFacts();
        facts.metaData[Phone::kSplashScalingKey] = mode;
        Phone::SetFacts(facts);
    }

    std::string dataPathBefore;
    std::filesystem::path folder;
};

TEST_F(SplashHelperTest, SplashSizeFollowsTheScalingMode) {
    struct Case {
        Vector2 texture;
        int mode;
        Vector2 expected;
    };
    // With sx = 540 / width and sy = 960 / height, mode 0 takes the smaller scale but at most 1,
    // mode 1 the smaller, and mode 2 the larger. For 500 x 500 these are 1.08 and 1.92, so the
    // sides become 500, 540 and 960. For 270 x 1920 they are 2 and 0.5, so mode 0 gives 135 x 960
    // and mode 2 gives 540 x 3840, taller than the screen. An empty texture must stay zero.
    const std::vector<Case> cases = {
        {{1080, 1920}, 0, {540, 960}},  {{1080, 1920}, 1, {540, 960}}, {{1080, 1920}, 2, {540, 960}},
        {{500, 500}, 0, {500, 500}},    {{500, 500}, 1, {540, 540}},   {{500, 500}, 2, {960, 960}},
        {{1080, 960}, 0, {540, 480}},   {{1080, 960}, 1, {540, 480}},  {{1080, 960}, 2, {1080, 960}},
        {{270, 1920}, 0, {135, 960}},   {{270, 1920}, 2, {540, 3840}}, {{0, 0}, 1, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.texture.x) + "x" + std::to_string(c.texture.y) + " mode " + std::to_string(c.mode));
        const Vector2 size = SplashHelperUtility::CalculateSplashSize(c.texture, c.mode);
        EXPECT_FLOAT_EQ(size.x, c.expected.x);
        EXPECT_FLOAT_EQ(size.y, c.expected.y);
    }
}

TEST_F(SplashHelperTest, AnUnknownModeThrowsItsText) {
    // These are the values just outside the known modes 0 to 2, one on each side.
    for (int mode : {3, -1}) {
        try {
            SplashHelperUtility::CalculateSplashSize({100, 100}, mode);
            // Reached only if the call returns; without it the test would pass when nothing is
            // thrown.
            ADD_FAILURE() << "no error for " << mode;
        } catch (const System::NotImplementedException& error) {
            EXPECT_EQ(std::string(error.what()), "Splash type with value " + std::to_string(mode) + " not implemented!");
        }
    }
}

TEST_F(SplashHelperTest, AScreenWithoutSizeKeepsTheTextureSize) {
    Engine::Screen::Facts facts;
    facts.width = 0;
    facts.height = 0;
    Engine::Screen::Set(facts);
    // Scaling to a screen of zero size would shrink the image to nothing, so the expected result
    // is the texture's own size.
    const Vector2 size = SplashHelperUtility::CalculateSplashSize({300, 200}, 2);
    EXPECT_FLOAT_EQ(size.x, 300);
    EXPECT_FLOAT_EQ(size.y, 200);
}

TEST_F(SplashHelperTest, LoadSplashReadsThePackageImageAndSizesItByThePhonesMode) {
    WriteSplash(PngHeader(500, 500));
    const std::vector<std::pair<int, Vector2>> cases = {{0, {500, 500}}, {1, {540, 540}}, {2, {960, 960}}};
    for (const auto& [mode, expected] : cases) {
        SCOPED_TRACE(mode);
        SetScalingMode(mode);
        // A new helper for each mode means that no size is left over from the pass before.
        SplashHelper helper;
        auto texture = helper.LoadSplash();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), 500);
        EXPECT_EQ(texture->wrapMode, Engine::TextureWrapMode::Clamp);
        EXPECT_FLOAT_EQ(helper.SplashSize().x, expected.x);
        EXPECT_FLOAT_EQ(helper.SplashSize().y, expected.y);
        helper.UnloadSplash(texture);
    }
}

TEST_F(SplashHelperTest, TheMetaDataKeyIsThePhonesSplashKey) {
    // SetScalingMode writes under the phone's key, so the two constants must hold the same text;
    // EXPECT_STREQ compares characters, not pointers.
    EXPECT_STREQ(SplashHelperAndroid::SplashMetaDataKey, Phone::kSplashScalingKey);
}

TEST_F(SplashHelperTest, AMissingOrUnreadableImageGivesNullAndKeepsTheSize) {
    SplashHelperAndroid helper;
    EXPECT_EQ(helper.LoadSplash(), nullptr);
    EXPECT_FLOAT_EQ(helper.SplashSize().x, 0);

    WriteSplash(PngHeader(1080, 1920));
    ASSERT_NE(helper.LoadSplash(), nullptr);
    // An empty file and one without the PNG signature both count as unreadable. The size must stay
    // that of the last good load: 1080 x 1920 halved to 540 x 960, which is the result in each of
    // the three modes.
    for (const auto& bytes : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'n', 'o', 't'}}) {
        WriteSplash(bytes);
        EXPECT_EQ(helper.LoadSplash(), nullptr);
        EXPECT_FLOAT_EQ(helper.SplashSize().x, 540);
        EXPECT_FLOAT_EQ(helper.SplashSize().y, 960);
    }
}

TEST_F(SplashHelperTest, AnUnknownPhoneModeThrowsOutOfLoadSplash) {
    // The image itself is readable, so the mode is the one thing wrong here.
    WriteSplash(PngHeader(10, 10));
    SetScalingMode(7);
    SplashHelper helper;
    EXPECT_THROW(helper.LoadSplash(), System::NotImplementedException);
}

TEST_F(SplashHelperTest, TheDummyThrowsFromEveryOperation) {
    SplashHelperDummy dummy;
    const std::vector<std::function<void()>> operations = {
        [&] { dummy.SplashSize(); },
        [&] { dummy.LoadSplash(); },
        [&] { dummy.UnloadSplash(std::make_shared<Engine::Texture2D>(1, 1)); },
    };
    for (const auto& operation : operations) EXPECT_THROW(operation(), System::NotImplementedException);
}

}  // namespace
