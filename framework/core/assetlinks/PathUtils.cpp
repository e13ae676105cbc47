/*
 * Builds and takes apart path texts, and searches the data folder for a path pattern. The joining
 * and cutting functions work on the characters alone and never ask the file system whether a path
 * exists. Splitting accepts both kinds of slash, while joining writes only '/'. The search first
 * normalizes its pattern, then collects entries by name, sorts them, and keeps the first whose
 * parent folders fit.
 */
#include "framework/core/assetlinks/PathUtils.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "framework/core/logging/CustomDebug.h"

namespace Modules::General {

namespace {

bool IsSeparator(char c) {
    return std::find(PathUtils::PATH_SEPARATORS.begin(), PathUtils::PATH_SEPARATORS.end(), c) !=
           PathUtils::PATH_SEPARATORS.end();
}

// The text before the last `mark` found searching back from the second-to-last character, when
// that mark lies at index `minimum` or later; none otherwise.
std::optional<std::string> CutBeforeLast(std::string_view str, char mark, std::size_t minimum) {
    // With fewer than two characters the subtraction below would wrap around to a huge index.
    if (str.size() < 2) return std::nullopt;
    // Starting one character before the end skips a mark in the last place: a/b/ is cut at index 1
    // and gives a.
    std::size_t at = str.rfind(mark, str.size() - 2);
    // The minimum keeps a cut out of the wrong part. For a.b/c the name starts at 4, so the dot at
    // 1 is refused.
    if (at == std::string_view::npos || at < minimum) return std::nullopt;
    return std::string(str.substr(0, at));
}

std::vector<std::string> SplitAtSeparators(std::string_view s) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The loop runs one step past the last character so that the final piece is also stored. In
    // /a//b the separators at 0 and 3 close empty pieces, which are dropped, leaving a and b.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || IsSeparator(s[i])) {
            if (i > start) pieces.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

// '*' matches any run of characters, '?' exactly one.
bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    // Only the latest star is remembered: starAt is its place in the pattern, resumeAt the place
    // in the name where the text after the star was last tried.
    std::size_t n = 0, p = 0, starAt = std::string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // A star first stands for nothing; the branch below lets it take more when the rest
            // fails.
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::string_view::npos) {
            // Goes back to just after the star and lets it swallow one more character. For abcb
            // against a*b, the b at index 1 fits but leaves cb over, so the star grows to bc and
            // the last b fits.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The name is used up here, so the pattern must be too, apart from trailing stars: ab fits
    // ab*.
    return p == pattern.size();
}

}  // namespace

std::string PathUtils::GetDataRoot() {
    return Engine::Application::StreamingAssetsPath();
}

std::string PathUtils::GetStreamingAssetsFile(std::string_view fileName,
                                              std::optional<std::string_view> extension) {
    std::string path = AppendPathComponent(GetDataRoot(), fileName);
    // The extension is added to whatever the name already has: x.txt with csv gives x.txt.csv.
    return extension ? AppendPathExtension(path, *extension) : path;
}

std::string PathUtils::GetStreamingAssetsCsv(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, CSV_EXTENSION);
}

std::string PathUtils::GetStreamingAssetsPng(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, PNG_EXTENSION);
}

std::string PathUtils::GetStreamingAssetsCaf(std::string_view fileName) {
    return GetStreamingAssetsFile(fileName, CAF_EXTENSION);
}

std::string PathUtils::AppendPathComponent(std::string_view str, std::string_view pathComponent) {
    // Both empty cases are settled before front() and back() are called, which need at least one
    // character.
    if (pathComponent.empty()) return std::string(str);
    if (str.empty() || pathComponent.front() == DIRECTORY_SEPARATOR) return std::string(pathComponent);
    if (str.back() == DIRECTORY_SEPARATOR) return fmt::format("{}{}", str, pathComponent);
    return fmt::format("{}{}{}", str, DIRECTORY_SEPARATOR, pathComponent);
}

std::string PathUtils::AppendPathExtension(std::string_view str, std::string_view pathExtension) {
    return fmt::format("{}.{}", str, pathExtension);
}

std::string PathUtils::RemovePathExtension(std::string_view str) {
    // Finds where the last component begins, 0 when there is no separator. In a/b.c.png it is 2,
    // and the last dot at 5 gives a/b.c.
    std::size_t nameStart = 0;
    for (std::size_t i = str.size(); i > 0; --i) {
        if (IsSeparator(str[i - 1])) {
            nameStart = i;
            break;
        }
    }
    std::optional<std::string> cut = CutBeforeLast(str, CHAR_DOT, nameStart);
    return cut ? *cut : std::string(str);
}

