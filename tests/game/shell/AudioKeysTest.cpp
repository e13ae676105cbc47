/*
 * Plays each audio key of the game against the shipped assets and checks that the sound is live in
 * the category its group stands for. A wrong key or a sound filed elsewhere thus fails under the
 * name of that key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundTemplates.h"
#include "game/shell/AudioKeys.h"
#include "game/shell/SoundHelper.h"
#include "tests/support/SoundCatalogueFixture.h"

using Modules::Sound::MusicCategory;
using Modules::Sound::SoundManager;

// The game's keys against the catalogue the game ships (the repository's assets).
class AudioKeysTest : public Testing::SoundCatalogueFixture {
protected:
    void SetUp() override {
        SoundCatalogueFixture::SetUp();
        UseAssets(std::string(CREAMLINE_SOURCE_DIR) + "/assets");
    }
};

TEST_F(AudioKeysTest, EveryKeyPlaysInTheCategoryOfItsGroup) {
    // The template has to be registered before the helper is given its path, and the manager is
    // looked up only after the helper exists.
    Modules::Sound::SoundTemplates::Register();
    Code::SoundHelper sound(Engine::AssetRef<Engine::Template>(Modules::Sound::SoundTemplates::SoundManagerPath));
    SoundManager* manager = SoundManager::InstanceIfExist();
    ASSERT_NE(manager, nullptr);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_EQ(Code::AudioKeys::All().size(), 44u);
    for (const auto& [group, key] : Code::AudioKeys::All()) {
        SCOPED_TRACE(std::string(key));
        // Any group other than the two named here is expected to be music.
        const MusicCategory expected =
            group == "UI" ? MusicCategory::UI : group == "Gameplay" ? MusicCategory::InGame : MusicCategory::Music;
        const std::optional<System::Guid> played = sound.PlaySound(std::string(key), false);
        ASSERT_TRUE(played && !played->IsEmpty());
        const auto live = manager->ActiveSoundsGuidsByCategory(expected);
        EXPECT_NE(std::find(live.begin(), live.end(), *played), live.end());
        // Stopped at once, so that sounds do not pile up from key to key.
        sound.StopSound(played);
    }
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
}
