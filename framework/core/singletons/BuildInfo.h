#pragma once

#include <map>
#include <optional>
#include <string>

namespace Modules::General {

// Build flags and the build-information text resource (one JSON object of text values) that the
// build pipeline writes.
class BuildInfo {
public:
    static constexpr const char* BuildNumberKey = "BuildNumber";
    static constexpr const char* BranchKey = "GitBranch";
    static constexpr const char* GitCommitHashKey = "GitCommitHash";
    static constexpr const char* BuildInfoFileResourcePath = "BuildInfo";

    static constexpr bool IsDebugBuild() { return false; }
    static constexpr bool IsUaBuild() { return false; }
    static constexpr bool IsChinaBuild() { return false; }

    // Read once per run; empty when the resource is missing. Text that is not a JSON object of
    // text values throws the JSON reader's error to the caller.
    static const std::map<std::string, std::string>& BuildInfoDictionary();
    // The value under the key, or the empty text.
    static std::string GetInfoByKey(const std::string& key);

    // Forgets the map read (tests).
    static void ResetCache();

private:
    static inline std::optional<std::map<std::string, std::string>> buildInfoDictionary;
};

}  // namespace Modules::General