std::string PathUtils::RemoveLastPathComponent(std::string_view str) {
    // The minimum of 1 refuses a separator at index 0, so a path directly under the root gives the
    // empty text. Only '/' is looked for, not '\'.
    return CutBeforeLast(str, DIRECTORY_SEPARATOR, 1).value_or(std::string());
}

std::string PathUtils::AppendWwwFilePrefix(std::string_view str) {
    if (str.find(WWW_FILE_PREFIX) != std::string_view::npos) return std::string(str);
    return fmt::format("{}{}", WWW_FILE_PREFIX, str);
}

std::string PathUtils::AppendWwwJarPrefix(std::string_view str) {
    if (str.find(WWW_JAR_PREFIX) != std::string_view::npos) return std::string(str);
    return fmt::format("{}{}", WWW_JAR_PREFIX, str);
}

std::string PathUtils::ShellString(std::string_view str) {
    return fmt::format("\"{}\"", str);
}

std::string PathUtils::ValidatePathSeparators(std::string_view s) {
    std::string joined;
    for (const std::string& piece : SplitAtSeparators(s)) {
        // Pieces are never empty, so joined is empty only before the first one and no leading
        // separator is written.
        if (!joined.empty()) joined += DIRECTORY_SEPARATOR;
        joined += piece;
    }
    return joined;
}

std::string PathUtils::FindPathByPattern(std::string_view pathPattern, PathPatternType pathPatternType) {
    // Validation drops the separators at both ends along with the empty pieces.
    const std::string pattern = ValidatePathSeparators(pathPattern);
    if (pattern.empty()) return {};
    if (pathPatternType != PathPatternType::File && pathPatternType != PathPatternType::Directory) {
        CustomDebug::LogWarning(
            fmt::format("Unknown path pattern type {}", static_cast<int>(pathPatternType)));
        return {};
    }
    const bool file = pathPatternType == PathPatternType::File;
    const std::size_t lastSeparator = pattern.rfind(DIRECTORY_SEPARATOR);
    const std::string namePattern =
        lastSeparator == std::string::npos ? pattern : pattern.substr(lastSeparator + 1);
    // The last piece is matched (with wildcards) by the name; the folders above it must equal the rest.
    const std::string directoriesPattern =
        lastSeparator == std::string::npos ? std::string() : pattern.substr(0, lastSeparator);

    std::vector<std::filesystem::path> candidates;
    // Errors come back as codes instead of exceptions. A root that cannot be opened gives no
    // candidates, and an error while advancing ends the walk with those collected so far.
    std::error_code ec;
    const std::filesystem::path root(Engine::Application::DataPath());
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const bool wanted = file ? it->is_regular_file(ec) : it->is_directory(ec);
        if (wanted && MatchesWildcard(it->path().filename().string(), namePattern))
            candidates.push_back(it->path());
    }
    // The file system's order is not repeatable; path order is.
    std::sort(candidates.begin(), candidates.end());

    std::string found;
    // The loop goes on after the first hit only to learn whether there is a second; that one
    // causes a single warning and ends the search, and the first is still returned.
    for (const std::filesystem::path& candidate : candidates) {
        if (!IsDirectoryInDirectoriesPattern(candidate.parent_path().string(), directoriesPattern)) continue;
        if (found.empty()) {
            found = candidate.string();
            continue;
        }
        CustomDebug::LogWarning("Found multiple paths with pattern: " + pattern +
                                ". It may leads to inconsistent results!");
        break;
    }
    return found;
}

bool PathUtils::IsDirectoryInDirectoriesPattern(std::string_view directory,
                                                std::string_view directoriesPattern) {
    if (directoriesPattern.empty()) return true;
    const std::vector<std::string> pieces = SplitAtSeparators(directoriesPattern);
    const std::vector<std::string> names = SplitAtSeparators(directory);
    // Needed before std::equal, which is given no end for names and would read past its front when
    // the pattern is longer.
    if (pieces.size() > names.size()) return false;
    // Compares from the innermost folder outwards: /p/Assets/ui/icons fits ui/icons, but
    // /p/ui/icons/old does not.
    return std::equal(pieces.rbegin(), pieces.rend(), names.rbegin());
}

}  // namespace Modules::General
