#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Kits {

// What the kits were asked and what they raised or answered, one JSON object a line, per kit.
// Each line is appended to <persistent data>/outbox/<kit>.jsonl (the data folder the host was
// given), so a person can read what the game sent, and kept in memory since the last engine
// reset (Player::Reset), the newest kKeptLines of each kit, for tests. Secret fields are masked
// (SecretMask) before a line goes anywhere. A file that cannot be written is logged as an error
// once per file; the line stays in memory.
//
// Kits write from any thread; the lines of one kit keep the order in which their writes ended.
class Outbox {
public:
    static constexpr std::size_t kKeptLines = 4096;

    // `kit` names the file ("games_platform"); `secretKeys` the fields whose texts are masked.
    static void Write(std::string_view kit, nlohmann::ordered_json line,
                      std::initializer_list<std::string_view> secretKeys = {});
    static std::vector<nlohmann::ordered_json> Lines(std::string_view kit);
    // <persistent data>/outbox/<kit>.jsonl.
    static std::filesystem::path File(std::string_view kit);
    // Forgets the lines kept in memory; the files stay.
    static void Clear();
};

}  // namespace Kits
