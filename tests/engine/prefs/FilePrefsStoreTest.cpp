/*
 * Writes preferences through a file-backed store, lets that store go, and checks what a second
 * store opened on the same path reads back. The tests cover exact round trips of ints, floats and
 * strings, saves that fail or are cut short, unreadable files that get moved aside, and saving
 * from several threads. Files and folders planted in the fixture's temporary folder before a store
 * loads or saves decide which path it takes. Log captures opened ahead of the step under test tell
 * silent recovery from reported damage.
 */
#include "engine/prefs/FilePrefsStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/prefs/Prefs.h"
#include "tests/engine/prefs/TempFolder.h"

namespace {

using namespace Engine;
using EngineTests::ReadText;
using EngineTests::TempFolder;
using EngineTests::WriteText;

class FilePrefsStoreTest : public ::testing::Test {
protected:
    // The echo switch is static state that outlives the fixture object, so TearDown turns it back
    // on for whatever test runs next.
    void SetUp() override { Debug::SetEchoToStderr(false); }
    void TearDown() override { Debug::SetEchoToStderr(true); }

    // The thread test relies on InFolder(folder.Path()) writing to this same path, and the literal
    // names prefs.json.tmp and prefs.json.corrupt used below rely on the default name being
    // prefs.json.
    std::filesystem::path File() const { return folder / FilePrefsStore::defaultFileName; }

