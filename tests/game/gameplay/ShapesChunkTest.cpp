/*
 * A chunk is one or more shapes graded together, and these tests feed it movement and cream hits
 * directly, without a conveyor. They cover its extent relative to the first shape, the moment it
 * is judged, the share of its length covered by cream, and the picking up of a key. Shapes are
 * built by MakeShape, whose collider is as wide as the shape's length unless a test leaves it out.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/gameplay/Shape.h"
#include "game/gameplay/ShapesChunk.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::Shape;
using Code::ShapesChunk;
using Engine::Vector3;

class ShapesChunkTest : public Testing::EngineFixture {
protected:
    Shape* MakeShape(float x, float length, Shape::Type type = Shape::Type::None, bool collider = true) {
        Engine::GameObject* object = Engine::GameObject::Create("shape");
        object->transform()->SetLocalPosition(Vector3(x, 0.0f, 0.0f));
        if (collider) object->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(length, 0.5f, 1.0f));
        Shape* shape = object->AddComponent<Shape>();
        shape->LengthSize = length;
        shape->selfType = type;
        return shape;
    }
};

// Extents are measured from the first shape's centre at 10: the left edge is 9.5 - 10 = -0.5 and
// the right edge 12.5 + 0.5 - 10 = 3.
TEST_F(ShapesChunkTest, AGroupExtentCoversEveryShape) {
    Shape* first = MakeShape(10.0f, 1.0f);
    Shape* second = MakeShape(11.25f, 1.5f);
    Shape* third = MakeShape(12.5f, 1.0f);
    ShapesChunk chunk(false, {first, second, third});
    EXPECT_FLOAT_EQ(chunk.GetChunkPosition(), 10.0f);
    EXPECT_FLOAT_EQ(chunk.minLocalX, -0.5f);
    EXPECT_FLOAT_EQ(chunk.maxLocalX, 3.0f);
}

TEST_F(ShapesChunkTest, JudgedOnceAsTheRightEdgePassesZero) {
    Shape* shape = MakeShape(0.5f, 1.0f);
    ShapesChunk chunk(false, {shape});
    // Right edge positions: 0.5, 0 (not yet), -0.01 (judged), then never again.
    const float steps[] = {0.5f, 0.5f, 0.01f, 1.0f, 1.0f};
    const bool judged[] = {false, false, true, false, false};
    for (int i = 0; i < 5; ++i) {
        // Move shifts the shape to the left by the given amount; its right edge starts at 0.5 +
        // 0.5 = 1.
        shape->Move(Vector3(steps[i], 0.0f, 0.0f));
        // Starting from -1 shows that the call writes the filling even when it returns false;
        // without cream it is 0.
        float filling = -1.0f;
        EXPECT_EQ(chunk.IsFinishedOnThisUpdate(filling), judged[i]) << "step " << i;
        EXPECT_FLOAT_EQ(filling, 0.0f);
    }
}

TEST_F(ShapesChunkTest, FillingIsTheCoveredShareAndNeverAboveOne) {
    Shape* shape = MakeShape(0.0f, 1.0f);
    ShapesChunk chunk(false, {shape});
    float filling = 0.0f;
    chunk.OnShapeCollidedByCream(shape, Vector3(0.0f, 0.0f, 0.0f));
    // The return value is ignored, since the right edge at 0.5 has not passed zero; the call is
    // used to read the filling.
    chunk.IsFinishedOnThisUpdate(filling);
    // One hit covers 0.035 to either side of its point, which is 0.07 of a shape of length 1.
    EXPECT_NEAR(filling, 0.07f, 1e-5f);
    // The hits run from -0.6 to 1.39, overlapping one another and passing both ends of the shape,
    // so adding up their widths would give far more than 1.
    for (int i = 0; i < 200; ++i) chunk.OnShapeCollidedByCream(shape, Vector3(-0.6f + 0.01f * i, 0.0f, 0.0f));
    chunk.IsFinishedOnThisUpdate(filling);
    EXPECT_FLOAT_EQ(filling, 1.0f);
}

TEST_F(ShapesChunkTest, OnlyOrdinaryShapesAreGraded) {
    const Shape::Type kinds[] = {Shape::Type::Shape, Shape::Type::Obstacle, Shape::Type::FinalObject,
                                 Shape::Type::FeverModeStartPlate};
    EXPECT_TRUE(ShapesChunk(false, {MakeShape(0.0f, 1.0f), MakeShape(1.0f, 1.0f)}).IsSimpleShape());
    for (Shape::Type kind : kinds) {
        // One shape of another kind is enough to exclude the whole chunk, even when an ordinary
        // one comes first. Type None is the ordinary kind here; the type called Shape is not
        // graded.
        EXPECT_FALSE(ShapesChunk(false, {MakeShape(0.0f, 1.0f), MakeShape(1.0f, 1.0f, kind)}).IsSimpleShape());
    }
}

TEST_F(ShapesChunkTest, CreamNearTheCentrePicksUpTheKeyOnce) {
    auto key = Engine::Templates::Register("Test/Key", [](Engine::GameObject&) {});
    Shape* shape = MakeShape(2.0f, 1.0f);
    ShapesChunk chunk(false, {shape});
    std::vector<Engine::GameObject*> touched;
    chunk.AddKey(*key, [&](Engine::GameObject* object) { touched.push_back(object); });
    ASSERT_TRUE(chunk.keyObject);
    EXPECT_EQ(chunk.keyObject->transform()->parent(), shape->transform());
    EXPECT_FLOAT_EQ(chunk.keyObject->transform()->position().x, 2.0f);
    // The key sits on top of the collider: half of its 0.5 height above a centre at 0.
    EXPECT_FLOAT_EQ(chunk.keyObject->transform()->position().y, 0.25f);
    // Taken before any contact, so the comparison at the end does not depend on what the chunk
    // still holds then.
    Engine::GameObject* keyObject = chunk.keyObject.Get();
    chunk.OnShapeCollidedByCream(shape, Vector3(2.15f, 0.0f, 0.0f));  // 0.15 away: too far
    EXPECT_TRUE(touched.empty());
    chunk.OnShapeCollidedByCream(shape, Vector3(2.149f, 0.0f, 0.0f));
    // A hit right at the centre would count if the key were still there, so a single entry in the
    // list proves the pickup happens once.
    chunk.OnShapeCollidedByCream(shape, Vector3(2.0f, 0.0f, 0.0f));
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0], keyObject);
}

TEST_F(ShapesChunkTest, AShapeWithoutCollidersCarriesNoCoin) {
    auto coin = Engine::Templates::Register("Test/Coin", [](Engine::GameObject&) {});
    ShapesChunk chunk(false, {MakeShape(0.0f, 1.0f, Shape::Type::None, false)});
    // With no collider there is no surface to place the coin on, so the chunk stays without one
    // instead of failing.
    chunk.AddCoin(*coin, [](Engine::GameObject*) {});
    EXPECT_FALSE(chunk.coinObject);
}

}  // namespace
