/*
 * Holds the load and fail callbacks given to Init and forwards native texture reports to them,
 * while image queries and loads answer with an empty info or handle 0. The pair is shared by all
 * loader instances, so the latest Init replaces it for each of them.
 */
#include "framework/core/native/QxTextureManager.h"

#include <mutex>
#include <utility>

namespace Modules::General {

namespace {
struct Callbacks {
    std::mutex mutex;
    ITextureLoader::Callback load;
    ITextureLoader::Callback fail;
};
Callbacks& Stored() {
    static Callbacks callbacks;
    return callbacks;
}
// Copies the callback that `which` selects and leaves the stored one in place. The caller invokes
// the copy after the lock is released, so a callback may itself call Init or Deinit without
// deadlock.
ITextureLoader::Callback Take(ITextureLoader::Callback Callbacks::*which) {
    auto& stored = Stored();
    std::lock_guard lock(stored.mutex);
    return stored.*which;
}
}  // namespace

void QxTextureManager::RuntimeInitialize() {}

void QxTextureManager::QxTextureLoader::Init(Callback load, Callback fail) {
    auto& stored = Stored();
    std::lock_guard lock(stored.mutex);
    stored.load = std::move(load);
    stored.fail = std::move(fail);
}

TextureInfo QxTextureManager::QxTextureLoader::GetInfo(const std::string&) { return {}; }

NativeTextureHandle QxTextureManager::QxTextureLoader::LoadTexture(const std::string&, bool) { return 0; }

NativeTextureHandle QxTextureManager::QxTextureLoader::LoadTextureAsync(const std::string&, bool) { return 0; }

void QxTextureManager::QxTextureLoader::ReleaseTexture(NativeTextureHandle) {}

// Later reports find empty callbacks and do nothing; a report that already holds its copy still
// runs it.
void QxTextureManager::QxTextureLoader::Deinit() { Init({}, {}); }

void QxTextureManager::QxTextureLoader::OnTextureLoad(NativeTextureHandle textureID, NativeTextureHandle newTexturePointer) {
    if (auto callback = Take(&Callbacks::load); !callback.IsEmpty()) callback.Invoke(textureID, newTexturePointer);
}

void QxTextureManager::QxTextureLoader::OnTextureFail(NativeTextureHandle textureID, NativeTextureHandle newTexturePointer) {
    if (auto callback = Take(&Callbacks::fail); !callback.IsEmpty()) callback.Invoke(textureID, newTexturePointer);
}

}  // namespace Modules::General
