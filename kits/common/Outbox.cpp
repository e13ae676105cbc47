/*
 * Stores each kit's lines twice: in memory, up to kKeptLines, and appended to a file of its own.
 * Write masks the secret fields first, and both copies come from the masked line. One mutex covers
 * the map and the append, so both receive lines in the same order when several threads write.
 */
#include "kits/common/Outbox.h"

#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/Player.h"
#include "kits/common/SecretMask.h"

namespace Kits {
namespace {

struct OutboxState {
    std::mutex mutex;
    std::map<std::string, std::deque<nlohmann::ordered_json>, std::less<>> lines;
    std::set<std::string> failedFiles;  // reported once each
};

OutboxState& State() {
    static OutboxState* state = new OutboxState();
    return *state;
}

// The initialiser registers Clear for engine resets once, without a call from anywhere else.
const bool resetHooked = [] {
    Engine::Player::AddResetCallback([] { Outbox::Clear(); });
    return true;
}();

// Appends one line; false when the file cannot be written.
bool Append(const std::filesystem::path& file, const std::string& text) {
    // With an error code the call reports failure instead of throwing; a directory that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return false;
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << text << '\n';
    // Flushed before the check, since a write error may show only when the buffer reaches the
    // file.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace

void Outbox::Write(std::string_view kit, nlohmann::ordered_json line,
                   std::initializer_list<std::string_view> secretKeys) {
    (void)resetHooked;
    SecretMask::MaskFields(line, secretKeys);
    // An indent of -1 keeps the record on one line, and replace substitutes invalid UTF-8 where
    // dump would otherwise throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    const std::filesystem::path file = File(kit);
    bool reportFailure = false;
    {
        OutboxState& s = State();
        std::lock_guard lock(s.mutex);
        auto it = s.lines.find(kit);
        // The lookup takes the string_view as it is, so a key string is built only for a kit's
        // first line.
        if (it == s.lines.end()) it = s.lines.emplace(std::string(kit), std::deque<nlohmann::ordered_json>()).first;
        it->second.push_back(std::move(line));
        // One line came in, so dropping the oldest one restores the limit. The file is not
        // trimmed.
        if (it->second.size() > kKeptLines) it->second.pop_front();
        // The insert answers true only for a path not yet in the set, so a file that keeps failing
        // is reported once until Clear.
        if (!Append(file, text)) reportFailure = s.failedFiles.insert(file.string()).second;
    }
    // Logged with the mutex free, so a log handler that writes to the outbox would not block on
    // it.
    if (reportFailure)
        Engine::Debug::LogError(
            fmt::format("Kit outbox: {} cannot be written; the kit's lines are kept in memory only.", file.string()));
}

std::vector<nlohmann::ordered_json> Outbox::Lines(std::string_view kit) {
    OutboxState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.lines.find(kit);
    if (it == s.lines.end()) return {};
    return {it->second.begin(), it->second.end()};
}

std::filesystem::path Outbox::File(std::string_view kit) {
    return std::filesystem::path(Engine::Application::PersistentDataPath()) / "outbox" / (std::string(kit) + ".jsonl");
}

// Empties the memory and the failure reports only; lines already in the files stay.
void Outbox::Clear() {
    std::map<std::string, std::deque<nlohmann::ordered_json>, std::less<>> dropped;  // let go outside the lock
    OutboxState& s = State();
    std::lock_guard lock(s.mutex);
    dropped.swap(s.lines);
    s.failedFiles.clear();
}

}  // namespace Kits
