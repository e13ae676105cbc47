#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tarv {

// Path and text helpers over lists of lines. Paths are split at '/' and at '\'. Any thread.
class StringUtils {
public:
    using Lines = std::vector<std::string>;

    // Every line is longer than index and has chr there.
    static bool IsLinesHasChar(const Lines& lines, char chr, std::size_t index);
    // The longest start all lines share, cut just after the last of the required characters in
    // it; empty when none occurs or there are no lines.
    static std::string FindCommonLinesStarting(const Lines& lines, std::string_view lastRequiredChars);
    // The lines without their common start (FindCommonLinesStarting), which is put in
    // commonLinesPart; a copy of the lines when there is none.
    static Lines CutCommonStartingLines(const Lines& lines, std::string& commonLinesPart,
                                        std::string_view lastRequiredChars);
    // The path's parts, empty parts dropped; with removeFileName the last part is dropped too.
    static Lines SeparatePath(std::string_view fullPath, bool removeFileName);

    struct SeparatedPaths {
        // Files in folders below the directory, above it, and elsewhere, in the order given.
        Lines childrenFiles;
        Lines parentFiles;
        Lines externalFiles;
        // The last file in the directory itself.
        std::optional<std::string> ownFile;
        // The parent file in the deepest folder above the directory (the first of equals).
        std::optional<std::string> nearestParentFile;
    };
    // Sorts file paths by where their folder lies relative to currentDirectory.
    static SeparatedPaths SeparateParentChildPaths(std::string_view currentDirectory, const Lines& allFiles);
};

}  // namespace Tarv
