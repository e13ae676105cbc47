#pragma once

#include <string>

namespace Tarv {

// One float of the engine's preferences store under a key. Holds no value: every read goes to
// the store; writes are not saved by themselves. Main thread only.
class DataFloatPrefs {
public:
    DataFloatPrefs() = default;
    explicit DataFloatPrefs(std::string key);

    const std::string& Key() const noexcept { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }

    // The stored float, or 0 when none is stored.
    float Value() const;
    void SetValue(float value);
    // Stores Value() + delta.
    void Increment(int delta);

private:
    std::string key_;
    float defaultValue_ = 0.0f;
};

}  // namespace Tarv
