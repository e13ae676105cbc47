/*
 * Runs the sound manager against the real asset folder instead of a catalogue written by the test.
 * It registers the sound templates, instantiates the manager from its template, then walks each
 * category's keys and requires a config, a clip of positive length and the matching mixer group.
 * The expected counts are tied to the shipped assets and must change with them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundTemplates.h"
#include "tests/support/SoundCatalogueFixture.h"

using Modules::Sound::MusicCategory;
using Modules::Sound::SoundManager;
using Modules::Sound::SoundTemplates;

// The sound module as the game ships it, from the repository's assets folder.
class AuthoredSoundsTest : public Testing::SoundCatalogueFixture {
protected:
    // The base sets up first, then the asset source is pointed at the repository folder.
    void SetUp() override {
        SoundCatalogueFixture::SetUp();
        UseAssets(std::string(CREAMLINE_SOURCE_DIR) + "/assets");
    }
};

TEST_F(AuthoredSoundsTest, EveryLinkedSoundLoadsWithItsClipAndMixerGroup) {
    // The 44 equals the sum of the category counts below: 25 + 17 + 2.
    EXPECT_EQ(SoundTemplates::Register(), 44);
    auto made = Engine::Templates::Find(SoundTemplates::SoundManagerPath);
    ASSERT_NE(made, nullptr);
    auto* manager = Engine::Object::Instantiate(*made)->GetComponent<SoundManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->musicController && manager->soundController);

    const auto keys = manager->CatalogueKeys();
    ASSERT_EQ(keys.size(), 3u);
    const std::pair<MusicCategory, std::size_t> expected[] = {
        {MusicCategory::UI, 25}, {MusicCategory::InGame, 17}, {MusicCategory::Music, 2}};
    // Keys, containers and expectations share one index, so the container order UI, InGame, Music
    // is checked as well.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(Modules::Sound::ToString(expected[i].first));
        EXPECT_EQ(keys[i].first, expected[i].first);
        EXPECT_EQ(keys[i].second.size(), expected[i].second);
        ASSERT_NE(manager->containers[i].categoryMixerGroup, nullptr);
        EXPECT_EQ(manager->containers[i].categoryMixerGroup->name(), Modules::Sound::ToString(expected[i].first));
        for (const std::string& key : keys[i].second) {
            Modules::Sound::SoundConfig* config = manager->SoundConfigByKey(key);
            ASSERT_NE(config, nullptr) << key;
            ASSERT_NE(config->Clip(), nullptr) << key;
            EXPECT_GT(config->Clip()->length(), 0.0f) << key;
        }
    }
    // Catches problems that were only logged during loading and left the results above intact.
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
}
