#pragma once

#include <map>
#include <string>

namespace Engine {

// The engine's crash-report metadata: key-value pairs attached to a crash report, a later value
// replacing the earlier one of its key. Every engine reset (Player::Reset) empties it. Safe from
// any thread.
class CrashReportHandler {
public:
    static void SetUserMetadata(const std::string& key, const std::string& value);
    // An absent key answers "".
    static std::string GetUserMetadata(const std::string& key);
    static std::map<std::string, std::string> UserMetadata();
};

}  // namespace Engine
