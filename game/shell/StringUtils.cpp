/*
 * Two groups of helpers share the Lines type. CutCommonStartingLines relies on
 * FindCommonLinesStarting, which grows a shared start one character at a time through
 * IsLinesHasChar. SeparateParentChildPaths splits the directory and each file's folder with
 * SeparatePath and sorts the files by how the two part lists contain each other.
 */
#include "game/shell/StringUtils.h"

#include <algorithm>

#include "framework/core/extensions/StringExtension.h"
#include "game/shell/CommonUtils.h"

namespace Tarv {

bool StringUtils::IsLinesHasChar(const Lines& lines, char chr, std::size_t index) {
    // The size test comes first, so a short line answers false instead of being read past its end.
    // With no lines the answer is true.
    return std::all_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.size() > index && line[index] == chr; });
}

std::string StringUtils::FindCommonLinesStarting(const Lines& lines, std::string_view lastRequiredChars) {
    // Needed before lines[0] is read below.
    if (lines.empty()) return {};
    std::size_t length = 0;
    while (length < lines[0].size() && IsLinesHasChar(lines, lines[0][length], length)) ++length;
    const std::string_view common = std::string_view(lines[0]).substr(0, length);
    const std::size_t last = common.find_last_of(lastRequiredChars);
    if (last == std::string_view::npos) return {};
    // With "/" required, "ui/menu/a" and "ui/menu/abc" share nine characters; the last slash is at
    // 7, so the first eight, "ui/menu/", are returned.
    return std::string(common.substr(0, last + 1));
}

StringUtils::Lines StringUtils::CutCommonStartingLines(const Lines& lines, std::string& commonLinesPart,
                                                       std::string_view lastRequiredChars) {
    commonLinesPart = FindCommonLinesStarting(lines, lastRequiredChars);
    if (commonLinesPart.empty()) return lines;
    Lines cut;
    cut.reserve(lines.size());
    // Every line begins with the common part, so the substr position is never past its end; a line
    // equal to that part becomes empty.
    for (const std::string& line : lines) cut.push_back(line.substr(commonLinesPart.size()));
    return cut;
}

StringUtils::Lines StringUtils::SeparatePath(std::string_view fullPath, bool removeFileName) {
    Lines parts;
    for (std::string_view part : Modules::General::StringExtension::SplitNonEmpty(fullPath, "/\\"))
        parts.emplace_back(part);
    // "ui/menu/a.png" leaves ui and menu; a bare "a.png" leaves no parts.
    if (removeFileName && !parts.empty()) parts.pop_back();
    return parts;
}

StringUtils::SeparatedPaths StringUtils::SeparateParentChildPaths(std::string_view currentDirectory,
                                                                  const Lines& allFiles) {
    SeparatedPaths result;
    const Lines directory = SeparatePath(currentDirectory, false);
    std::size_t nearestDepth = 0;
    for (const std::string& file : allFiles) {
        const Lines folder = SeparatePath(file, true);
        // For directory "a/b", "a/b/c/x" is a child file, "a/x" a parent file and "a/b/x" the
        // directory's own.
        switch (CommonUtils::GetListsElementsEntry(directory, folder)) {
            case CommonUtils::ElementsEntry::Equals:
                result.ownFile = file;
                break;
            case CommonUtils::ElementsEntry::FirstIsAPartOfSecond:
                result.childrenFiles.push_back(file);
                break;
            case CommonUtils::ElementsEntry::SecondIsAPartOfFirst:
                result.parentFiles.push_back(file);
                // Strictly deeper, so an equal depth keeps the earlier file. The first parent is
                // taken even at depth 0.
                if (!result.nearestParentFile || folder.size() > nearestDepth) {
                    result.nearestParentFile = file;
                    nearestDepth = folder.size();
                }
                break;
            case CommonUtils::ElementsEntry::None:
                result.externalFiles.push_back(file);
                break;
        }
    }
    return result;
}

}  // namespace Tarv