    TempFolder folder;
};

TEST_F(FilePrefsStoreTest, ValuesSurviveTheFileExactly) {
    // Values that a text format easily damages: 0.1f and 1/3 are rounded in binary, -0.0f can lose
    // its sign, and JSON has no number literal for infinity or NaN. 16777217 is 2^24 + 1, which a
    // float already rounds to 16777216 before it is stored.
    const std::vector<float> floats = {0.1f,
                                       1.0f / 3.0f,
                                       -0.0f,
                                       16777217.0f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    // The explicit length 10 keeps the NUL inside the string; without it the constructor would
    // stop after "nul". The e after \xA9 is written \x65 because a plain e would be read as
    // another hex digit of that escape.
    const std::vector<std::string> strings = {"",
                                              "say \"hi\"",
                                              "back\\slash",
                                              "two\nlines\r\n\ttabbed",
                                              std::string("nul\0inside", 10),
                                              "\x01\x1f control",
                                              "cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65 \xF0\x9F\x8E\x82",
                                              "{\"not\": \"json\"}"};
    {
        // The inner scope destroys this store before the file is opened again, so the values read
        // below can have come only from disk.
        FilePrefsStore store(File());
        for (std::size_t i = 0; i < floats.size(); ++i) {
            store.Set("f" + std::to_string(i), floats[i]);
        }
        for (std::size_t i = 0; i < strings.size(); ++i) {
            store.Set("s" + std::to_string(i), strings[i]);
        }
        store.Set("int max", std::numeric_limits<int>::max());
        store.Set("int min", std::numeric_limits<int>::min());
        store.Set("key \"quoted\"\n\xC3\xA9", 5);
        ASSERT_TRUE(store.Save());
    }
    FilePrefsStore reopened(File());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        auto value = reopened.Get("f" + std::to_string(i));
        ASSERT_TRUE(value && std::holds_alternative<float>(*value)) << i;
        // Bits are compared because NaN is unequal to itself, while -0.0f == 0.0f would hide a
        // lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(*value)), std::bit_cast<std::uint32_t>(floats[i]))
            << "float " << i << " changed its bits";
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        auto value = reopened.Get("s" + std::to_string(i));
        ASSERT_TRUE(value && std::holds_alternative<std::string>(*value)) << i;
        EXPECT_EQ(std::get<std::string>(*value), strings[i]);
    }
    EXPECT_EQ(std::get<int>(*reopened.Get("int max")), std::numeric_limits<int>::max());
    EXPECT_EQ(std::get<int>(*reopened.Get("int min")), std::numeric_limits<int>::min());
    EXPECT_EQ(std::get<int>(*reopened.Get("key \"quoted\"\n\xC3\xA9")), 5);
}

TEST_F(FilePrefsStoreTest, KindsStayApartInTheFile) {
    {
        FilePrefsStore store(File());
        // 2 and 2.0f are the same number and "2" the same digit, so the kind has to be recorded in
        // the file and cannot be inferred from the value.
        store.Set("whole", 2);
        store.Set("real", 2.0f);
        store.Set("text", std::string("2"));
        ASSERT_TRUE(store.Save());
    }
    FilePrefsStore reopened(File());
    EXPECT_TRUE(std::holds_alternative<int>(*reopened.Get("whole")));
    EXPECT_TRUE(std::holds_alternative<float>(*reopened.Get("real")));
    EXPECT_TRUE(std::holds_alternative<std::string>(*reopened.Get("text")));
}

TEST_F(FilePrefsStoreTest, OnlySavedChangesReachTheFile) {
    {
        FilePrefsStore store(File());
        store.Set("saved", 1);
        ASSERT_TRUE(store.Save());
        // Both changes are still pending when the store goes out of scope, so the checks below
        // also show that destruction does not save.
        store.Set("unsaved", 2);
        store.DeleteKey("saved");
    }
    FilePrefsStore reopened(File());
    EXPECT_TRUE(reopened.HasKey("saved"));
    EXPECT_FALSE(reopened.HasKey("unsaved"));
}

TEST_F(FilePrefsStoreTest, MissingFileIsAnEmptyStoreWithoutErrorsAndSaveCreatesTheFolder) {
    // Opened before the store is built, so an error logged while loading the missing file would be
    // counted too.
    LogCapture log;
    const auto file = folder / "nested" / "deeper" / "prefs.json";
    FilePrefsStore store(file);
    EXPECT_FALSE(store.HasKey("anything"));
    store.Set("k", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(FilePrefsStoreTest, KillBetweenWriteAndRenameLeavesTheOldFileInForce) {
    {
        FilePrefsStore store(File());
        store.Set("coins", 100);
        ASSERT_TRUE(store.Save());
    }
    // What a kill after writing part of the temporary file leaves behind.
    WriteText(folder / "prefs.json.tmp", "{\"int\": {\"coins\": 5");

    LogCapture log;
    FilePrefsStore reopened(File());
    EXPECT_EQ(std::get<int>(*reopened.Get("coins")), 100);
    EXPECT_EQ(log.Count(LogType::Error), 0u);
    EXPECT_TRUE(reopened.MovedAsidePath().empty());

    // The next save has to get past the leftover: it rewrites the temporary file and renames it
    // onto prefs.json, so the temporary name is gone and the file holds 101.
    reopened.Set("coins", 101);
    ASSERT_TRUE(reopened.Save());
    EXPECT_FALSE(std::filesystem::exists(reopened.TempPath())) << "the stray temporary file is replaced and renamed";
    EXPECT_EQ(std::get<int>(*FilePrefsStore(File()).Get("coins")), 101);
}

TEST_F(FilePrefsStoreTest, FailedSaveKeepsTheOldFileAndSaysSo) {
    {
        FilePrefsStore store(File());
        store.Set("coins", 100);
        ASSERT_TRUE(store.Save());
    }
    // Keeping the whole text lets the last check catch any change to the file, not just a
    // different coins value.
    const std::string before = ReadText(File());
    FilePrefsStore store(File());
    store.Set("coins", 0);
    // The temporary file cannot be created where a folder stands.
    std::filesystem::create_directories(store.TempPath());

    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.ContainsError(File().string()));
    EXPECT_EQ(ReadText(File()), before);
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits or
// underscores. The content is a std::string because the Binary case starts with a NUL.
struct CorruptCase {
    const char* name;
    std::string content;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CorruptFileTest : public FilePrefsStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsMovedAsideLoggedAndReplacedByAnEmptyStore) {
    const std::string content = GetParam().content;
    WriteText(File(), content);

    LogCapture log;
    FilePrefsStore store(File());
    // Nothing is salvaged: the Truncated case still shows a readable coins of 5 before the cut,
    // yet the store must start empty.
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_TRUE(log.ContainsError(File().string())) << "the error names the file";
    EXPECT_TRUE(log.ContainsError("prefs.json.corrupt"));

    const auto aside = folder / "prefs.json.corrupt";
    EXPECT_EQ(store.MovedAsidePath(), aside);
    EXPECT_EQ(ReadText(aside), content) << "the unreadable file is kept as it was";
    EXPECT_FALSE(std::filesystem::exists(File()));

    store.Set("coins", 7);
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(nlohmann::json::parse(ReadText(File())).is_object());
    // A second capture, so the error from the first load is not counted against the reopening.
    LogCapture again;
    FilePrefsStore reopened(File());
    EXPECT_EQ(std::get<int>(*reopened.Get("coins")), 7);
    EXPECT_EQ(again.Count(LogType::Error), 0u);
}

// The first four cases do not parse as JSON. The others parse but break the layout: an object at
// the top, only known sections, each an object whose values fit its kind, and no key in two
// sections. 4294967296 is 2^32, too large for a 32-bit int, and 1e300 fits a double but not a
// float, whose limit is about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptFileTest,
    ::testing::Values(CorruptCase{"Truncated", R"({"int": {"coins": 5}, "string": {"name": "Ma)"},
                      CorruptCase{"Empty", ""},
                      CorruptCase{"NotJson", "coins=5\nname=Max\n"},
                      CorruptCase{"Binary", std::string("\x00\xff\xfe\x01", 4)},
                      CorruptCase{"TopLevelArray", R"([1, 2, 3])"},
                      CorruptCase{"UnknownSection", R"({"bool": {"coins": true}})"},
                      CorruptCase{"SectionNotObject", R"({"int": [5]})"},
                      CorruptCase{"IntHoldsText", R"({"int": {"coins": "5"}})"},
                      CorruptCase{"IntHoldsFraction", R"({"int": {"coins": 5.5}})"},
                      CorruptCase{"IntOutOfRange", R"({"int": {"coins": 4294967296}})"},
                      CorruptCase{"FloatHoldsWord", R"({"float": {"volume": "loud"}})"},
                      CorruptCase{"FloatOutOfRange", R"({"float": {"volume": 1e300}})"},
                      CorruptCase{"StringHoldsNumber", R"({"string": {"name": 5}})"},
                      CorruptCase{"KeyInTwoKinds", R"({"int": {"coins": 5}, "string": {"coins": "5"}})"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.name); });

TEST_F(FilePrefsStoreTest, ASecondCorruptFileDoesNotOverwriteTheFirstCopy) {
    // Neither text is JSON, so each load moves the file aside. The second finds prefs.json.corrupt
    // taken and must pick another name, which MovedAsidePath reports.
    WriteText(File(), "first");
    { FilePrefsStore store(File()); }
    WriteText(File(), "second");
    FilePrefsStore store(File());
    EXPECT_EQ(ReadText(folder / "prefs.json.corrupt"), "first");
    EXPECT_EQ(ReadText(store.MovedAsidePath()), "second");
}

TEST_F(FilePrefsStoreTest, TextThatIsNotUtf8IsSavedWithReplacementsAndAnError) {
    FilePrefsStore store(File());
    store.Set("bad", std::string("ok\xff"));
    store.Set("good", std::string("fine"));
    // Opened after the Set calls, so the error naming the key has to come from Save.
    LogCapture log;
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(log.ContainsError("'bad'"));
    FilePrefsStore reopened(File());
    // The byte 0xFF never occurs in UTF-8. It comes back as U+FFFD, three bytes long, so the
    // three-byte text grows to five.
    EXPECT_EQ(std::get<std::string>(*reopened.Get("bad")), "ok\xEF\xBF\xBD");
    EXPECT_EQ(std::get<std::string>(*reopened.Get("good")), "fine");
}

TEST_F(FilePrefsStoreTest, ThreadsWritingReadingAndSavingLeaveAValidFile) {
    auto store = FilePrefsStore::InFolder(folder.Path());
    Prefs::Install(store);
    constexpr int threads = 4;
    constexpr int rounds = 50;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < rounds; ++i) {
                Prefs::SetInt("count" + std::to_string(t), i);
                Prefs::SetFloat("shared", static_cast<float>(i));
                (void)Prefs::GetFloat("shared");
                // Saves at i = 0, 10, 20, 30 and 40, so five per thread overlap with the other
                // threads' writes.
                if (i % 10 == 0) {
                    EXPECT_TRUE(Prefs::Save());
                }
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    // The last save inside the loop is at i = 40, so this one, made after the joins, is what
    // guarantees that the values of round 49 reach the file.
    ASSERT_TRUE(Prefs::Save());
    Prefs::Install(nullptr);
    FilePrefsStore reopened(File());
    for (int t = 0; t < threads; ++t) {
        EXPECT_EQ(std::get<int>(*reopened.Get("count" + std::to_string(t))), rounds - 1);
    }
    // Every thread's last write to this key is 49, so the result is the same whichever thread came
    // last.
    EXPECT_EQ(std::get<float>(*reopened.Get("shared")), static_cast<float>(rounds - 1)) << "some thread's last value";
}

}  // namespace
