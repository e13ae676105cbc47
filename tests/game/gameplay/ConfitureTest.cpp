/*
 * Checks the jam effects from the single box up to the finished objects. AddBox appends a turned,
 * coloured box to shared vertex and index lists; Confiture places fifty such boxes on surface
 * points, and ConfitureFalling hangs fifty in a curtain above a shape. The boxes stay fixed in the
 * mesh, while each frame lowers a per-box number in a float array on the object's own copy of the
 * material. Tests rebuild the expected boxes with AddBox, so the effect tests rely on the mesh
 * tests that come first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/Confiture.h"
#include "game/gameplay/ConfitureFalling.h"
#include "game/gameplay/ConfitureMesh.h"
#include "game/gameplay/FinishingFlowConfig.h"
#include "game/gameplay/MeshSurfacePoints.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Color;
using Engine::Vector3;

// A quarter turn in radians, which swaps two axes exactly enough to write the expected corners by
// hand.
constexpr float kHalfPi = 1.5707963f;
// Half the box's size along each axis: a box reaches from -hx to hx, and likewise on y and z.
constexpr float hx = 0.07f, hy = 0.015f, hz = 0.015f;

std::vector<Color> ThreeColors() { return {Color::red, Color::green, Color::blue}; }

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// The last row tells the order apart. Turning about y takes (hx, hy, -hz) to (-hz, hy, -hx), and x
// then gives (-hz, -hx, -hy). In the other order the corner would end at (-hy, -hz, -hx).
TEST(ConfitureMeshTest, ABoxTurnsAboutYFirstThenAboutX) {
    struct Case {
        float a, b;
        Vector3 corner0;  // where (hx, hy, -hz) ends up
        Vector3 normal0;  // and its normal (0.5, 0.5, -0.5)
    };
    for (const Case c : {Case{0.0f, 0.0f, {hx, hy, -hz}, {0.5f, 0.5f, -0.5f}},
                         Case{0.0f, kHalfPi, {-hz, hy, -hx}, {-0.5f, 0.5f, -0.5f}},
                         Case{kHalfPi, 0.0f, {hx, -hz, -hy}, {0.5f, -0.5f, -0.5f}},
                         Case{kHalfPi, kHalfPi, {-hz, -hx, -hy}, {-0.5f, -0.5f, -0.5f}}}) {
        Code::ConfitureMeshInfo info;
        info.AddBox(0, 50, c.a, c.b, Vector3(1, 2, 3), {Color::red}, {});
        ASSERT_EQ(info.vertices.size(), 8u);
        // The centre (1, 2, 3) is added to the vertex after turning; the normal is a direction, so
        // it gets the turn but not the offset.
        ExpectNear(info.vertices[0], c.corner0 + Vector3(1, 2, 3), "vertex");
        ExpectNear(info.normals[0], c.normal0, "normal");
    }
}

TEST(ConfitureMeshTest, BoxesTakeColoursInTurnWithTheirIndexAsAlphaAndOffsetIndices) {
    Code::ConfitureMeshInfo info;
    for (int i = 0; i < 50; ++i) info.AddBox(i, 50, 0.0f, 0.0f, Vector3::zero, ThreeColors(), {0.25f, -0.1f});
    // Fifty boxes of 8 vertices make 400, and 12 triangles for each box make 50 * 36 = 1800
    // indices.
    ASSERT_EQ(info.vertices.size(), 400u);
    ASSERT_EQ(info.indices.size(), 1800u);
    for (int i : {0, 1, 3, 6, 49}) {
        // Any of a box's eight vertices will do, as they share one colour; here it is the sixth.
        // Box 49 takes 49 % 3 = 1, green, with alpha 49 / 49 = 1.
        const Color c = info.colors[static_cast<std::size_t>(8 * i + 5)];
        const Color expected = ThreeColors()[static_cast<std::size_t>(i % 3)];
        EXPECT_EQ(c.r, expected.r) << i;
        EXPECT_EQ(c.g, expected.g) << i;
        EXPECT_FLOAT_EQ(c.a, static_cast<float>(i) / 49.0f) << i;
    }
    const std::vector<int> box = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 0, 3, 6, 0, 6, 5,
                                  2, 1, 4, 2, 4, 7, 1, 0, 5, 1, 5, 4, 3, 2, 7, 3, 7, 6};
    // Box 2 starts at index 72 and at vertex 16. Without adding 16, its triangles would be drawn
    // from the vertices of box 0.
    for (std::size_t k = 0; k < box.size(); ++k) EXPECT_EQ(info.indices[36 * 2 + k], 16 + box[k]);
    EXPECT_EQ(info.uvs[399].x, 0.25f);
    ExpectNear(info.vertices[6], {hx, -hy, hz}, "corner 6");
    // No colours: white, and the key still in alpha.
    Code::ConfitureMeshInfo plain;
    plain.AddBox(7, 50, 0.0f, 0.0f, Vector3::zero, {}, {});
    EXPECT_EQ(plain.colors[0].r, 1.0f);
    EXPECT_FLOAT_EQ(plain.colors[0].a, 7.0f / 49.0f);
}

// The jam effects on a small cream surface with authored-like materials and colours.
class ConfitureTest : public Testing::EngineFixture {
protected:
    // The materials are kept in members as well as registered by name, so that tests can tell the
    // authored ones from the copies the effects write to.
    void SetUp() override {
        EngineFixture::SetUp();
        drops = std::make_shared<Engine::Material>("Creamline/Confiture");
        curtain = std::make_shared<Engine::Material>("Creamline/ConfitureFalling");
        Engine::Resources::Add("Test/Jam", drops);
        Engine::Resources::Add("Test/Curtain", curtain);
        config.ConfitureMaterial = Engine::AssetRef<Engine::Material>("Test/Jam");
        config.ConfitureFallingMaterial = Engine::AssetRef<Engine::Material>("Test/Curtain");
        config.ConfitureColors = ThreeColors();
    }

    // A surface of `count` points on a rising line over x and y in 0..1.
    static Code::MeshSurfacePoints Line(int count) {
        Code::MeshSurfacePoints points;
        points.MinX = points.MinY = points.MinZ = 0.0f;
        points.MaxX = points.MaxY = points.MaxZ = 1.0f;
        for (int i = 0; i < count; ++i) {
            // Runs from 0.4 up to just under 0.8. Each point is distinct, so a box can be traced
            // back to its point by position alone.
            const float t = 0.4f + 0.4f * static_cast<float>(i) / static_cast<float>(count);
            points.Points.emplace_back(t, t, 0.5f);
        }
        return points;
    }

    static std::vector<float> Floats(const Engine::Material& material, const char* name) {
        return material.GetFloatArray(name);
    }

    std::shared_ptr<Engine::Material> drops;
    std::shared_ptr<Engine::Material> curtain;
    Code::FinishingFlowConfig config;
};

// Box i's centre: the mean of its eight vertices.
Vector3 CentreOf(const Engine::Mesh& mesh, int i) {
    // Opposite corners cancel out whatever the turn, so the mean gives the centre without knowing
    // the box's angles.
    Vector3 sum;
    for (int k = 0; k < 8; ++k) sum += mesh.vertices()[static_cast<std::size_t>(8 * i + k)];
    return sum / 8.0f;
}

TEST_F(ConfitureTest, DropsSitOnTheSurfaceUnderTheCreamAndShrinkByTheFrameTime) {
    Engine::GameObject* cream = Engine::GameObject::Create("Cream");
    cream->transform()->SetPosition({5, 0, 0});
    // Fewer points than drops forces reuse: 50 = 7 * 7 + 1, so an even spread uses six points
    // seven times and one point eight times.
    const Code::MeshSurfacePoints points = Line(7);
    Code::Confiture* jam = Code::Confiture::Create(cream->transform(), 9, &config, points);
    ASSERT_NE(jam, nullptr);
    Engine::GameObject* object = jam->gameObject();
    EXPECT_EQ(object->name(), "Confiture");
    EXPECT_EQ(object->layer(), 9);
    EXPECT_EQ(object->transform()->parent(), cream->transform());
    EXPECT_EQ(object->transform()->localPosition(), Vector3::zero);

    auto* renderer = object->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->shadowCastingMode(), Engine::ShadowCastingMode::Off);
    ASSERT_NE(jam->Material(), nullptr);
    EXPECT_NE(jam->Material(), drops) << "the authored material is not written to";
    const std::shared_ptr<Engine::Mesh> mesh = object->GetComponent<Engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertexCount(), 400);
    // Seven points for fifty drops: every point is used seven or eight times, each box turned
    // by 100 x and 100 z of its point.
    std::vector<int> uses(7, 0);
    for (int i = 0; i < Code::Confiture::ItemsCount; ++i) {
        const Vector3 centre = CentreOf(*mesh, i);
        // -1 means that no point was matched. Neighbouring points differ by about 0.057 on x and
        // on y, far more than the tolerance of 0.0001, so a box can match one point at most.
        int found = -1;
        for (int p = 0; p < 7; ++p)
            if (Vector3::Distance(centre, points.Points[static_cast<std::size_t>(p)]) < 1e-4f) found = p;
        ASSERT_GE(found, 0) << "box " << i << " is on no surface point";
        ++uses[static_cast<std::size_t>(found)];
        // A fresh box with the same index, angles and centre must reproduce the mesh's vertex,
        // which checks both turns through a single corner.
        Code::ConfitureMeshInfo expected;
        expected.AddBox(i, 50, 100.0f * centre.x, 100.0f * centre.z, centre, config.ConfitureColors, {});
        ExpectNear(mesh->vertices()[static_cast<std::size_t>(8 * i)], expected.vertices[0], "turned box");
        // Drops carry their place in the vertices themselves, so the uv offset that the curtain
        // uses stays zero.
        EXPECT_EQ(mesh->uv()[static_cast<std::size_t>(8 * i)], Engine::Vector2::zero);
    }
    for (int n : uses) EXPECT_TRUE(n == 7 || n == 8) << n;

    const std::vector<float> first = Floats(*jam->Material(), "scales");
    ASSERT_EQ(first.size(), 50u);
    for (float s : first) {
        EXPECT_GE(s, 0.8f);
        EXPECT_LE(s, 1.5f);
    }
    // Three frames of 0.25 s take 0.75 off every scale: one unit a second, the same for large and
    // small drops.
    StepFrames(3, 0.25f);
    const std::vector<float> later = Floats(*jam->Material(), "scales");
    ASSERT_EQ(later.size(), 50u);
    for (std::size_t i = 0; i < 50; ++i) EXPECT_NEAR(later[i], first[i] - 0.75f, 1e-5f);
    // In all 2.75 s have now passed, more than the largest starting scale of 1.5, so even that one
    // would be at -1.25.
    StepFrames(8, 0.25f);
    EXPECT_LT(Floats(*jam->Material(), "scales")[0], 0.0f) << "the scales are not clamped";
}

TEST_F(ConfitureTest, TheCurtainHangsAboveTheShapeAndItsHeightsFall) {
    Engine::GameObject* shape = Engine::GameObject::Create("Shape");
    shape->transform()->SetPosition({2, 0.5f, -1});
    // The shape is turned so that a curtain copying its rotation would fail the identity check
    // below.
    shape->transform()->SetEulerAngles({0, 40, 0});
    Code::ConfitureFalling* falling = Code::ConfitureFalling::Create(shape->transform(), 4, &config);
    ASSERT_NE(falling, nullptr);
    Engine::Transform* placed = falling->transform();
    EXPECT_EQ(falling->gameObject()->name(), "ConfitureFalling");
    EXPECT_EQ(falling->gameObject()->layer(), 4);
    EXPECT_EQ(placed->parent(), nullptr);
    // One unit above the shape's own height: 0.5 + 1 = 1.5, with x and z unchanged.
    ExpectNear(placed->position(), {2, 1.5f, -1}, "position");
    EXPECT_EQ(placed->rotation(), Engine::Quaternion::identity);
    EXPECT_EQ(falling->gameObject()->GetComponent<Engine::MeshRenderer>()->shadowCastingMode(),
              Engine::ShadowCastingMode::Off);

    const std::shared_ptr<Engine::Mesh> mesh = falling->gameObject()->GetComponent<Engine::MeshFilter>()->sharedMesh();
    ASSERT_EQ(mesh->vertexCount(), 400);
    for (int i = 0; i < Code::ConfitureFalling::ItemsCount; ++i) {
        // A curtain box's offset is stored in uv instead of in its position. All eight vertices
        // must hold the same value, or the box would not have a single offset.
        const Engine::Vector2 uv = mesh->uv()[static_cast<std::size_t>(8 * i)];
        EXPECT_LE(std::fabs(uv.x), 0.55f);
        EXPECT_LE(std::fabs(uv.y), 0.2f);
        for (int k = 1; k < 8; ++k) EXPECT_EQ(mesh->uv()[static_cast<std::size_t>(8 * i + k)], uv);
        // At the object's origin, turned by 100 times its offset.
        ExpectNear(CentreOf(*mesh, i), Vector3::zero, "centre");
        Code::ConfitureMeshInfo expected;
        // The two angles come from the offset, 100 * uv.x and 100 * uv.y, because the boxes share
        // one centre and turning by position would make them all alike.
        expected.AddBox(i, 50, 100.0f * uv.x, 100.0f * uv.y, Vector3::zero, config.ConfitureColors, uv);
        ExpectNear(mesh->vertices()[static_cast<std::size_t>(8 * i + 2)], expected.vertices[2], "turned box");
        EXPECT_FLOAT_EQ(mesh->colors()[static_cast<std::size_t>(8 * i)].a, static_cast<float>(i) / 49.0f);
    }
    const std::vector<float> first = falling->Material()->GetFloatArray("heights");
    ASSERT_EQ(first.size(), 50u);
    for (float h : first) {
        EXPECT_GE(h, -1.0f);
        EXPECT_LE(h, 0.5f);
    }
    // Two frames of 0.5 s make one second, in which every height drops by 1.4.
    StepFrames(2, 0.5f);
    const std::vector<float> later = falling->Material()->GetFloatArray("heights");
    for (std::size_t i = 0; i < 50; ++i) EXPECT_NEAR(later[i], first[i] - 1.4f, 1e-5f);
    EXPECT_TRUE(curtain->GetFloatArray("heights").empty()) << "the authored material is not written to";
}

TEST_F(ConfitureTest, BadDataLogsAndMakesNothing) {
    Engine::GameObject* cream = Engine::GameObject::Create("Cream");
    Code::FinishingFlowConfig noMaterials;
    noMaterials.ConfitureColors = ThreeColors();
    // A copy of the config without materials, but with references to names that are not
    // registered: one case tests an unset reference, the other a failed lookup.
    Code::FinishingFlowConfig missing = noMaterials;
    missing.ConfitureMaterial = Engine::AssetRef<Engine::Material>("Test/NoSuchJam");
    missing.ConfitureFallingMaterial = Engine::AssetRef<Engine::Material>("Test/NoSuchCurtain");
    struct Case {
        const char* what;
        const Code::FinishingFlowConfig* config;
        Code::MeshSurfacePoints points;
        // The curtain takes no surface points, so the last two cases, whose config is good, stop
        // the drops but not the curtain.
        bool curtainMade;
    };
    const Case cases[] = {
        {"no config", nullptr, Line(10), false},
        {"no materials", &noMaterials, Line(10), false},
        {"materials not found", &missing, Line(10), false},
        {"a mesh with no vertices", &config, Code::MeshSurfacePoints(), true},
        {"no point in the drops' part", &config, [] {
             Code::MeshSurfacePoints low = Line(10);
             // The bounds still say 0 to 1 while every point is moved down to y = 0.1, so the mesh
             // has vertices but none where drops may sit.
             for (Vector3& p : low.Points) p.y = 0.1f;
             return low;
         }(), true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that an error from an earlier one cannot satisfy the check.
        log().Clear();
        EXPECT_EQ(Code::Confiture::Create(cream->transform(), 0, c.config, c.points), nullptr) << c.what;
        EXPECT_EQ(Code::ConfitureFalling::Create(cream->transform(), 0, c.config) != nullptr, c.curtainMade) << c.what;
        EXPECT_GE(log().Count(Engine::LogType::Error), 1u) << c.what;
    }
    // Drops would be children of the cream, so a count of zero shows that no failed call left a
    // half-built object behind. Curtains have no parent and do not count here.
    EXPECT_EQ(cream->transform()->childCount(), 0);
}

TEST_F(ConfitureTest, AnEmptyColourListIsLoggedAndTheBoxesAreWhite) {
    config.ConfitureColors.clear();
    // A null parent is accepted, and the jam is still made.
    Code::Confiture* jam = Code::Confiture::Create(nullptr, 0, &config, Line(10));
    ASSERT_NE(jam, nullptr);
    const auto mesh = jam->gameObject()->GetComponent<Engine::MeshFilter>()->sharedMesh();
    // Vertex 8 is the first of box 1: white in place of a listed colour, while alpha still holds
    // the box's key, 1 / 49.
    EXPECT_EQ(mesh->colors()[8].g, 1.0f);
    EXPECT_FLOAT_EQ(mesh->colors()[8].a, 1.0f / 49.0f);
    EXPECT_GE(log().Count(Engine::LogType::Warning), 1u);
}

}  // namespace
