/*
 * Exercises a JSON store that maps file types to file names and keeps its files in a Saves folder.
 * The tests build the store as a component, call it by file type, then compare the answer with the
 * real files in a temporary folder and with the captured log. The data path is set before a store
 * exists, because creating the store already makes its folder. One test drives a settings entry
 * without the store to force a failed save, and the last two build the store from its registered
 * template.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "game/shell/FileSettings.h"
#include "game/shell/Files.h"
#include "game/shell/JsonHelper.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using EngineTests::ReadText;
using EngineTests::WriteText;
using Jotter::JsonObject;
using Jotter::JsonValue;
using Tarv::FileSettings;
using Tarv::Files;
using Tarv::FileType;

class FilesTest : public Testing::EngineFixture {
protected:
    // The data path has to point into the temporary folder before MakeFiles runs, or the store
    // would make its folder somewhere else. The folder itself is not created here, so a test can
    // see the store make it.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::Reset();
        Engine::Application::SetPersistentDataPath((temp / "data").string());
    }
    // The global resource and path state is reset before the base fixture goes down. The temporary
    // folder is a member, so its files last until the fixture object is destroyed, after this
    // method.
    void TearDown() override {
        Engine::Resources::Reset();
        Engine::Application::Reset();
        EngineFixture::TearDown();
    }

    std::filesystem::path SavesFolder() const { return temp / "data" / "Saves"; }

    // The settings arrive after AddComponent has returned, so the creation hook sees none of them.
    // The tests therefore depend on the store looking up its entries when it is used.
    Files* MakeFiles(std::vector<FileSettings> settings, bool debug = false) {
        Engine::GameObject* object = Engine::GameObject::Create("Files");
        Files* files = object->AddComponent<Files>();
        files->settings = std::move(settings);
        files->debug = debug;
        return files;
    }

    // The version tells which write a later read returned; the name gives the object a second key,
    // so equality covers more than one value.
    static JsonObject Sample(int version) { return JsonObject{{"version", JsonValue(std::int64_t{version})}, {"name", JsonValue("EN")}}; }

    EngineTests::TempFolder temp;
};

TEST_F(FilesTest, TheFolderIsMadeWhenTheStoreIsCreated) {
    EXPECT_FALSE(std::filesystem::exists(SavesFolder()));
    Files* files = MakeFiles({});
    EXPECT_TRUE(std::filesystem::is_directory(SavesFolder()));
    EXPECT_EQ(static_cast<int>(files->StaticType()), 61);

    // The folder is removed behind the store's back. The query still answers false, since no file
    // is there, but leaves the folder in place for a write that may follow.
    std::filesystem::remove_all(SavesFolder());
    EXPECT_FALSE(files->Exists(FileType::Localization));
    EXPECT_TRUE(std::filesystem::is_directory(SavesFolder())) << "every use makes it again";
}

TEST_F(FilesTest, PutAndGetRoundTripInsideTheFolder) {
    Files* files = MakeFiles({FileSettings("Localization.json", FileType::Localization)});
    files->PutIntoFile(FileType::Localization, Sample(1));

    const std::filesystem::path file = SavesFolder() / "Localization.json";
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    // The raw text is compared, so the file must hold exactly the serialised object, with no
    // header or trailing newline added by the store.
    EXPECT_EQ(ReadText(file), Tarv::JsonHelper::ToJSON(Sample(1)));
    EXPECT_TRUE(files->Exists(FileType::Localization));
    EXPECT_EQ(files->GetFromFile(FileType::Localization), Sample(1));
    EXPECT_EQ(log().Count(Engine::LogType::Error) + log().Count(Engine::LogType::Warning), 0u);
    // A save goes through a sibling file ending in .tmp, which is gone once the save has
    // succeeded.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(FilesTest, ATypeWithoutSettingsIsAnErrorAndWritesNothing) {
    Files* files = MakeFiles({FileSettings("Localization.json", FileType::Localization)});
    // Only Localization has an entry, so Profile gives the store no file name to write to.
    files->PutIntoFile(FileType::Profile, Sample(1));
    EXPECT_EQ(log().Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log().ContainsError("File 'Profile' does not exist!"));
    EXPECT_TRUE(std::filesystem::is_empty(SavesFolder()));

    // The log is cleared between steps, because the same message from the previous call would
    // otherwise satisfy the next check.
    log().Clear();
    EXPECT_FALSE(files->GetFromFile(FileType::Profile));
    EXPECT_TRUE(log().ContainsError("File 'Profile' does not exist!"));

    log().Clear();
    EXPECT_FALSE(files->Exists(FileType::Profile));
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u) << "Exists reports only with debug";
    // The flag takes effect on the living store: the same query that was silent a moment ago now
    // logs the error.
    files->debug = true;
    EXPECT_FALSE(files->Exists(FileType::Profile));
    EXPECT_TRUE(log().ContainsError("File 'Profile' does not exist!"));
}

TEST_F(FilesTest, ALaterEntryOfATypeWins) {
    // Both entries claim the same type. The write goes to second.json, and first.json is not even
    // created.
    Files* files = MakeFiles({FileSettings("first.json", FileType::Localization),
                              FileSettings("second.json", FileType::Localization)});
    files->PutIntoFile(FileType::Localization, Sample(2));
    EXPECT_FALSE(std::filesystem::exists(SavesFolder() / "first.json"));
    EXPECT_TRUE(std::filesystem::exists(SavesFolder() / "second.json"));
}

TEST_F(FilesTest, AMissingFileWarnsAndForgetsWhatAnEarlierReadLeft) {
    Files* files = MakeFiles({FileSettings("Localization.json", FileType::Localization)});
    files->PutIntoFile(FileType::Localization, Sample(1));
    // This read must succeed first, so that the entry holds content which could wrongly be
    // returned once the file is gone.
    ASSERT_EQ(files->GetFromFile(FileType::Localization), Sample(1));

    std::filesystem::remove(SavesFolder() / "Localization.json");
    EXPECT_FALSE(files->GetFromFile(FileType::Localization)) << "no stale content from the earlier read";
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning, "is not found!"));
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning, "<color=#0000FFFF>"));
    // The slash is doubled because the subfolder is "/Saves/" and another slash is put before the
    // file name. The file system reads both as one separator, but the logged text shows them.
    EXPECT_TRUE(log().Contains(Engine::LogType::Warning, "/Saves//Localization.json"));
}

TEST_F(FilesTest, AFileThatHoldsNoJsonObjectReadsAsNothing) {
    Files* files = MakeFiles({FileSettings("Localization.json", FileType::Localization)});
    // The array is cut off, so the text fails to parse. The read then logs an error and gives an
    // empty result.
    WriteText(SavesFolder() / "Localization.json", "[1, 2");
    EXPECT_FALSE(files->GetFromFile(FileType::Localization));
    EXPECT_TRUE(log().ContainsError("not JSON"));
}

TEST_F(FilesTest, AKillBetweenWriteAndRenameLeavesTheOldFile) {
    Files* files = MakeFiles({FileSettings("Localization.json", FileType::Localization)});
    files->PutIntoFile(FileType::Localization, Sample(1));
    // What a kill while the temporary file was written leaves behind.
    const std::filesystem::path file = SavesFolder() / "Localization.json";
    WriteText(file.string() + ".tmp", "{\"version\": 2, \"na");

    EXPECT_EQ(files->GetFromFile(FileType::Localization), Sample(1));
    // The next save must cope with the leftover: it replaces the half-written text, and the rename
    // then takes the temporary file away. Version 3 differs from both the old file and the
    // leftover.
    files->PutIntoFile(FileType::Localization, Sample(3));
    EXPECT_EQ(files->GetFromFile(FileType::Localization), Sample(3));
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

TEST_F(FilesTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
    FileSettings settings("Localization.json", FileType::Localization);
    // No store is involved here, so the test has to make the folder itself.
    std::filesystem::create_directories(SavesFolder());
    const std::string folder = SavesFolder().string();
    ASSERT_TRUE(settings.Save(folder, Sample(1)));
    const std::string file = folder + "/Localization.json";
    // A directory with the temporary file's name cannot be opened for writing, so the next save
    // fails before it can touch the real file.
    std::filesystem::create_directories(file + ".tmp");

    EXPECT_FALSE(settings.Save(folder, Sample(2)));
    EXPECT_TRUE(log().ContainsError("could not be saved"));
    // Loading again makes the following checks speak about the file on disk and not about what the
    // failed save left in memory.
    settings.Load(folder);
    EXPECT_EQ(settings.Dictionary(), Sample(1));
    EXPECT_EQ(settings.Text(), ReadText(file));
    EXPECT_EQ(settings.fullPath, file);
}

TEST_F(FilesTest, TheDebugLineNamesTypeAndPathInColour) {
    Files* files = MakeFiles({FileSettings("Localization.json", FileType::Localization)}, true);
    files->PutIntoFile(FileType::Localization, Sample(1));
    // The message is matched letter for letter, "tp" and the doubled slash included.
    const std::string expected = "Save <color=cyan>Localization</color> tp <color=yellow>" + (temp / "data").string() +
                                 "/Saves//Localization.json</color>";
    EXPECT_TRUE(log().Contains(Engine::LogType::Log, expected)) << expected;
}

TEST_F(FilesTest, TheTemplateCarriesTheAuthoredLocalizationFile) {
    // The root is set before the template is registered and instantiated, so the authored entries
    // can be found whichever of the two steps reads them.
    Engine::Resources::SetRoot(std::filesystem::path(CREAMLINE_SOURCE_DIR) / "assets");
    Files::RegisterTemplate();
    auto original = Engine::Templates::Find(Files::kTemplatePath);
    ASSERT_TRUE(original);
    Engine::GameObject* made = Engine::Object::Instantiate(*original);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "Files(Clone)");
    Files* files = made->GetComponent<Files>();
    ASSERT_TRUE(files);
    ASSERT_EQ(files->settings.size(), 1u);
    EXPECT_EQ(files->settings[0].type, FileType::Localization);
    EXPECT_EQ(files->settings[0].path, "Localization.json");
    EXPECT_FALSE(files->debug);
    EXPECT_EQ(files->subFolder, "/Saves/");
    EXPECT_TRUE(std::filesystem::is_directory(SavesFolder()));
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
}

TEST_F(FilesTest, TheTemplateWithoutItsAssetStillMakesAStore) {
    // The temporary folder holds no such asset. The failure is logged with the resource path, and
    // the store is still made, with no entries.
    Engine::Resources::SetRoot(temp.Path());
    Files::RegisterTemplate();
    Engine::GameObject* made = Engine::Object::Instantiate(*Engine::Templates::Find(Files::kTemplatePath));
    ASSERT_TRUE(made && made->GetComponent<Files>());
    EXPECT_TRUE(made->GetComponent<Files>()->settings.empty());
    EXPECT_TRUE(log().ContainsError("SystemInstantiator/Files"));
}

}  // namespace
