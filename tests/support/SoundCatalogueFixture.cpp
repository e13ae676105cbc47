/*
 * Builds a sound catalogue as files in a folder of its own and points the resource system there,
 * so that the sound manager loads from data a test controls. SetUp redirects the root and clears
 * the GUID map and the manager's singleton state. A test then writes a catalogue or chooses
 * another folder before it calls MakeManager, and TearDown clears the same state and puts the
 * former root back.
 */
#include "tests/support/SoundCatalogueFixture.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "framework/core/assetlinks/GUIDMapper.h"
#include "framework/core/singletons/EngineSingleton.h"
#include "framework/sound/SoundTemplates.h"

namespace Testing {

std::vector<SoundCatalogueFixture::Sound> SoundCatalogueFixture::DefaultSounds() {
    return {
        {"Sound/UI/Click", 0.1f, 1.0f, false},      {"Sound/UI/Pop", 0.5f, 1.0f, false},
        {"Sound/InGame/Cream", 1.0f, 1.0f, false},  {"Sound/InGame/Box", 0.5f, 0.5f, false},
        {"Sound/Music/Theme", 10.0f, 0.6f, false},  {"Sound/Music/Lobby", 10.0f, 1.0f, false},
    };
}

std::vector<SoundCatalogueFixture::Container> SoundCatalogueFixture::DefaultContainers() {
    return {
        {"UI", {"Sound/UI/Click", "Sound/UI/Pop"}},
        {"InGame", {"Sound/InGame/Cream", "Sound/InGame/Box"}},
        {"Music", {"Sound/Music/Theme", "Sound/Music/Lobby"}},
    };
}

void SoundCatalogueFixture::SetUp() {
    EngineFixture::SetUp();
    previousRoot_ = Engine::Application::DataPath();
    Engine::Resources::SetRoot(assets.Path());
    Modules::General::GUIDMapper::Reset();
    Modules::General::EngineSingleton<Modules::Sound::SoundManager>::ResetState();
}

void SoundCatalogueFixture::TearDown() {
    Modules::General::GUIDMapper::Reset();
    EngineFixture::TearDown();
    // Reset after the base teardown, so that whatever the teardown still changes in the singleton
    // state does not reach the next test.
    Modules::General::EngineSingleton<Modules::Sound::SoundManager>::ResetState();
    Engine::Resources::Reset();
    Engine::Resources::SetRoot(previousRoot_);
}

void SoundCatalogueFixture::UseAssets(const std::string& folder) {
    Engine::Resources::SetRoot(folder);
    // GUIDs mapped for the former folder must not be used to resolve links in the new one.
    Modules::General::GUIDMapper::Reset();
}

void SoundCatalogueFixture::WriteCatalogue(const std::vector<Container>& containers, const std::vector<Sound>& sounds) {
    nlohmann::json guids = nlohmann::json::object();
    // Gives a path the GUID it already has, or else the next number as 32 hex digits: the first
    // path gets 1 and the eleventh b, both padded with zeros. Entries are never removed, so the
    // size plus one is always unused.
    auto guidOf = [&](const std::string& path) {
        const std::string file = "assets/Resources/" + path + ".json";
        for (const auto& [guid, mapped] : guids.items())
            if (mapped == file) return guid;
        const std::string guid = fmt::format("{:032x}", guids.size() + 1);
        guids[guid] = file;
        return guid;
    };
    for (const Sound& sound : sounds) {
        const nlohmann::json data = {{"clip", sound.path},
                                     {"length", sound.length},
                                     {"volume", sound.volume},
                                     {"shouldIgnoreSourcesLimit", sound.shouldIgnoreSourcesLimit}};
        EngineTests::WriteText(assets / ("Resources/" + sound.path + ".json"), data.dump());
    }
    nlohmann::json entries = nlohmann::json::array();
    for (std::size_t i = 0; i < containers.size(); ++i) {
        const Container& container = containers[i];
        nlohmann::json links = nlohmann::json::array();
        // An empty path stays an empty link and takes no GUID. A path absent from `sounds` still
        // gets a GUID, but no asset is written for it here, which gives a link to a missing sound.
        for (const std::string& path : container.sounds) links.push_back(path.empty() ? "" : guidOf(path));
        // The index keeps containers of one category apart: "UI" at positions 0 and 2 becomes UI0
        // and UI2.
        const std::string containerPath = fmt::format("Sound/Containers/{}{}", container.category, i);
        EngineTests::WriteText(assets / ("Resources/" + containerPath + ".json"),
                               nlohmann::json{{"soundConfigsAssetsLink", links}}.dump());
        entries.push_back(
            {{"category", container.category}, {"itemsContainer", containerPath}, {"mixerGroupName", container.category}});
    }
    EngineTests::WriteText(assets / "Resources/Sound/SoundManager.json", nlohmann::json{{"containers", entries}}.dump());
    // Written last, because the map fills up only while the container links are being made.
    EngineTests::WriteText(assets / "StreamingAssets/guids", guids.dump());
}

Modules::Sound::SoundManager* SoundCatalogueFixture::MakeManager() {
    Modules::Sound::SoundTemplates::Register();
    auto soundManager = Engine::Templates::Find(Modules::Sound::SoundTemplates::SoundManagerPath);
    // Null when no manager template is found, so callers should check the result before using it.
    if (!soundManager) return nullptr;
    Engine::GameObject* made = Engine::Object::Instantiate(*soundManager);
    Engine::Object::DontDestroyOnLoad(made);
    return made->GetComponent<Modules::Sound::SoundManager>();
}

}  // namespace Testing
