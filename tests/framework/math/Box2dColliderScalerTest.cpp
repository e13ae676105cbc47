/*
 * Checks that the scaler gives a box collider the size of its rect transform and an offset that
 * fits the pivot. The tests add the components, call Reset or the dimension hook by hand and read
 * the collider back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/math/Box2dColliderScaler.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::BoxCollider2D;
using Engine::RectTransform;
using Engine::Vector2;
using Modules::General::Math::Box2dColliderScaler;

class Box2dColliderScalerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = Engine::GameObject::CreateWith<RectTransform>("button");
        // The cast holds because the object was created with a RectTransform as its transform.
        rect = static_cast<RectTransform*>(object->transform());
        rect->SetSizeDelta(Vector2(200, 80));
        rect->SetPivot(Vector2(0, 0));
    }

    Engine::GameObject* object = nullptr;
    RectTransform* rect = nullptr;
};

TEST_F(Box2dColliderScalerTest, ResetFindsItsOwnPartsAndSizesTheCollider) {
    auto* collider = object->AddComponent<BoxCollider2D>();
    auto* scaler = object->AddComponent<Box2dColliderScaler>();
    scaler->Reset();
    EXPECT_EQ(collider->size(), Vector2(200, 80));
    // The offset is the center seen from the pivot, size * (0.5 - pivot): 200 by 80 with pivot (0,
    // 0) gives (100, 40), and a centered pivot gives (0, 0).
    EXPECT_EQ(collider->offset(), Vector2(100, 40));

    rect->SetSizeDelta(Vector2(50, 50));
    rect->SetPivot(Vector2(0.5f, 0.5f));
    scaler->OnRectTransformDimensionsChange();
    EXPECT_EQ(collider->size(), Vector2(50, 50));
    EXPECT_EQ(collider->offset(), Vector2(0, 0));
}

TEST_F(Box2dColliderScalerTest, WithoutBothPartsNothingChanges) {
    auto* scaler = object->AddComponent<Box2dColliderScaler>();
    scaler->Reset();  // no collider to find
    EXPECT_FALSE(scaler->rootCollider);
    auto* collider = object->AddComponent<BoxCollider2D>();
    scaler->rootTransform = nullptr;
    scaler->rootCollider = Engine::Ref<BoxCollider2D>(collider);
    scaler->OnRectTransformDimensionsChange();
    // Still the size of a new collider; a resize would have made it (200, 80).
    EXPECT_EQ(collider->size(), Vector2::one);
    Engine::Object::Destroy(collider);
    scaler->Reset();  // a destroyed collider counts as none and no other is found
    EXPECT_FALSE(scaler->rootCollider);
}

}  // namespace
