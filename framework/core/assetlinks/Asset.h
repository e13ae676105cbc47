#pragma once

#include <functional>

namespace Modules::General {

// Something loadable by reference: loaded and unloaded on demand, synchronously or with a
// callback. Dispose unloads. Main thread only.
class Asset {
public:
    virtual ~Asset() = default;

    // Unloads (the answer is dropped).
    virtual void Dispose();
    virtual bool IsLoaded() const = 0;
    virtual void Load() = 0;
    virtual void LoadAsync(std::function<void()> callback) = 0;
    virtual bool Unload() = 0;
    // The object itself: no copy is made.
    virtual Asset& Copy();

protected:
    Asset() = default;
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;
};

}  // namespace Modules::General
