#pragma once

#include <string>
#include <vector>

#include "framework/sound/SoundManager.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace Testing {

// The engine fixture over an assets folder of its own holding an authored sound catalogue: the
// sound-manager asset, one container per category, one asset per sound and the GUID map, in the
// forms the game ships (or over another assets folder). MakeManager registers the templates and instantiates the manager (kept
// across loads), as the game's start-up does.
class SoundCatalogueFixture : public EngineFixture {
public:
    struct Sound {
        std::string path;  // resource path; its last part is the key
        float length = 1.0f;
        float volume = 1.0f;
        bool shouldIgnoreSourcesLimit = false;
    };
    struct Container {
        std::string category;
        std::vector<std::string> sounds;  // resource paths, in link order ("" for a link to nothing)
    };

    // UI: "Click" 0.1 s, "Pop" 0.5 s; InGame: "Cream" 1 s, "Box" 0.5 s at volume 0.5; Music:
    // "Theme" 10 s at 0.6, "Lobby" 10 s.
    static std::vector<Sound> DefaultSounds();
    static std::vector<Container> DefaultContainers();

protected:
    void SetUp() override;
    void TearDown() override;

    // Reads the assets of `folder` (the repository's, for the catalogue the game ships) instead.
    void UseAssets(const std::string& folder);
    // Writes the catalogue; each container plays through a mixer group named after its category.
    void WriteCatalogue(const std::vector<Container>& containers, const std::vector<Sound>& sounds);
    Modules::Sound::SoundManager* MakeManager();

    EngineTests::TempFolder assets;

private:
    std::string previousRoot_;
};

}  // namespace Testing
