/*
 * Keeps preferences in memory and stores them as one JSON file with a section for each kind of
 * value. Construction loads the file; one that cannot be read or holds unexpected content is
 * renamed aside and the store starts empty. Reads and changes then touch only the in-memory map,
 * and nothing reaches the disk until Save. Save turns a snapshot into text, writes it to a
 * temporary file and renames that over the real one, so a failed write leaves the earlier file in
 * place.
 */
#include "engine/prefs/FilePrefsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"

namespace Engine {

namespace {

using Json = nlohmann::json;

// Save writes these names and Load accepts no others, so renaming one makes existing files count
// as corrupt.
constexpr const char* intSection = "int";
constexpr const char* floatSection = "float";
constexpr const char* stringSection = "string";
// JSON has no numbers for these values, so they are stored as text. FloatToJson and FloatFromJson
// must agree on the spelling.
constexpr const char* nanText = "NaN";
constexpr const char* infinityText = "Infinity";
constexpr const char* minusInfinityText = "-Infinity";

// Marks valid JSON whose content does not fit, so that Load can handle it like a parse error but
// with its own message.
struct BadFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Json FloatToJson(float value) {
    if (std::isnan(value)) {
        return nanText;
    }
    if (std::isinf(value)) {
        return value > 0 ? infinityText : minusInfinityText;
    }
    // A float widens to double exactly, and the double is written in its shortest round-trip
    // form, so narrowing what is read back gives the same float.
    return static_cast<double>(value);
}

// Accepts the three special texts or any JSON number, whole ones included, and throws BadFile for
// everything else.
float FloatFromJson(const std::string& key, const Json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == nanText) {
            return std::numeric_limits<float>::quiet_NaN();
        }
        if (text == infinityText) {
            return std::numeric_limits<float>::infinity();
        }
        if (text == minusInfinityText) {
            return -std::numeric_limits<float>::infinity();
        }
    } else if (value.is_number()) {
        double number = value.get<double>();
        // The range is checked before narrowing, because converting a double beyond float's range
        // is undefined. 1e300 is therefore refused instead of becoming infinity.
        if (std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()) {
            return static_cast<float>(number);
        }
    }
    throw BadFile(fmt::format("float key '{}' holds {}", key, value.dump()));
}

int IntFromJson(const std::string& key, const Json& value) {
    if (value.is_number_integer()) {
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // is compared in its own type. 2147483648 is refused rather than wrapped, and 3.0 is
        // refused because it parses as a floating-point number.
        if (value.is_number_unsigned()) {
            auto number = value.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                return static_cast<int>(number);
            }
        } else {
            auto number = value.get<std::int64_t>();
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
                return static_cast<int>(number);
            }
        }
    }
    throw BadFile(fmt::format("int key '{}' holds {}", key, value.dump()));
}

// Tries a strict dump first, which throws on invalid UTF-8. Only then does it look for the keys to
// blame and dump again with replacement characters, so one bad string does not stop the other
// preferences from being saved.
std::string Dump(const Json& document, const LockedPrefsMap::Values& values) {
    try {
        return document.dump(2);
    } catch (const Json::type_error&) {
        // A string that is not valid UTF-8: name the keys, and keep the rest of the text.
        for (const auto& [key, value] : values) {
            bool bad = false;
            // Dumping the key and the text separately repeats the same check for this entry alone.
            try {
                Json(key).dump();
                if (const auto* text = std::get_if<std::string>(&value)) {
                    Json(*text).dump();
                }
            } catch (const Json::type_error&) {
                bad = true;
            }
            if (bad) {
                Debug::LogError(fmt::format(
                    "Prefs: key '{}' holds text that is not UTF-8; invalid bytes are saved as U+FFFD", key));
            }
        }
        return document.dump(2, ' ', false, Json::error_handler_t::replace);
    }
}

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    // write may accept fewer bytes than asked, so the loop carries on from where it stopped. A
    // signal arriving before anything was written is just retried.
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

// file_ has to be set before Load runs, since Load and MoveAside both work from it.
FilePrefsStore::FilePrefsStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

std::shared_ptr<FilePrefsStore> FilePrefsStore::InFolder(const std::filesystem::path& folder) {
    return std::make_shared<FilePrefsStore>(folder / defaultFileName);
}

std::filesystem::path FilePrefsStore::TempPath() const {
    std::filesystem::path temp = file_;
    // Appends to the name instead of adding a path component, so the temporary file sits beside
    // the real one and the rename stays within one folder.
    temp += ".tmp";
    return temp;
}

