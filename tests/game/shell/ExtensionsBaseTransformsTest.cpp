/*
 * Tests setting a transform's scale in world terms, which works by choosing a local scale that
 * offsets the parent's, and a small helper that takes two axes of a vector.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/shell/ExtensionsBaseTransforms.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Vector3;
namespace Ext = Tarv::ExtensionsBase;

class ExtensionsBaseTransformsTest : public Testing::EngineFixture {};

// Compares with a tolerance, as the scales come from float divisions.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(ExtensionsBaseTransformsTest, GlobalScaleDoesNotDependOnTheScaleBefore) {
    Engine::Transform* parent = Engine::GameObject::Create("Parent")->transform();
    parent->SetLocalScale(Vector3(2, 4, 0.5f));
    Engine::Transform* child = Engine::GameObject::Create("Child", parent)->transform();
    child->SetLocalScale(Vector3(3, 3, 3));

    // The local scale is the target divided by the parent's: 1/2, 2/4 and 1/0.5 give (0.5, 0.5,
    // 2). The earlier (3, 3, 3) must leave no trace.
    Ext::SetGlobalScale(child, Vector3(1, 2, 1));
    ExpectNear(child->lossyScale(), Vector3(1, 2, 1));
    ExpectNear(child->localScale(), Vector3(0.5f, 0.5f, 2));
    // A second call changes nothing.
    Ext::SetGlobalScale(child, Vector3(1, 2, 1));
    ExpectNear(child->localScale(), Vector3(0.5f, 0.5f, 2));

    // The third argument multiplies the target per axis: 1*2, 2*0.5 and 1*3 give (2, 1, 3).
    Ext::SetGlobalScale(child, Vector3(1, 2, 1), Vector3(2, 0.5f, 3));
    ExpectNear(child->lossyScale(), Vector3(2, 1, 3));
}

TEST_F(ExtensionsBaseTransformsTest, MissingTransformAndXZ) {
    // A missing transform is logged as an error and otherwise ignored.
    Ext::SetGlobalScale(nullptr, Vector3(1, 1, 1));
    EXPECT_TRUE(log().ContainsError("SetGlobalScale"));
    EXPECT_EQ(Ext::XZ(Vector3(1, 2, 3)), Engine::Vector2(1, 3));
}

}  // namespace
