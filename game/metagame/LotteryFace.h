#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector2.h"

namespace Code {

class ContentAsset;

// The lottery's pure rules: how a prize texture sits on a card and which prize the best-prize
// panel shows. Any thread.
namespace LotteryFace {

struct TextureFit {
    Engine::Vector2 scale;
    Engine::Vector2 offset;
};

// The scale and offset that keep a texture's aspect, centred on the card; none for a square one
// (or one without size).
std::optional<TextureFit> Fit(int width, int height);

// The index of the prize the panel shows: a valve in first place, otherwise the highest kind, the
// earliest among equals; -1 with no prizes.
int BestPrize(const std::vector<const ContentAsset*>& prizes);

}  // namespace LotteryFace

}  // namespace Code
