#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/shell/ContentAsset.h"

namespace Code {

// The new-items badge: Refresh makes its object active exactly while the player owns items of
// the listened content types that he has not seen yet. Main thread only.
class NewIconHelper : public Engine::Component {
public:
    NewIconHelper() = default;
    NewIconHelper(const NewIconHelper& other) = default;

    std::vector<ContentAsset::AssetType> listeningTypes;

    void Refresh();
};

}  // namespace Code
