/*
 * The first Instance call builds the single object, which initializes its AndroidPrefsStorage back
 * end before a caller can load or save.
 */
#include "framework/core/prefs/StorageUtility.h"

#include "framework/core/prefs/AndroidPrefsStorage.h"

namespace Modules::General::Utilities::StorageUtility {

StorageUtility::StorageUtility() : concreteStorage(std::make_unique<AndroidPrefsStorage>()) { concreteStorage->Initialize(); }

StorageUtility& StorageUtility::Instance() {
    static StorageUtility instance;
    return instance;
}

}  // namespace Modules::General::Utilities::StorageUtility
