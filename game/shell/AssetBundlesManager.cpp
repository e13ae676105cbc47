/*
 * Finishes both requests synchronously, so a given onFinish has run before the call returns.
 */
#include "game/shell/AssetBundlesManager.h"

namespace Code {

void AssetBundlesManager::CheckForUpdates(const System::Action<>& onFinish) {
    if (onFinish) onFinish();
}

void AssetBundlesManager::LoadUpdatesFromServer(const System::Action<>& onFinish) {
    if (onFinish) onFinish();
}

}  // namespace Code
