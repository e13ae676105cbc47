#pragma once

#include <string>

namespace Tarv {

// One int of the engine's preferences store under a key fixed at construction. Holds no value:
// every read goes to the store; writes are not saved by themselves. Main thread only.
class DataIntPrefs {
public:
    DataIntPrefs() = default;
    explicit DataIntPrefs(std::string key, int defaultValue = 0);

    // The stored int, or the default when none is stored.
    int Value() const;
    void SetValue(int value);
    // Stores Value() + delta.
    void Increment(int delta);

private:
    std::string key_;
    int defaultValue_ = 0;
};

}  // namespace Tarv