void FilePrefsStore::Load() {
    std::error_code ec;
    // A missing file is the normal first run: the store stays empty and nothing is logged.
    if (!std::filesystem::exists(file_, ec)) {
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        MoveAside("it cannot be opened");
        return;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    in.close();

    // Entries are collected here and handed over only after the whole file has passed, so a bad
    // entry near the end cannot leave half the preferences loaded.
    Values values;
    try {
        Json document = Json::parse(buffer.str());
        if (!document.is_object()) {
            throw BadFile("the top level is not an object");
        }
        for (const auto& [section, entries] : document.items()) {
            if (section != intSection && section != floatSection && section != stringSection) {
                throw BadFile(fmt::format("unknown section '{}'", section));
            }
            if (!entries.is_object()) {
                throw BadFile(fmt::format("section '{}' is not an object", section));
            }
            for (const auto& [key, value] : entries.items()) {
                PrefsValue parsed;
                if (section == intSection) {
                    parsed = IntFromJson(key, value);
                } else if (section == floatSection) {
                    parsed = FloatFromJson(key, value);
                } else if (value.is_string()) {
                    parsed = value.get<std::string>();
                } else {
                    throw BadFile(fmt::format("string key '{}' holds {}", key, value.dump()));
                }
                // All sections share one key space in memory. A key found under both "int" and
                // "float" would have no single value, so the file is rejected.
                if (!values.emplace(key, std::move(parsed)).second) {
                    throw BadFile(fmt::format("key '{}' is stored in more than one kind", key));
                }
            }
        }
    } catch (const Json::exception& error) {
        MoveAside(fmt::format("not JSON: {}", error.what()));
        return;
    } catch (const BadFile& error) {
        MoveAside(error.what());
        return;
    }
    values_.Replace(std::move(values));
}

void FilePrefsStore::MoveAside(const std::string& reason) {
    std::filesystem::path target = file_;
    target += ".corrupt";
    std::error_code ec;
    // Never overwrite an earlier copy that was kept aside.
    for (int n = 1; std::filesystem::exists(target, ec); ++n) {
        // Starts from the plain name on each pass, otherwise suffixes would pile up. The names
        // tried are .corrupt, .corrupt.1, .corrupt.2 and so on.
        target = file_;
        target += fmt::format(".corrupt.{}", n);
    }
    std::filesystem::rename(file_, target, ec);
    if (ec) {
        Debug::LogError(fmt::format("Prefs: file '{}' is unreadable ({}) and could not be moved aside to '{}': {}; "
                                    "starting with empty preferences",
                                    file_.string(), reason, target.string(), ec.message()));
        return;
    }
    // Set only once the rename has succeeded, so it never names a copy that was not made.
    movedAside_ = target;
    Debug::LogError(fmt::format("Prefs: file '{}' is unreadable ({}); moved aside as '{}', starting with empty "
                                "preferences",
                                file_.string(), reason, target.string()));
}

std::optional<PrefsValue> FilePrefsStore::Get(std::string_view key) { return values_.Get(key); }

void FilePrefsStore::Set(std::string_view key, PrefsValue value) { values_.Set(key, std::move(value)); }

bool FilePrefsStore::HasKey(std::string_view key) { return values_.HasKey(key); }

void FilePrefsStore::DeleteKey(std::string_view key) { values_.DeleteKey(key); }

void FilePrefsStore::DeleteAll() { values_.DeleteAll(); }

bool FilePrefsStore::Save() {
    // Held from the snapshot to the final rename. Otherwise two saves could share the temporary
    // file, or an older snapshot could land on top of a newer one.
    std::lock_guard saveLock(saveMutex_);
    const Values snapshot = values_.Snapshot();
    // All three sections are written even when empty.
    Json document = {{intSection, Json::object()}, {floatSection, Json::object()}, {stringSection, Json::object()}};
    for (const auto& [key, value] : snapshot) {
        if (const int* number = std::get_if<int>(&value)) {
            document[intSection][key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            document[floatSection][key] = FloatToJson(*real);
        } else {
            // std::get throws if the value is not a string, so a new kind of PrefsValue needs its
            // own branch here and its own section in Load.
            document[stringSection][key] = std::get<std::string>(value);
        }
    }
    std::string text = Dump(document, snapshot);
    text += '\n';
    return WriteFile(text);
}

bool FilePrefsStore::WriteFile(const std::string& text) {
    std::error_code ec;
    std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) {
        // An error here is not checked, because opening the temporary file then fails and reports
        // it.
        std::filesystem::create_directories(folder, ec);
    }
    const std::filesystem::path temp = TempPath();
    // Reads errno for its message, so callers must restore the failing step's value after any
    // cleanup call that may change it.
    auto fail = [&](const char* step) {
        Debug::LogError(fmt::format("Prefs: saving '{}' failed ({} '{}': {}); the previous file is kept",
                                    file_.string(), step, temp.string(), std::strerror(errno)));
        return false;
    };

    // O_TRUNC clears whatever an interrupted save may have left under this name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail("cannot create");
    }
    // The data must be on disk before the rename; otherwise a crash could leave the real name
    // pointing at an empty or partial file.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return fail("cannot write");
    }
    // Some file systems report a write error only at close, so the result is checked before the
    // old file is replaced.
    if (::close(fd) != 0) {
        int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return fail("cannot close");
    }
    // rename replaces the target in one step, so a reader sees either the complete old file or the
    // complete new one.
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return fail("cannot rename");
    }
    // Make the rename itself durable.
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure here does not fail the save, as the new file is already in place.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

}  // namespace Engine
