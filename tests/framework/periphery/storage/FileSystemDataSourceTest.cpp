/*
 * Follows a model through FileSystemDataSource to disk and back. A save writes a temporary file,
 * moves the actual file to the backup and then renames the temporary one into place; a load tries
 * the actual file, then the backup, then falls back to a new model. The tests share a hooked
 * storage, whose journal records the steps and whose hook can make one fail. Errors met in loading
 * and saving are logged instead of thrown, so the tests read them from ErrorLines, which also
 * empties the log. Fresh sources over the same paths show what was really stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "framework/periphery/serialization/JsonSerializationException.h"
#include "framework/periphery/serialization/StandardBsonSerializer.h"
#include "framework/periphery/storage/CommonFileSystemStorage.h"
#include "framework/periphery/storage/FileSystemDataSource.h"
#include "runtime/Exceptions.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/framework/periphery/storage/HookedFileSystemStorage.h"
#include "tests/framework/periphery/storage/StorageFixture.h"
#include "tests/framework/periphery/storage/StorageModels.h"
#include "tests/framework/periphery/storage/TestSerializers.h"

namespace {

using namespace Modules::Atrium::Storage;
using Modules::Atrium::Serialization::ISerializer;
using Modules::Atrium::Serialization::StandardBsonSerializer;
using StorageTests::Profile;
using EngineTests::ReadText;
using EngineTests::WriteText;
namespace fs = std::filesystem;

using ProfileSource = FileSystemDataSource<Profile>;

class FileSystemDataSourceTest : public StorageTests::StorageFixture {
protected:
    // Sources made here share the fixture's storage, so one journal and one hook cover them all. A
    // null serializer selects BSON.
    std::shared_ptr<ProfileSource> Source(const std::string& path = "Profile.dat",
                                          std::shared_ptr<ISerializer> serializer = nullptr,
                                          DataSourceBackupMode mode = DataSourceBackupMode::KeepPreviousCopy) {
        if (!serializer) serializer = std::make_shared<StandardBsonSerializer>();
        return std::make_shared<ProfileSource>((Roaming() / path).string(), storage, serializer, StorageScope::Roaming,
                                               mode);
    }
    // Loads a fresh source over the same files and answers the model's name.
    std::string StoredName(const std::string& path = "Profile.dat") {
        // A source that is already loaded would answer from memory, so only a new one proves what
        // the files hold.
        auto source = Source(path);
        source->Load();
        return source->TypedDataModel()->name;
    }
    // Load does nothing on a loaded source, so repeated calls change and save the same model
    // instead of reading it again.
    void SaveName(ProfileSource& source, const std::string& name) {
        source.Load();
        source.TypedDataModel()->name = name;
        ASSERT_TRUE(source.Save());
    }
    std::string File(const std::string& name) const { return (Roaming() / name).string(); }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        // The folder does not exist before the first save, and directory_iterator would throw on
        // it.
        if (!fs::exists(Roaming())) return names;
        for (const auto& entry : fs::directory_iterator(Roaming())) names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to compare with a
        // literal list.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::shared_ptr<StorageTests::HookedFileSystemStorage> storage = std::make_shared<StorageTests::HookedFileSystemStorage>();
};

TEST_F(FileSystemDataSourceTest, NothingStoredGivesANewModelWithItsHookRunBeforeItPointsBack) {
    auto source = Source();
    EXPECT_FALSE(source->IsExists());
    EXPECT_FALSE(source->IsLoaded());
    // Without a loaded model there is nothing to write, so Save answers false.
    EXPECT_FALSE(source->Save());
    source->Load();
    ASSERT_TRUE(source->IsLoaded());
    const std::shared_ptr<Profile> model = source->TypedDataModel();
    // The hook runs for a default model too, not only for one read from a file, and the model has
    // no source yet at that moment.
    EXPECT_EQ(model->afterLoadCalls, 1);
    EXPECT_FALSE(model->hadSourceAfterLoad);
    EXPECT_EQ(model->DataSource(), source);
    EXPECT_EQ(source->DataModel(), model);
    EXPECT_EQ(source->Identifier(), "Profile");
    EXPECT_EQ(&source->DataModelType(), &System::TypeOf<Profile>());
    // Loading defaults writes nothing, so the data still counts as not stored.
    EXPECT_FALSE(source->IsExists());
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(ErrorLines().empty());

    source->Load();  // loaded already: the same model
    EXPECT_EQ(source->TypedDataModel(), model);
    EXPECT_EQ(model->afterLoadCalls, 1);
}

TEST_F(FileSystemDataSourceTest, SavesRotateTheActualFileIntoTheBackup) {
    auto source = Source();
    SaveName(*source, "first");
    EXPECT_EQ(Files(), (std::vector<std::string>{"Profile.dat"}));
    // A first save has no actual file to rotate, so no backup step appears. The temporary file is
    // closed before it is renamed.
    EXPECT_EQ(storage->journal, (std::vector<std::string>{"create Profile_tmp.dat", "write Profile_tmp.dat",
                                                          "close Profile_tmp.dat", "move Profile_tmp.dat Profile.dat",
                                                          "moved Profile_tmp.dat Profile.dat"}));
    EXPECT_TRUE(source->IsExists());

    storage->journal.clear();
    SaveName(*source, "second");
    EXPECT_EQ(Files(), (std::vector<std::string>{"Profile.dat", "Profile_bak.dat"}));
    // The delete comes first because a move refuses an existing destination; it is issued even
    // though no backup exists yet. The actual file moves away before the temporary one takes its
    // name, so at each point a complete version is on disk.
    EXPECT_EQ(storage->journal,
              (std::vector<std::string>{"create Profile_tmp.dat", "write Profile_tmp.dat", "close Profile_tmp.dat",
                                        "delete Profile_bak.dat", "move Profile.dat Profile_bak.dat",
                                        "moved Profile.dat Profile_bak.dat", "move Profile_tmp.dat Profile.dat",
                                        "moved Profile_tmp.dat Profile.dat"}));
    EXPECT_EQ(source->Peek(DataSourceFileKind::Actual)->name, "second");
    EXPECT_EQ(source->Peek(DataSourceFileKind::Backup)->name, "first");
    EXPECT_EQ(source->Peek(DataSourceFileKind::Temp), nullptr);
    // The hook before saving ran once for each of the two saves.
    EXPECT_EQ(source->TypedDataModel()->beforeSaveCalls, 2);
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(FileSystemDataSourceTest, SiblingNamesKeepTheExtensionOrHaveNone) {
    struct Case {
        const char* path;
        const char* backup;
        const char* temp;
    };
    // The suffix goes before the last dot only: "slot.one.bin" becomes "slot.one_bak.bin". A name
    // without a dot gets it at the end.
    const Case cases[] = {
        {"Profile.dat", "Profile_bak.dat", "Profile_tmp.dat"},
        {"data", "data_bak", "data_tmp"},
        {"saves/slot.one.bin", "saves/slot.one_bak.bin", "saves/slot.one_tmp.bin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto source = Source(c.path);
        EXPECT_EQ(source->GetAbsolutePath(DataSourceFileKind::Actual), File(c.path));
        EXPECT_EQ(source->GetAbsolutePath(DataSourceFileKind::Backup), File(c.backup));
        EXPECT_EQ(source->GetAbsolutePath(DataSourceFileKind::Temp), File(c.temp));
        SaveName(*source, "one");
        SaveName(*source, "two");  // the folder of a nested path is made on the way
        EXPECT_TRUE(fs::exists(File(c.path)));
        EXPECT_TRUE(fs::exists(File(c.backup)));
        EXPECT_FALSE(fs::exists(File(c.temp)));
    }
    auto disabled = Source("data", nullptr, DataSourceBackupMode::Disabled);
    // With backups disabled, the backup kind and even an undefined kind such as 9 answer the path
    // of the actual file.
    EXPECT_EQ(disabled->GetAbsolutePath(DataSourceFileKind::Backup), File("data"));
    EXPECT_EQ(disabled->GetAbsolutePath(static_cast<DataSourceFileKind>(9)), File("data"));
}

TEST_F(FileSystemDataSourceTest, AFailedWriteLeavesTheActualAndBackupFilesUntouched) {
    auto source = Source();
    SaveName(*source, "first");
    SaveName(*source, "second");
    const std::string actualBefore = ReadText(File("Profile.dat"));
    const std::string backupBefore = ReadText(File("Profile_bak.dat"));
    // Empties the log, so the comparisons below see only the lines of the failing saves.
    ErrorLines();

    // The kind of exception picks the message: an IOException is reported as a failed save, the
    // runtime_error as failed serialization. Both name the temporary file, since the save never
    // got past it.
    const std::pair<std::exception_ptr, std::string> failures[] = {
        {std::make_exception_ptr(std::runtime_error("no serializing today")),
         "Failed to serialize object to file '" + File("Profile_tmp.dat") + "'. See below for details."},
        {std::make_exception_ptr(System::IOException("disk full")),
         "Failed to save file '" + File("Profile_tmp.dat") + "'. See below for details."},
    };
    for (const auto& [error, line] : failures) {
        auto failing = Source("Profile.dat", std::make_shared<StorageTests::FailingSerializer>(error, nullptr));
        failing->Load();
        EXPECT_FALSE(failing->Save());
        // Each failure logs two lines, the message and then the exception as text. Reading them
        // here clears the log for the next round.
        EXPECT_EQ(ErrorLines(), (std::vector<std::string>{line, System::ExceptionToString(error)}));
        EXPECT_EQ(ReadText(File("Profile.dat")), actualBefore);
        EXPECT_EQ(ReadText(File("Profile_bak.dat")), backupBefore);
    }
    // a stale temporary file is ignored by loading and replaced by the next save
    EXPECT_TRUE(fs::exists(File("Profile_tmp.dat")));
    EXPECT_EQ(StoredName(), "second");
    SaveName(*source, "third");
    EXPECT_FALSE(fs::exists(File("Profile_tmp.dat")));
    EXPECT_EQ(StoredName(), "third");
    // The failed saves rotated nothing, so the backup is still the version just before "third".
    EXPECT_EQ(source->Peek(DataSourceFileKind::Backup)->name, "second");
}

TEST_F(FileSystemDataSourceTest, ACorruptActualFileGivesTheBackupAndIsKeptAside) {
    auto source = Source();
    SaveName(*source, "good");
    SaveName(*source, "newer");
    // Written past the source, so the actual file is unreadable while the backup holds "good", the
    // version before "newer".
    WriteText(File("Profile.dat"), "not a document");
    ErrorLines();

    auto reader = Source();
    reader->Load();
    EXPECT_EQ(reader->TypedDataModel()->name, "good");
    const std::vector<std::string> lines = ErrorLines();
    // The three lines are the message, the exception text and the notice about the move. The
    // middle one is not compared, since its wording belongs to the serializer.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Failed to deserialize object from file '" + File("Profile.dat") + "'. See below for details.");
    EXPECT_EQ(lines[2], "The file '" + File("Profile.dat") + "' cannot be read; it is kept aside as '" +
                            File("Profile.dat.corrupt") + "'.");
    EXPECT_EQ(ReadText(File("Profile.dat.corrupt")), "not a document");

    // the next save keeps the good backup instead of rotating the bad file over it
    reader->TypedDataModel()->name = "after";
    // The bad file was moved aside, so there is no actual file to rotate and the backup step is
    // skipped, as in a first save.
    ASSERT_TRUE(reader->Save());
    EXPECT_EQ(reader->Peek(DataSourceFileKind::Backup)->name, "good");
    EXPECT_EQ(StoredName(), "after");
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(FileSystemDataSourceTest, BothFilesCorruptGiveDefaultsAndBothAreKeptAside) {
    WriteText(File("Profile.dat"), "bad actual");
    WriteText(File("Profile_bak.dat"), "bad backup");
    // An aside copy from an earlier failure already holds the name; the newer bad file must
    // replace it rather than fail the move.
    WriteText(File("Profile.dat.corrupt"), "an older bad copy");
    auto source = Source();
    source->Load();
    EXPECT_EQ(source->TypedDataModel()->name, "");
    // Two failed reads still give one model, so the hook runs once.
    EXPECT_EQ(source->TypedDataModel()->afterLoadCalls, 1);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Profile.dat.corrupt", "Profile_bak.dat.corrupt"}));
    EXPECT_EQ(ReadText(File("Profile.dat.corrupt")), "bad actual");
    EXPECT_EQ(ReadText(File("Profile_bak.dat.corrupt")), "bad backup");
    // Each bad file logs three lines, so two files give 6.
    EXPECT_EQ(ErrorLines().size(), 6u);
    EXPECT_FALSE(source->IsExists());
}

TEST_F(FileSystemDataSourceTest, AnUnreadableFileStaysWhereItIsAndPeekMovesNothing) {
    auto source = Source();
    SaveName(*source, "good");
    SaveName(*source, "newer");
    // Only opening the actual file fails. Its content may be fine, so the load uses the backup but
    // must not move the file aside as corrupt.
    storage->hook = [](const std::string& step) {
        if (step == "open Profile.dat") throw System::IOException("the disk is asleep");
    };
    auto reader = Source();
    reader->Load();
    EXPECT_EQ(reader->TypedDataModel()->name, "good");
    // Two lines instead of three: the notice about a file kept aside is absent.
    EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"Failed to load file '" + File("Profile.dat") + "'. See below for details.",
                                                      "System.IOException: the disk is asleep"}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"Profile.dat", "Profile_bak.dat"}));

    // The hook must go, or Peek would fail at opening and never reach the corrupt content.
    storage->hook = nullptr;
    WriteText(File("Profile.dat"), "now corrupt");
    // Peek looks at the one kind it was asked for: it answers null and does not turn to the
    // backup, unlike Load.
    EXPECT_EQ(reader->Peek(DataSourceFileKind::Actual), nullptr);
    EXPECT_EQ(ErrorLines().size(), 2u);
    EXPECT_EQ(Files(), (std::vector<std::string>{"Profile.dat", "Profile_bak.dat"}));
}

TEST_F(FileSystemDataSourceTest, PeekChecksAndRunsTheHookWithoutAttaching) {
    auto source = Source();
    SaveName(*source, "stored");
    auto fresh = Source();
    const std::shared_ptr<Profile> peeked = fresh->Peek(DataSourceFileKind::Actual);
    ASSERT_NE(peeked, nullptr);
    EXPECT_EQ(peeked->name, "stored");
    EXPECT_EQ(peeked->afterLoadCalls, 1);
    // The peeked model is a detached copy of what is stored, and the source itself stays unloaded.
    EXPECT_EQ(peeked->DataSource(), nullptr);
    EXPECT_FALSE(fresh->IsLoaded());
}

// The file holds exactly the BSON document of the model: colour members a, r, g, b as doubles.
TEST_F(FileSystemDataSourceTest, TheFileIsOneBsonDocumentOfTheModel) {
    auto source = std::make_shared<FileSystemDataSource<StorageTests::Swatch>>(
        File("Swatch.dat"), storage, std::make_shared<StandardBsonSerializer>(), StorageScope::Roaming,
        DataSourceBackupMode::KeepPreviousCopy);
    source->Load();
    // These fractions are exact in binary, so widening float to double gives exact bytes to
    // compare. The alpha is the last argument here but is written first.
    source->TypedDataModel()->color = Engine::Color(0.25f, 0.5f, 0.75f, 1.0f);
    ASSERT_TRUE(source->Save());
    const std::string bytes = ReadText(File("Swatch.dat"));
    // Lengths count their own 4 bytes and the closing zero. A colour member takes 1 + 2 + 8 = 11
    // bytes, so the inner document is 4 + 4 * 11 + 1 = 49 and the whole is 4 + 7 + 49 + 1 = 61.
    const std::vector<std::uint8_t> golden = {
        61, 0, 0, 0,                                   // document length
        0x03, 'c', 'o', 'l', 'o', 'r', 0,              // embedded document "color"
        49, 0, 0, 0,                                   //   its length
        0x01, 'a', 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F,    //   a 1.0
        0x01, 'r', 0, 0, 0, 0, 0, 0, 0, 0xD0, 0x3F,    //   r 0.25
        0x01, 'g', 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F,    //   g 0.5
        0x01, 'b', 0, 0, 0, 0, 0, 0, 0, 0xE8, 0x3F,    //   b 0.75
        0,                                             //   end of "color"
        0,                                             // end of document
    };
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), golden);
}

TEST_F(FileSystemDataSourceTest, TheTextFormIsWrittenAsUtf8WithoutAByteOrderMark) {
    auto source = Source("Profile.json", std::make_shared<StorageTests::TextOnlySerializer>());
    SaveName(*source, "tekst");
    EXPECT_EQ(ReadText(File("Profile.json")), R"({"name":"tekst","coins":0,"tint":{"a":0.0,"r":0.0,"g":0.0,"b":0.0}})");
    // The three leading bytes are the UTF-8 byte order mark. Saving never adds it here, but
    // loading has to skip it before the text is parsed.
    WriteText(File("Profile.json"), "\xEF\xBB\xBF{\"name\":\"marked\"}");
    auto reader = Source("Profile.json", std::make_shared<StorageTests::TextOnlySerializer>());
    reader->Load();
    EXPECT_EQ(reader->TypedDataModel()->name, "marked");
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(FileSystemDataSourceTest, ASerializerWithNeitherFormIsReportedByName) {
    // The file has to exist, or Load would give defaults without asking the serializer.
    WriteText(File("Profile.dat"), "anything");
    auto source = Source("Profile.dat", std::make_shared<StorageTests::FormlessSerializer>());
    source->Load();
    EXPECT_FALSE(source->Save());
    const std::string line = "Unsupported serializer type: StorageTests.FormlessSerializer";
    // One line comes from Load and one from Save. The file is not treated as corrupt, since its
    // content was never judged, and no temporary file is left.
    EXPECT_EQ(ErrorLines(), (std::vector<std::string>{line, line}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"Profile.dat"}));
}

TEST_F(FileSystemDataSourceTest, DeleteRemovesTheTemporaryActualAndBackupFilesAndKeepsTheModel) {
    auto source = Source();
    SaveName(*source, "one");
    SaveName(*source, "two");
    // Puts back a leftover temporary file, which a finished save would not leave, so that its
    // removal can be seen.
    WriteText(File("Profile_tmp.dat"), "stale");
    storage->journal.clear();
    source->Delete();
    EXPECT_EQ(storage->journal, (std::vector<std::string>{"delete Profile_tmp.dat", "delete Profile.dat",
                                                          "delete Profile_bak.dat"}));
    EXPECT_TRUE(Files().empty());
    // The model survives the deletion, so the save below works on the same object without a new
    // load.
    EXPECT_TRUE(source->IsLoaded());
    EXPECT_FALSE(source->IsExists());

    SaveName(*source, "three");
    source->Delete(DataSourceFileKind::Actual);
    EXPECT_FALSE(source->Exists(DataSourceFileKind::Actual));
}

TEST_F(FileSystemDataSourceTest, ABackupAloneStillCountsAsStoredData) {
    auto source = Source();
    SaveName(*source, "one");
    SaveName(*source, "two");
    // Leaves the state of a save stopped between its two renames, with the backup as the only
    // complete version.
    fs::remove(File("Profile.dat"));
    EXPECT_TRUE(source->IsExists());
    EXPECT_EQ(StoredName(), "one");
    // With backups disabled the same backup file is not looked at, so nothing counts as stored.
    auto disabled = Source("Profile.dat", nullptr, DataSourceBackupMode::Disabled);
    EXPECT_FALSE(disabled->IsExists());
}

TEST_F(FileSystemDataSourceTest, WithoutBackupsASaveWritesTheActualFileOnly) {
    auto source = Source("Plain.dat", nullptr, DataSourceBackupMode::Disabled);
    SaveName(*source, "one");
    SaveName(*source, "two");
    EXPECT_EQ(Files(), (std::vector<std::string>{"Plain.dat"}));
    // StoredName opens the file with the default backup mode, which makes no difference while the
    // actual file is readable.
    EXPECT_EQ(StoredName("Plain.dat"), "two");
    source->Delete();
    EXPECT_TRUE(Files().empty());
}

TEST_F(FileSystemDataSourceTest, ConstructionRefusesWhatIsMissing) {
    auto files = std::make_shared<CommonFileSystemStorage>();
    auto bson = std::make_shared<StandardBsonSerializer>();
    const auto mode = DataSourceBackupMode::KeepPreviousCopy;
    // Runs one construction that must fail and checks which parameter the exception names. A
    // construction that succeeds is recorded as a failure without ending the test.
    const auto missing = [&](const char* name, auto make) {
        try {
            make();
            ADD_FAILURE() << name << " is missing";
        } catch (const System::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), name);
        }
    };
    // A path of blanks counts as missing, just like the empty path on the next line.
    missing("path", [&] { ProfileSource("id", " ", files, bson, StorageScope::Roaming, mode); });
    missing("path", [&] { ProfileSource("", files, bson, StorageScope::Roaming, mode); });
    missing("storage", [&] { ProfileSource("id", "p.dat", nullptr, bson, StorageScope::Roaming, mode); });
    missing("serializer", [&] { ProfileSource("id", "p.dat", files, nullptr, StorageScope::Roaming, mode); });

    ProfileSource absolute(File("p.dat"), files, bson, StorageScope::Local, mode);
    // An absolute path needs no scope, so the Local passed in is dropped.
    EXPECT_EQ(absolute.Scope(), StorageScope::Undefined);
    // Without an explicit identifier the name of the model type is used, not the file name, which
    // would give "p".
    EXPECT_EQ(absolute.Identifier(), "Profile");
    ProfileSource relative("named", "p.dat", files, bson, StorageScope::Local, mode);
    EXPECT_EQ(relative.Scope(), StorageScope::Local);
    EXPECT_EQ(relative.Identifier(), "named");
    ProfileSource asGiven("rel/p.dat", files, bson, StorageScope::Undefined, mode);
    // With no scope, a relative path is left as given instead of being placed under a root folder.
    EXPECT_EQ(asGiven.GetAbsolutePath(DataSourceFileKind::Actual), "rel/p.dat");
}

TEST_F(FileSystemDataSourceTest, UnknownBackupModesAndFileKindsAreNotSupported) {
    // Construction accepts an unknown mode; the refusal comes with the first operation that
    // depends on it.
    auto odd = Source("Profile.dat", nullptr, static_cast<DataSourceBackupMode>(5));
    const std::string mode = "Backup mode '5' is not supported.";
    const auto refused = [](const std::string& message, auto call) {
        try {
            call();
            ADD_FAILURE() << message;
        } catch (const System::NotSupportedException& error) {
            EXPECT_EQ(error.Message(), message);
        }
    };
    refused(mode, [&] { odd->IsExists(); });
    refused(mode, [&] { odd->Load(); });
    refused(mode, [&] { odd->Delete(); });
    auto loaded = Source();
    // In the mode that keeps a previous copy an unknown kind throws, whereas with backups disabled
    // it answers the actual path.
    refused("File kind '3' is not supported.", [&] { loaded->GetAbsolutePath(static_cast<DataSourceFileKind>(3)); });
}

TEST_F(FileSystemDataSourceTest, RelativePathsLiveUnderTheScopeOfTheActiveHost) {
    // The root folder of the scope comes from the active host, so the host must run before the
    // source resolves its relative path.
    RunDefaultHost();
    auto source = std::make_shared<ProfileSource>("nested/Profile.dat", std::make_shared<CommonFileSystemStorage>(),
                                                  std::make_shared<StandardBsonSerializer>(), StorageScope::Local,
                                                  DataSourceBackupMode::KeepPreviousCopy);
    SaveName(*source, "local");
    // The scope adds "Local" under the data folder, and the save makes the "nested" folder on the
    // way.
    EXPECT_TRUE(fs::exists(DataFolder() / "Local" / "nested" / "Profile.dat"));
}

}  // namespace
