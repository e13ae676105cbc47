#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Tarv {

// One text of the engine's preferences store under a key. Holds no value: every read goes to the
// store; writes are not saved by themselves. Main thread only.
class DataStringPrefs {
public:
    DataStringPrefs() = default;
    explicit DataStringPrefs(std::string key);

    const std::string& Key() const noexcept { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }

    // The stored text, or empty when none is stored.
    std::string Value() const;
    void SetValue(std::string_view value);
    // Stores Value() followed by the text; with no text the value is written again unchanged.
    void Increment(std::optional<std::string_view> text);

private:
    std::string key_;
};

}  // namespace Tarv
