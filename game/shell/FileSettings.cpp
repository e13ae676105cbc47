/*
 * Loads and saves one JSON file, keeping its text and map on the object between calls. Load goes
 * from disk to text to map; Save goes from the kept map to text and passes it to ReplaceFile. Both
 * set fullPath from the folder they are given, so Save needs no earlier Load.
 */
#include "game/shell/FileSettings.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/math/Color.h"
#include "game/shell/ExtensionsBaseText.h"
#include "game/shell/JsonHelper.h"

namespace Tarv {
namespace {

// A folder that already ends in "/" yields a double one ("/data/Saves/" and "a.json" give
// "/data/Saves//a.json"), which POSIX resolves as a single separator.
std::string Join(std::string_view folder, std::string_view name) { return fmt::format("{}/{}", folder, name); }

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // A write may accept fewer bytes than asked: if 4 of 10 are taken, the next round sends
        // the remaining 6 from data + 4. A signal before any byte is written only causes a retry.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Writes the temporary file, flushes it to disk, then renames it over the target.
bool ReplaceFile(const std::string& target, const std::string& text) {
    // Placed beside the target so both are on one file system, which rename needs in order to swap
    // them atomically.
    const std::string temp = target + ".tmp";
    auto fail = [&](const char* step) {
        Engine::Debug::LogError(fmt::format("File '{}' could not be saved ({} '{}': {}); the previous file is kept",
                                            target, step, temp, std::strerror(errno)));
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create");
    // Flushed before the rename; otherwise a crash could leave the new name pointing at data that
    // never reached the disk.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        // close and unlink can overwrite errno, which fail prints, so the cause is kept across the
        // cleanup.
        const int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return fail("cannot write");
    }
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return fail("cannot close");
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return fail("cannot rename");
    }
    return true;
}

}  // namespace

FileSettings::FileSettings(std::string path, FileType type) : path(std::move(path)), type(type) {}

void FileSettings::Load(std::string_view folder) {
    fullPath = Join(folder, path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*fullPath, ec)) {
        Engine::Debug::LogWarning(
            fmt::format("File '{}' is not found!", ExtensionsBase::Color(*fullPath, Engine::Color::blue)));
        text.reset();
        dictionary.reset();
        return;
    }
    std::ifstream in(*fullPath, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    if (!in.good() && !in.eof()) {
        Engine::Debug::LogError(fmt::format("File '{}' could not be read", *fullPath));
        text.reset();
        dictionary.reset();
        return;
    }
    text = content.str();
    dictionary = JsonHelper::FromJSON(*text);
}

bool FileSettings::Save(std::string_view folder) {
    fullPath = Join(folder, path);
    return ReplaceFile(*fullPath, JsonHelper::ToJSON(dictionary));
}

bool FileSettings::Save(std::string_view folder, Jotter::JsonObject map) {
    // Replaced before the write, so after a failed save the object holds the new map while the
    // disk keeps the old content.
    dictionary = std::move(map);
    return Save(folder);
}

}  // namespace Tarv
