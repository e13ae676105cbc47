#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Modules::General::Serialization {

// Reads and writes small comma-separated tables of this framework's own form:
// - rows end at a line feed; one carriage return before it is dropped; a row holding
//   COMMENT_KEY anywhere is dropped whole; empty rows are kept;
// - a comma ends a field unless a double quote stands just before it, and a row that ends with
//   a comma ends with an empty field;
// - a cell is escaped by doubling its double quotes and writing each comma as quote-comma-quote
//   (GetJsonStringWithCsvFormat), which the reader turns back into the text escaped.
// Reading never fails: any text gives some rows and fields. Text the reader could not give back
// (a line break, the comment marker, a quote just before a separator) is refused by the writers
// with an error in the log. Any thread; the file writers write where they are told.
class CSVReader {
public:
    static constexpr const char* COMMENT_KEY = "[@comment]";
    // Where SaveLineToCSV writes, below the working folder.
    static constexpr const char* TEXTS_FOLDER = "Assets/Resources/Texts/";

    // Rows indexed [field][row]; cells without a field (and the extra last column and row) are none.
    using Grid = std::vector<std::vector<std::optional<std::string>>>;

    static std::vector<std::string> SplitCsvGridByRows(std::string_view csvText);
    // The fields of one row (a trailing carriage return is dropped); an empty row has none.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
    // (largest field count + 1) columns by (row count + 1) rows.
    static Grid SplitCsvGrid(std::string_view csvText);
    // Writes each row of the grid through the framework's debug logger (compiled out here).
    static void DebugOutputGrid(const Grid& grid);
    // The escape of one cell.
    static std::string GetJsonStringWithCsvFormat(std::string_view json);

    // Writes one escaped "key,value" row per entry, in order, replacing the file. Entries the
    // reader could not give back are skipped with an error. False (and logged) when the file
    // cannot be written.
    static bool SaveCSV(const std::vector<std::pair<std::string, std::string>>& keysData,
                        const std::filesystem::path& path);
    // Appends one row to TEXTS_FOLDER + fileName + ".csv" below the working folder, making the
    // file when missing. A file name with a separator or ".." is refused.
    static bool SaveLineToCSV(std::string_view key, std::string_view value, std::string_view fileName);

private:
    static std::vector<std::string> SplitRow(std::string_view line);
    // The escaped row, or none (logged) when it would not read back as key and value.
    static std::optional<std::string> EscapedRow(std::string_view key, std::string_view value);
};

}  // namespace Modules::General::Serialization
