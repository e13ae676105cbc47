#pragma once

#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "framework/core/logging/CustomDebug.h"

namespace Modules::General {

// A settings asset loaded once from the resource store by the short class name of T: an asset
// of T or of a class derived from T. A missing asset (or one of another type under the name) is
// replaced by an in-memory T with its constructor defaults; either stays cached for the run.
// Main thread only.
template <class T>
class AssetSingleton {
public:
    static std::string FileName() { return Engine::Resources::ClassNameOf<T>(); }

    // Never null.
    static std::shared_ptr<T> Instance() {
        if (!cachedInstance) Load();
        if (!cachedInstance) {
            CustomDebug::LogWarning("No instance of " + FileName() + " found, using default values");
            cachedInstance = Engine::Resources::CreateDefault<T>();
        }
        return cachedInstance;
    }

    // Whether the asset is held: loaded now or earlier, or defaulted by Instance().
    static bool DoesInstanceExist() {
        if (!cachedInstance) Load();
        return cachedInstance != nullptr;
    }

    // Forgets the cached asset (tests).
    static void ResetCache() { cachedInstance.reset(); }

protected:
    AssetSingleton() = default;

private:
    static void Load() { cachedInstance = Engine::Resources::LoadAssignable<T>(FileName()); }

    static inline std::shared_ptr<T> cachedInstance;
};

}  // namespace Modules::General
