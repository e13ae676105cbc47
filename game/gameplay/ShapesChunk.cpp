/*
 * Tracks how much of a chunk the cream has covered. Hits, extent and pickup centre are kept
 * relative to the first shape's x, so they stay valid while the tape moves. OnShapeCollidedByCream
 * adds intervals, and IsFinishedOnThisUpdate turns their sum into a share and reports the end
 * once. AddKey and AddCoin place an item whose callback fires on a hit near the centre.
 */
#include "game/gameplay/ShapesChunk.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/gameplay/Shape.h"

namespace Code {
namespace {

constexpr float kHitHalfWidth = 0.035f;
constexpr float kPickUpDistance = 0.15f;

}  // namespace

ShapesChunk::ShapesChunk(bool isFeverChunk, std::vector<Shape*> controlledShapes) : IsFeverChunk(isFeverChunk) {
    for (Shape* shape : controlledShapes) {
        if (shape) shapesList_.emplace_back(shape);
    }
    if (shapesList_.empty()) return;
    const Shape& first = *shapesList_.front();
    const float position = GetChunkPosition();
    minLocalX = -first.LengthSize / 2.0f;
    maxLocalX = first.LengthSize / 2.0f;
    // For a first shape of length 2 and a second of length 1 centred 1.5 further on, the extent
    // grows from -1..1 to -1..2.
    for (std::size_t i = 1; i < shapesList_.size(); ++i) {
        const Shape& shape = *shapesList_[i];
        const float d = shape.transform()->position().x - position;
        maxLocalX = std::max(maxLocalX, d + shape.LengthSize / 2.0f);
        minLocalX = std::min(minLocalX, d - shape.LengthSize / 2.0f);
    }
}

float ShapesChunk::GetChunkPosition() const {
    // A chunk whose first shape is gone keeps the last position it was asked at.
    if (Shape* first = GetFirstShape()) return first->transform()->position().x;
    // IsFinishedOnThisUpdate stores this value, so it is 0 until that has run.
    return lastPosition_;
}

Shape* ShapesChunk::GetFirstShape() const { return shapesList_.empty() ? nullptr : shapesList_.front().Get(); }

bool ShapesChunk::Contains(const Shape* shape) const {
    return shape && std::any_of(shapesList_.begin(), shapesList_.end(),
                                [shape](const Engine::Ref<Shape>& held) { return held.Get() == shape; });
}

void ShapesChunk::OnShapeCollidedByCream(const Shape*, const Engine::Vector3& worldPoint) {
    // With the chunk at x -0.4, a hit at world 0 gives 0.4 and covers 0.365 to 0.435. In an extent
    // of -1 to 2 the centre is 0.5, so this hit also picks up the item.
    const float x = worldPoint.x - GetChunkPosition();
    rangesFloat.Add(x - kHitHalfWidth, x + kHitHalfWidth);
    const bool nearCentre = std::fabs(x - (minLocalX + maxLocalX) / 2.0f) < kPickUpDistance;
    if (!nearCentre) return;
    if (keyObject && onKeyTouched) {
        Engine::GameObject* key = keyObject.Get();
        // Cleared before the callback, so that a further hit cannot collect the same key twice.
        keyObject = nullptr;
        onKeyTouched(key);
    }
    if (coinObject && onCoinTouched) {
        Engine::GameObject* coin = coinObject.Get();
        coinObject = nullptr;
        onCoinTouched(coin);
    }
}

bool ShapesChunk::IsFinishedOnThisUpdate(float& filling) {
    const float length = maxLocalX - minLocalX;
    // Clamped because a hit near an edge reaches past it by up to the half width; a chunk without
    // length counts as unfilled.
    filling = length > 0.0f ? Engine::Mathf::Clamp01(rangesFloat.GetSummLength() / length) : 0.0f;
    if (finished) return false;
    lastPosition_ = GetChunkPosition();
    finished = maxLocalX + lastPosition_ < 0.0f;
    return finished;
}

// A shape that is gone makes this false, while a chunk with no shapes at all counts as simple.
bool ShapesChunk::IsSimpleShape() const {
    return std::all_of(shapesList_.begin(), shapesList_.end(),
                       [](const Engine::Ref<Shape>& shape) { return shape && shape->selfType == Shape::Type::None; });
}

Engine::GameObject* ShapesChunk::PlaceOnTop(const Engine::Template& itemTemplate) const {
    Shape* first = GetFirstShape();
    float top = 0.0f;
    if (!first || !first->GetCollidersTopY(top)) return nullptr;
    const Engine::Vector3 at(GetChunkPosition() + (minLocalX + maxLocalX) / 2.0f, top, 0.0f);
    Engine::GameObject* item = Engine::Object::Instantiate(itemTemplate, at, Engine::Quaternion::identity);
    item->transform()->SetParent(first->transform(), true);
    return item;
}

void ShapesChunk::AddKey(const Engine::Template& keyTemplate, TouchCallback callback) {
    if (Engine::GameObject* key = PlaceOnTop(keyTemplate)) {
        keyObject = key;
        onKeyTouched = std::move(callback);
    }
}

void ShapesChunk::AddCoin(const Engine::Template& coinTemplate, TouchCallback callback) {
    if (Engine::GameObject* coin = PlaceOnTop(coinTemplate)) {
        coinObject = coin;
        onCoinTouched = std::move(callback);
    }
}

}  // namespace Code
