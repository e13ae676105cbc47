#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Modules::General {

// Text operations on file paths and file addresses: the streaming-assets folder, joins,
// extensions, the "file://" and "jar:" address prefixes, and a search of the project's data
// folder by a path pattern (of use in tools; the running game does not search). The platform's
// directory separator is '/'. Pure functions apart from the folder lookups; any thread.
class PathUtils {
public:
    static constexpr const char* CSV_EXTENSION = "csv";
    static constexpr const char* PNG_EXTENSION = "png";
    static constexpr const char* CAF_EXTENSION = "caf";
    static constexpr char CHAR_DOT = '.';
    static constexpr const char* WWW_FILE_PREFIX = "file://";
    static constexpr const char* WWW_JAR_PREFIX = "jar:";
    static constexpr const char* FORMAT_PATH_ADDITION = "{0}{1}";
    static constexpr const char* FORMAT_PATH_EXTENSION = "{0}.{1}";
    static constexpr const char* FORMAT_PATH_BASHSHELL = "\"{0}\"";
    static constexpr std::array<char, 2> PATH_SEPARATORS = {'/', '\\'};
    static constexpr char DIRECTORY_SEPARATOR = '/';

    enum class PathPatternType { File = 1, Directory = 2 };

    // The engine's streaming-assets folder.
    static std::string GetDataRoot();
    // The streaming-assets folder joined with fileName, then given the extension when one is given.
    static std::string GetStreamingAssetsFile(std::string_view fileName,
                                              std::optional<std::string_view> extension = std::nullopt);
    static std::string GetStreamingAssetsCsv(std::string_view fileName);
    static std::string GetStreamingAssetsPng(std::string_view fileName);
    static std::string GetStreamingAssetsCaf(std::string_view fileName);

    // The two joined with a separator between them unless the first already ends in one; a
    // rooted second part replaces the first, and an empty part gives the other.
    static std::string AppendPathComponent(std::string_view str, std::string_view pathComponent);
    static std::string AppendPathExtension(std::string_view str, std::string_view pathExtension);
    // Cuts the extension of the last path component: a/b.c.png gives a/b.c, .png gives the
    // empty text. A last component without a dot (a/b, a.b/c) is answered unchanged, and so is a
    // dot in the last place (a/b.).
    static std::string RemovePathExtension(std::string_view str);
    // The folder part: a/b/c.png gives a/b; /c.png and c give the empty text.
    static std::string RemoveLastPathComponent(std::string_view str);
    // Unchanged when the prefix occurs anywhere in the text, else with it put in front.
    static std::string AppendWwwFilePrefix(std::string_view str);
    static std::string AppendWwwJarPrefix(std::string_view str);
    static std::string ShellString(std::string_view str);
    // Split at every '/' and '\', empty pieces dropped, joined with '/': /a//b\c/ gives a/b/c.
    static std::string ValidatePathSeparators(std::string_view s);

    // The first file (or folder) below the project's data folder whose name matches the last
    // part of the pattern ('*' any run of characters, '?' one character) and whose containing
    // folders end with the pattern's other parts; the empty text when none does. Several
    // matches: the first in path order.
    static std::string FindPathByPattern(std::string_view pathPattern, PathPatternType pathPatternType);
    // Whether the names of directory and its parents, from the last, equal the pattern's
    // pieces from the last; an empty pattern passes.
    static bool IsDirectoryInDirectoriesPattern(std::string_view directory,
                                                std::string_view directoriesPattern);
};

}  // namespace Modules::General
