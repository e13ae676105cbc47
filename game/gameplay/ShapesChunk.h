#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/RangesFloat.h"
#include "runtime/Delegate.h"

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace Code {

class Shape;

// A shape, or a group of shapes, graded as one unit: cream hits are merged into covered
// intervals along x relative to the chunk's position (its first shape's world x), and the
// chunk is judged once, in the frame its right edge passes x 0. It may carry one key or one
// coin that cream near its centre picks up. The extent is fixed at construction. Made by the
// shape generator, kept by the conveyor. Main thread only.
class ShapesChunk {
public:
    using TouchCallback = System::Action<Engine::GameObject*>;

    // The shapes in order; the first gives the position.
    ShapesChunk(bool isFeverChunk, std::vector<Shape*> controlledShapes);

    // Adds the interval of a cream hit at a world point, then picks up the key or coin when the
    // hit lies within 0.15 of the centre.
    void OnShapeCollidedByCream(const Shape* shape, const Engine::Vector3& worldPoint);
    // Covered share of the length (0 to 1) in `filling`; true once, the first time the right
    // edge is left of x 0.
    bool IsFinishedOnThisUpdate(float& filling);
    // Every shape is an ordinary one (graded).
    bool IsSimpleShape() const;
    // A key (or coin) from the template on top of the first shape, over the chunk's centre; a
    // first shape without colliders gets nothing.
    void AddKey(const Engine::Template& keyTemplate, TouchCallback onKeyTouched);
    void AddCoin(const Engine::Template& coinTemplate, TouchCallback onCoinTouched);
    // Marks the chunk judged without reporting it.
    void MarkFinished() { finished = true; }

    float GetChunkPosition() const;
    Shape* GetFirstShape() const;
    bool Contains(const Shape* shape) const;
    const std::vector<Engine::Ref<Shape>>& ShapesList() const { return shapesList_; }

    float minLocalX = 0.0f;
    float maxLocalX = 0.0f;
    RangesFloat rangesFloat;
    bool finished = false;
    Engine::Ref<Engine::GameObject> keyObject;
    Engine::Ref<Engine::GameObject> coinObject;
    TouchCallback onKeyTouched;
    TouchCallback onCoinTouched;
    bool IsFeverChunk = false;
    int FeverChunkIndex = -1;
    bool isLastFeverChunk = false;

private:
    Engine::GameObject* PlaceOnTop(const Engine::Template& itemTemplate) const;

    std::vector<Engine::Ref<Shape>> shapesList_;
    float lastPosition_ = 0.0f;
};

}  // namespace Code
