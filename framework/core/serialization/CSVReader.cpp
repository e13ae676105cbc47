/*
 * Turns comma-separated text into rows, fields and a grid, and writes escaped key and value rows.
 * Reading goes through SplitCsvGridByRows, then SplitRow for each row, and SplitCsvGrid lays the
 * result out. Both writers build rows with EscapedRow, which runs SplitRow on its own output as a
 * check, and hand them to WriteRows. Escaping and splitting must therefore change together.
 */
#include "framework/core/serialization/CSVReader.h"

#include <algorithm>
#include <fstream>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "framework/core/logging/CustomDebug.h"

namespace Modules::General::Serialization {

namespace {

// One pass from left to right: matches do not overlap and inserted text is not searched again, so
// three double quotes become two when pairs are replaced by one. `from` must not be empty, or
// start would stop advancing and the loop would not end.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t found = text.find(from, start);
        if (found == std::string_view::npos) break;
        result.append(text.substr(start, found - start));
        result.append(to);
        start = found + from.size();
    }
    result.append(text.substr(start));
    return result;
}

std::string_view WithoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

bool WriteRows(const std::filesystem::path& path, const std::vector<std::string>& rows, bool append) {
    std::ofstream file(path, append ? std::ios::app : std::ios::trunc);
    for (const std::string& row : rows) file << row << '\n';
    // A failed open or write leaves the stream in a failed state, so one test at the end covers
    // all steps. The flush brings out buffered write errors before that test.
    file.flush();
    if (file) return true;
    Engine::Debug::LogError(fmt::format("CSVReader: cannot write the file '{}'", path.string()));
    return false;
}

}  // namespace

std::vector<std::string> CSVReader::SplitCsvGridByRows(std::string_view csvText) {
    std::vector<std::string> rows;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = csvText.find('\n', start);
        const std::string_view line = WithoutCarriageReturn(
            csvText.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start));
        if (line.find(COMMENT_KEY) == std::string_view::npos) rows.emplace_back(line);
        // Tested after the line is stored, so whatever follows the last feed is a row too: "a\n"
        // gives "a" and an empty row, and empty text gives one empty row.
        if (feed == std::string_view::npos) return rows;
        start = feed + 1;
    }
}

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    return SplitRow(WithoutCarriageReturn(line));
}

std::vector<std::string> CSVReader::SplitRow(std::string_view line) {
    // Doubled quotes collapse before the split. A cell a,b is stored as a","b; the quote before
    // its comma stops the loop from ending the field there, and the replacement on the finished
    // field restores a,b.
    const std::string text = ReplaceAll(line, "\"\"", "\"");
    std::vector<std::string> fields;
    if (text.empty()) return fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool endsField = text[i] == ',' && (i == 0 || text[i - 1] != '"');
        if (endsField) {
            fields.push_back(ReplaceAll(std::string_view(text).substr(start, i - start), "\",\"", ","));
            start = i + 1;
        }
    }
    // The last field runs to the end; after a separating comma it is empty.
    fields.push_back(ReplaceAll(std::string_view(text).substr(start), "\",\"", ","));
    return fields;
}

CSVReader::Grid CSVReader::SplitCsvGrid(std::string_view csvText) {
    const std::vector<std::string> rows = SplitCsvGridByRows(csvText);
    std::vector<std::vector<std::string>> split;
    split.reserve(rows.size());
    std::size_t width = 0;
    for (const std::string& row : rows) {
        split.push_back(SplitRow(row));
        width = std::max(width, split.back().size());
    }
    // Columns come first, and both directions get one spare slot. The rows "a,b" and "c" give 3
    // columns of 3 cells, where grid[1][1] is none because the second row has one field.
    Grid grid(width + 1, std::vector<std::optional<std::string>>(rows.size() + 1));
    for (std::size_t y = 0; y < split.size(); ++y)
        for (std::size_t x = 0; x < split[y].size(); ++x) grid[x][y] = split[y][x];
    return grid;
}

void CSVReader::DebugOutputGrid(const Grid& grid) {
    if (grid.empty()) return;
    const std::size_t rowCount = grid[0].size();
    // Adding to y instead of subtracting from rowCount keeps an empty column from wrapping the
    // unsigned size. The bound also leaves out the spare row; rows whose first cell is none or
    // empty are not logged.
    for (std::size_t y = 0; y + 1 < rowCount; ++y) {
        if (!grid[0][y] || grid[0][y]->empty()) continue;
        std::string text;
        for (std::size_t x = 0; x + 1 < grid.size(); ++x) text += grid[x][y].value_or("") + ", ";
        CustomDebug::Log(text);
    }
}

std::string CSVReader::GetJsonStringWithCsvFormat(std::string_view json) {
    // Quotes are doubled first, so those added around a comma stay single: a"b becomes a""b, and
    // a,b becomes a","b.
    return ReplaceAll(ReplaceAll(json, "\"", "\"\""), ",", "\",\"");
}

std::optional<std::string> CSVReader::EscapedRow(std::string_view key, std::string_view value) {
    std::string row = GetJsonStringWithCsvFormat(key) + "," + GetJsonStringWithCsvFormat(value);
    // Line breaks and the comment marker take effect in SplitCsvGridByRows, before SplitRow, so
    // the read-back below would not notice them.
    const bool oneLine = row.find('\n') == std::string::npos && row.find('\r') == std::string::npos;
    if (oneLine && row.find(COMMENT_KEY) == std::string::npos) {
        // Reading the row back catches ambiguous quotes. Key a" with value b gives a"",b, which
        // collapses to a",b; that comma no longer ends a field, one field comes back and the row
        // is refused.
        const std::vector<std::string> back = SplitRow(row);
        if (back.size() == 2 && back[0] == key && back[1] == value) return row;
    }
    Engine::Debug::LogError(fmt::format(
        "CSVReader: the entry '{}' cannot be written so that it reads back; it is left out", key));
    return std::nullopt;
}

bool CSVReader::SaveCSV(const std::vector<std::pair<std::string, std::string>>& keysData,
                        const std::filesystem::path& path) {
    std::vector<std::string> rows;
    rows.reserve(keysData.size());
    for (const auto& [key, value] : keysData)
        if (std::optional<std::string> row = EscapedRow(key, value)) rows.push_back(std::move(*row));
    // The result speaks only for the file: skipped entries do not make it false, and the file is
    // replaced even when no row is left.
    return WriteRows(path, rows, false);
}

bool CSVReader::SaveLineToCSV(std::string_view key, std::string_view value, std::string_view fileName) {
    const bool unsafe = fileName.empty() || fileName.find('/') != std::string_view::npos ||
                        fileName.find('\\') != std::string_view::npos ||
                        fileName.find("..") != std::string_view::npos;
    if (unsafe) {
        Engine::Debug::LogError(
            fmt::format("CSVReader: '{}' is not a plain file name; nothing is written", fileName));
        return false;
    }
    std::optional<std::string> row = EscapedRow(key, value);
    if (!row) return false;
    // Opening for append creates a missing file but not a missing folder; in that case WriteRows
    // logs and returns false.
    return WriteRows(std::filesystem::path(TEXTS_FOLDER) / (std::string(fileName) + ".csv"), {*row}, true);
}

}  // namespace Modules::General::Serialization
