/*
 * Works out a prize texture's placement from its two sides, and picks a prize by comparing
 * AssetType values as integers.
 */
#include "game/metagame/LotteryFace.h"

#include "game/shell/ContentAsset.h"

namespace Code::LotteryFace {

std::optional<TextureFit> Fit(int width, int height) {
    if (width <= 0 || height <= 0 || width == height) return std::nullopt;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (height < width) {
        const float r = w / h;
        // For 200 by 100, r is 2: scale (1, 2) and offset (0, -0.5), so the texture fills the
        // middle half of the card's height.
        return TextureFit{Engine::Vector2(1.0f, r), Engine::Vector2(0.0f, (r - 1.0f) * -0.5f)};
    }
    const float r = h / w;
    return TextureFit{Engine::Vector2(r, 1.0f), Engine::Vector2((r - 1.0f) * -0.5f, 0.0f)};
}

int BestPrize(const std::vector<const ContentAsset*>& prizes) {
    int held = -1;
    for (int i = 0; i < static_cast<int>(prizes.size()); ++i) {
        if (prizes[i] == nullptr) continue;
        if (held < 0) {
            held = i;
        } else if (static_cast<int>(prizes[i]->GetAssetType()) > static_cast<int>(prizes[held]->GetAssetType())) {
            held = i;
        }
        // Stops at a held Valve, so a later kind with a higher value cannot replace it.
        if (prizes[held]->GetAssetType() == ContentAsset::AssetType::Valve) break;
    }
    return held;
}

}  // namespace Code::LotteryFace
