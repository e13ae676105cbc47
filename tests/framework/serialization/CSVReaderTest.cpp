/*
 * Checks how CSVReader splits lines, rows and whole texts, and that what its save methods write
 * reads back the same. The format is its own: a comma inside a field is written as
 * quote-comma-quote, and rows with the comment marker are skipped. File tests work in a temporary
 * folder made for the test, and errors are read from a log capture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "framework/core/serialization/CSVReader.h"

namespace {

using Modules::General::Serialization::CSVReader;
using Strings = std::vector<std::string>;

// A file that cannot be opened gives empty text.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CSVReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetEchoToStderr(false);
        // The test's name in the path keeps tests run side by side apart; leftovers of a
        // broken-off run are cleared before use.
        folder = std::filesystem::temp_directory_path() /
                 ("csv-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        Engine::Debug::SetEchoToStderr(true);
    }

    std::filesystem::path folder;
    Engine::LogCapture log;
};

TEST_F(CSVReaderTest, SplitsALineIntoItsFields) {
    struct Case {
        const char* line;
        Strings fields;
    };
    // Empty text gives no field at all, whereas a lone comma gives two empty ones. A doubled quote
    // becomes a single one.
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {"a,b,", {"a", "b", ""}},  // a trailing comma ends with an empty field
        {",a", {"", "a"}},
        {",", {"", ""}},
        {"", {}},
        {"a,b\r", {"a", "b"}},  // one carriage return is dropped
        {"a,b\r\r", {"a", "b\r"}},
        {"single", {"single"}},
        {"x\",\"y,z", {"x,y", "z"}},  // quote-comma-quote is an escaped comma
        {"\"\"hi\"\" there,b", {"\"hi\" there", "b"}},
        {"ends\",b", {"ends\",b"}},  // a quote before a comma keeps the comma in the field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.fields);
    }
}

TEST_F(CSVReaderTest, AnEscapedJsonCellReadsBackAsTheSameText) {
    // The JSON itself holds quote-comma-quote, right after round, which would read as a bare comma
    // and lose both quotes if it went in unescaped.
    const std::string json = R"({"name":"cake, round","layers":[1,2],"top":{"cream":"mint"}})";
    const Strings fields = CSVReader::SplitCsvLine("key," + CSVReader::GetJsonStringWithCsvFormat(json));
    EXPECT_EQ(fields, (Strings{"key", json}));
}

TEST_F(CSVReaderTest, RowsSplitAtLineFeedsWithoutCommentsOrCarriageReturns) {
    // The marker drops its whole row wherever it stands, so the row that starts with x is gone
    // too, while the blank row stays as an empty one. A line feed at the end of a text opens one
    // more empty row.
    const std::string text = "a,b\r\n[@comment] skip\r\nc,d\n\nx [@comment],y\ne,f";
    EXPECT_EQ(CSVReader::SplitCsvGridByRows(text), (Strings{"a,b", "c,d", "", "e,f"}));
    EXPECT_EQ(CSVReader::SplitCsvGridByRows(""), (Strings{""}));
    EXPECT_EQ(CSVReader::SplitCsvGridByRows("a\n"), (Strings{"a", ""}));
}

TEST_F(CSVReaderTest, TheGridIsIndexedByFieldThenRowWithAnEmptyMargin) {
    // The second row has two fields, so its third cell holds no value rather than empty text, as
    // do the extra column and row at the end.
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid("k1,v1,extra\r\nk2,v2");
    ASSERT_EQ(grid.size(), 4u);                                    // three fields + 1
    for (const auto& column : grid) ASSERT_EQ(column.size(), 3u);  // two rows + 1
    EXPECT_EQ(grid[0][0], "k1");
    EXPECT_EQ(grid[1][0], "v1");
    EXPECT_EQ(grid[2][0], "extra");
    EXPECT_EQ(grid[0][1], "k2");
    EXPECT_EQ(grid[1][1], "v2");
    EXPECT_FALSE(grid[2][1].has_value());
    EXPECT_FALSE(grid[3][0].has_value());
    EXPECT_FALSE(grid[0][2].has_value());
    CSVReader::DebugOutputGrid(grid);
    CSVReader::DebugOutputGrid({});
}

TEST_F(CSVReaderTest, MalformedTextNeverBreaksTheReader) {
    const char alphabet[] = {'"', ',', '\r', '\n', 'a', ' ', '[', '@', ']'};
    // The fixed seed makes the same 2000 texts in every run, so a failure can be repeated. The
    // alphabet leans to characters with a meaning in the format, and lengths go from 0 to 23.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) text.push_back(alphabet[random() % sizeof(alphabet)]);
        SCOPED_TRACE(text);
        const CSVReader::Grid grid = CSVReader::SplitCsvGrid(text);
        ASSERT_FALSE(grid.empty());
        for (const std::string& row : CSVReader::SplitCsvGridByRows(text)) CSVReader::SplitCsvLine(row);
    }
    EXPECT_EQ(CSVReader::SplitCsvLine("\""), (Strings{"\""}));
    EXPECT_EQ(CSVReader::SplitCsvLine("\","), (Strings{"\","}));
    EXPECT_EQ(CSVReader::SplitCsvLine("\",\""), (Strings{","}));
}

TEST_F(CSVReaderTest, SaveCsvEscapesWhatItWritesAndItReadsBack) {
    const std::vector<std::pair<std::string, std::string>> data = {
        {"plain", "value"},
        {"with, comma", "a,b,c"},
        {"quoted", "say \"hi\" now"},
        {"json", R"({"a":1,"b":[2,3]})"},
        {"empty", ""},
    };
    const auto path = folder / "table.csv";
    ASSERT_TRUE(CSVReader::SaveCSV(data, path));
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(ReadFile(path));
    // Row numbers match the data index because none of these entries is refused.
    for (std::size_t row = 0; row < data.size(); ++row) {
        SCOPED_TRACE(data[row].first);
        EXPECT_EQ(grid[0][row], data[row].first);
        EXPECT_EQ(grid[1][row], data[row].second);
    }
    // A second save replaces the file.
    ASSERT_TRUE(CSVReader::SaveCSV({{"only", "one"}}, path));
    EXPECT_EQ(ReadFile(path), "only,one\n");
}

TEST_F(CSVReaderTest, EntriesThatCannotReadBackAreLeftOutWithAnError) {
    const auto path = folder / "refused.csv";
    // The refused entries would be damaged on reading: a line feed splits the row, the marker
    // drops it, and a key ending in a quote would swallow the comma behind it. The save still
    // succeeds with what is left.
    ASSERT_TRUE(CSVReader::SaveCSV(
        {{"line", "two\nlines"}, {"note", "x [@comment]"}, {"quote\"", "v"}, {"ok", "fine"}}, path));
    EXPECT_EQ(ReadFile(path), "ok,fine\n");
    EXPECT_TRUE(log.ContainsError("'line'"));
    EXPECT_TRUE(log.ContainsError("'note'"));
    EXPECT_TRUE(log.ContainsError("'quote\"'"));
    EXPECT_FALSE(CSVReader::SaveCSV({{"k", "v"}}, folder / "missing" / "x.csv"));
    EXPECT_TRUE(log.ContainsError("cannot write"));
}

TEST_F(CSVReaderTest, SaveLineAppendsBelowTheWorkingFolderAndRefusesPaths) {
    // SaveLineToCSV writes relative to the working folder, which the whole process shares; the old
    // one is restored once the file has been read, since that path is relative too.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::filesystem::create_directories(CSVReader::TEXTS_FOLDER);
    EXPECT_TRUE(CSVReader::SaveLineToCSV("hello", "world", "texts"));
    EXPECT_TRUE(CSVReader::SaveLineToCSV("bye", "a,b", "texts"));
    for (const char* bad : {"../escape", "sub/name", "sub\\name", "..", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(CSVReader::SaveLineToCSV("k", "v", bad));
    }
    const std::string written = ReadFile(std::filesystem::path(CSVReader::TEXTS_FOLDER) / "texts.csv");
    std::filesystem::current_path(previous);
    EXPECT_EQ(written, "hello,world\nbye,a\",\"b\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "Assets" / "Resources" / "escape.csv"));
    EXPECT_TRUE(log.ContainsError("not a plain file name"));
}

}  // namespace
