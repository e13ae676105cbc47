/*
 * Resolves storage scopes to Android folders by asking a Java class for two base paths. Each path
 * is fetched when a scope first needs it and then kept in the service, so later calls don't cross
 * into Java again.
 */
#include "framework/periphery/storage/StorageServiceAndroid.h"

#include <filesystem>

#include "engine/java/JavaClass.h"

namespace Modules::Atrium::Storage {
namespace {

const Engine::JavaClass& NativeStorageService() {
    // A function-local static, so the class is looked up on the first path request rather than at
    // program start.
    static const Engine::JavaClass nativeClass(StorageServiceAndroid::StorageServiceClassName);
    return nativeClass;
}

std::string Join(const std::string& folder, const char* name) { return (std::filesystem::path(folder) / name).string(); }

}  // namespace

const std::string& StorageServiceAndroid::InternalStoragePath() {
    // The optional separates "not asked yet" from an empty path. If the Java call throws, it stays
    // unset and the next request asks again.
    if (!internalStoragePath_) internalStoragePath_ = NativeStorageService().CallStatic<std::string>("getInternalStoragePath");
    return *internalStoragePath_;
}

const std::string& StorageServiceAndroid::CacheStoragePath() {
    if (!cacheStoragePath_) cacheStoragePath_ = NativeStorageService().CallStatic<std::string>("getCacheStoragePath");
    return *cacheStoragePath_;
}

std::string StorageServiceAndroid::GetScopeLocation(StorageScope scope) {
    switch (scope) {
        case StorageScope::Roaming: return Join(InternalStoragePath(), RoamingDirectory);
        case StorageScope::Local: return Join(InternalStoragePath(), LocalDirectory);
        case StorageScope::Cache: return CacheStoragePath();
        default: break;
    }
    // Undefined and unlisted values end here; ThrowNoRoot is [[noreturn]], so no return follows.
    ThrowNoRoot(scope);
}

}  // namespace Modules::Atrium::Storage

CREAMLINE_TYPE(Modules::Atrium::Storage::StorageServiceAndroid, "Modules.Atrium.Storage.StorageServiceAndroid") {
    b.Base<Modules::Atrium::Storage::StorageServiceBase>().Constructor<>();
}
