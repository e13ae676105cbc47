/*
 * Checks how kit calls and events become JSON lines, with one file per kit in the data folder's
 * outbox and a bounded copy in memory. Named secrets are masked before a line reaches either
 * place, so the tests compare the text of the file as well as what Lines returns. A player reset
 * empties the memory copy while the file goes on growing, and a file that cannot be written leaves
 * the memory copy working. The last test makes the writes from several threads at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Player.h"
#include "kits/common/Outbox.h"
#include "kits/common/SecretMask.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/DataFolderFixture.h"

namespace {

using Json = nlohmann::ordered_json;
using Kits::Outbox;
using Kits::SecretMask;

// getline drops the line ends, so a file ending in a newline gives no extra empty entry, and the
// size of the result is the number of lines written.
std::vector<std::string> FileLines(const std::filesystem::path& file) {
    std::istringstream in(EngineTests::ReadText(file));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class OutboxTest : public Testing::DataFolderFixture {};

TEST_F(OutboxTest, ASecretShowsOnlyThatItWasThereAndItsLength) {
    EXPECT_EQ(SecretMask::Mask(""), "");
    EXPECT_EQ(SecretMask::Mask("4/0AbCdEf"), "<secret, 9 characters>");

    Json line = {{"call", "Init"},
                 {"token", "abc"},
                 {"tokens", {{{"token", "nested"}}, {{"other", "kept"}}}},
                 {"settings", {{"token", "deep"}, {"count", 3}}},
                 {"answer", nullptr}};
    line["settings"]["number"] = {{"token", 12}};
    // Names match whole keys at any depth: "tokens" is walked into but not masked itself. The
    // value must also be text, so the 12 under "token" and the null "answer" stay as they are
    // although both names are listed.
    SecretMask::MaskFields(line, {"token", "answer"});
    EXPECT_EQ(line["token"], "<secret, 3 characters>");
    EXPECT_EQ(line["tokens"][0]["token"], "<secret, 6 characters>") << "inside lists";
    EXPECT_EQ(line["tokens"][1]["other"], "kept");
    EXPECT_EQ(line["settings"]["token"], "<secret, 4 characters>") << "inside objects";
    EXPECT_EQ(line["settings"]["count"], 3);
    EXPECT_EQ(line["settings"]["number"]["token"], 12) << "only texts are secrets";
    EXPECT_TRUE(line["answer"].is_null());
    EXPECT_EQ(line["call"], "Init");
}

TEST_F(OutboxTest, LinesGoToTheKitsFileInTheDataFolderMaskedAndInOrder) {
    Outbox::Write("demo_kit", {{"call", "Start"}, {"key", "k-123456"}}, {"key"});
    Outbox::Write("demo_kit", {{"event", "Started"}, {"ok", true}});
    Outbox::Write("other_kit", {{"call", "Ping"}});

    const std::filesystem::path file = DataFolder() / "outbox" / "demo_kit.jsonl";
    EXPECT_EQ(Outbox::File("demo_kit"), file);
    // ordered_json writes keys in the order they were given, which is what lets whole lines be
    // compared as text.
    EXPECT_EQ(FileLines(file), (std::vector<std::string>{R"({"call":"Start","key":"<secret, 8 characters>"})",
                                                         R"({"event":"Started","ok":true})"}));
    EXPECT_EQ(FileLines(DataFolder() / "outbox" / "other_kit.jsonl"), std::vector<std::string>{R"({"call":"Ping"})"});
    ASSERT_EQ(Outbox::Lines("demo_kit").size(), 2u);
    EXPECT_EQ(Outbox::Lines("demo_kit")[0]["key"], "<secret, 8 characters>") << "masked in memory too";

    // A reset forgets the lines in memory; the file keeps them and grows on.
    Engine::Player::Reset();
    EXPECT_TRUE(Outbox::Lines("demo_kit").empty());
    Outbox::Write("demo_kit", {{"call", "Again"}});
    EXPECT_EQ(FileLines(file).size(), 3u);
    EXPECT_EQ(Outbox::Lines("demo_kit").size(), 1u);
}

TEST_F(OutboxTest, AFileThatCannotBeWrittenIsReportedOnceAndTheLinesStayInMemory) {
    // A plain file that already holds the folder's name makes it impossible to create
    // demo_kit.jsonl below it, so both writes fail, yet a single error is logged.
    EngineTests::WriteText(DataFolder() / "outbox", "a file where the folder should be");
    Outbox::Write("demo_kit", {{"call", "One"}});
    Outbox::Write("demo_kit", {{"call", "Two"}});
    EXPECT_EQ(log().Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log().ContainsError("demo_kit.jsonl cannot be written"));
    EXPECT_EQ(Outbox::Lines("demo_kit").size(), 2u);
}

TEST_F(OutboxTest, OnlyTheNewestLinesOfAKitStayInMemory) {
    for (std::size_t i = 0; i < Outbox::kKeptLines + 2; ++i) Outbox::Write("busy_kit", {{"n", i}});
    const std::vector<Json> kept = Outbox::Lines("busy_kit");
    ASSERT_EQ(kept.size(), Outbox::kKeptLines);
    EXPECT_EQ(kept.front()["n"], 2);
    EXPECT_EQ(FileLines(Outbox::File("busy_kit")).size(), Outbox::kKeptLines + 2) << "the file keeps everything";
}

// Kits write from their own threads: every line arrives whole, and each writer's lines keep
// their order.
TEST_F(OutboxTest, WritersOnManyThreadsLeaveWholeLinesInTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kLines = 200;
    std::vector<std::thread> writers;
    // t is captured by value because the loop changes it while the threads already run.
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Outbox::Write("threaded_kit", {{"writer", t}, {"n", i}});
        });
    for (std::thread& writer : writers) writer.join();

    const std::vector<std::string> lines = FileLines(Outbox::File("threaded_kit"));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    // next[w] is the n expected from writer w. Lines of different writers may mix in any way, as
    // each is checked against its own writer's counter.
    std::vector<int> next(kThreads, 0);
    for (const std::string& text : lines) {
        // A line torn by another writer would not parse, and the exception would fail the test.
        const Json line = Json::parse(text);
        const int writer = line["writer"];
        EXPECT_EQ(line["n"], next[static_cast<std::size_t>(writer)]++);
    }
    // All 800 lines are expected in memory, so this holds only while kKeptLines is at least 800.
    EXPECT_EQ(Outbox::Lines("threaded_kit").size(), static_cast<std::size_t>(kThreads * kLines));
}

}  // namespace
