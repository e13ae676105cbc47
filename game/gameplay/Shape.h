#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/shell/ContentAsset.h"
#include "runtime/Type.h"

namespace Engine {
class Animator;
class Collider;
}  // namespace Engine

namespace Code {

// A shape on the tape (cake, waffle, obstacle, finish): a content template whose position is
// its centre and whose length runs along x. Every kind but None is left out of grading. Its
// colliders, and its animator if any, are collected when the object is created. Main thread
// only.
class Shape : public ContentAsset {
public:
    enum class Type : std::int32_t { None = 0, Shape = 1, Obstacle = 2, FinalObject = 3, FeverModeStartPlate = 4 };

    Shape() = default;
    Shape(const Shape& other) = default;

    AssetType GetAssetType() const override;

    // Local position -= delta.
    void Move(const Engine::Vector3& delta);
    // The highest top of the colliders' bounds; false without colliders.
    bool GetCollidersTopY(float& maxY) const;
    void DestroyShape();
    // A shape with an animator stops the tape when it reaches the nozzle.
    bool HasAnimation() const;

    // The shape may be repeated as a group on the tape.
    bool HasSet = false;
    float LengthSize = 1.0f;
    Type selfType = Type::None;
    // Every collider of the shape and its children.
    std::vector<Engine::Ref<Engine::Collider>> Colliders;

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::Animator> _animator;
};

}  // namespace Code

CREAMLINE_DECLARE_TYPE(Code::Shape::Type);
