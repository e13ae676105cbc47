/*
 * Keeps a process-wide map of text values by key, guarded by a mutex and emptied whenever the
 * player's reset callbacks run.
 */
#include "engine/app/CrashReportHandler.h"

#include <mutex>

#include "engine/core/Player.h"

namespace Engine {
namespace {

struct Metadata {
    std::mutex mutex;
    std::map<std::string, std::string> values;
};

Metadata& State() {
    // Never deleted, so it stays usable while other statics are destroyed.
    static Metadata* state = new Metadata();
    return *state;
}

// Registers the callback during static initialisation, once per process.
const bool resetHooked = [] {
    Player::AddResetCallback([] {
        std::lock_guard lock(State().mutex);
        State().values.clear();
    });
    return true;
}();

}  // namespace

void CrashReportHandler::SetUserMetadata(const std::string& key, const std::string& value) {
    (void)resetHooked;
    std::lock_guard lock(State().mutex);
    State().values[key] = value;
}

std::string CrashReportHandler::GetUserMetadata(const std::string& key) {
    std::lock_guard lock(State().mutex);
    auto found = State().values.find(key);
    // A missing key reads the same as a stored empty string.
    return found == State().values.end() ? std::string() : found->second;
}

std::map<std::string, std::string> CrashReportHandler::UserMetadata() {
    std::lock_guard lock(State().mutex);
    return State().values;
}

}  // namespace Engine
