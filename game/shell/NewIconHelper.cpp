/*
 * Shows or hides its own object when asked; a missing Env or inventory counts as nothing new.
 */
#include "game/shell/NewIconHelper.h"

#include "engine/core/GameObject.h"
#include "game/shell/Env.h"
#include "game/shell/Inventory.h"

namespace Code {

void NewIconHelper::Refresh() {
    Env* env = Env::Instance();
    const bool hasNew = env != nullptr && env->Inventory && env->Inventory->IsHasNewItems(listeningTypes);
    gameObject()->SetActive(hasNew);
}

}  // namespace Code
