/*
 * Builds ropes by hand and checks the vertices, texture coordinates and indices that the cylinder
 * and stars builders make from them. CreamRope supplies the rings, a builder turns them into
 * CreamMeshData, and ApplyTo copies that data to a Mesh. Rings are emitted directly with
 * CreateNewLayer, so their number is exact.
 */
#include "game/gameplay/CreamMeshBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/Mesh.h"
#include "tests/support/EngineFixture.h"

namespace {

using Code::CreamRope;
using Engine::Vector3;

CreamRope::StepInput Input() {
    CreamRope::StepInput in;
    in.frameTime = 1.0f / 60.0f;
    return in;
}

// Ropes of the given lengths, each ended before the next starts.
void MakeRopes(CreamRope& rope, std::initializer_list<int> lengths) {
    for (int length : lengths) {
        // The default input runs no pre-steps; otherwise the rope would hold more rings than asked
        // for.
        rope.Turn(true, true, CreamRope::StepInput{});
        for (int i = 0; i < length; ++i) rope.CreateNewLayer(Input());
        rope.Turn(false, false, Input());
        // This emission after switching off ends the rope and adds no ring, so a length of 0
        // leaves the rope empty.
        rope.CreateNewLayer(Input());
    }
}

struct CountCase {
    int rings;
    std::size_t cylinderVertices, cylinderIndices, starsVertices, starsIndices;
};

// A cylinder ring has 12 points plus a repeated seam point, 13 in all; a stars ring has 12
// segments of four plus the seam, 49. Each pair of joined rings adds two triangles per side: 12 *
// 6 = 72 indices or 48 * 6 = 288. Three rings have two such joints, hence 144 and 576, and a
// single ring has none.
TEST(CreamMeshBuilder, VertexAndIndexCountsForZeroToThreeRings) {
    const CountCase cases[] = {
        {0, 0, 0, 0, 0}, {1, 13, 0, 49, 0}, {2, 26, 72, 98, 288}, {3, 39, 144, 147, 576}};
    const Code::CreamCylinderMeshBuilder cylinder;
    const Code::CreamStarsMeshBuilder stars;
    for (const auto& c : cases) {
        CreamRope rope;
        MakeRopes(rope, {c.rings});
        Code::CreamMeshData a, b;
        cylinder.CreateCreamMesh(rope, a);
        stars.CreateCreamMesh(rope, b);
        EXPECT_EQ(a.vertices.size(), c.cylinderVertices) << c.rings;
        EXPECT_EQ(a.uv.size(), c.cylinderVertices) << c.rings;
        EXPECT_EQ(a.triangles.size(), c.cylinderIndices) << c.rings;
        EXPECT_EQ(b.vertices.size(), c.starsVertices) << c.rings;
        EXPECT_EQ(b.uv.size(), c.starsVertices) << c.rings;
        EXPECT_EQ(b.triangles.size(), c.starsIndices) << c.rings;
    }
}

TEST(CreamMeshBuilder, TwoRopesAreNeverJoined) {
    CreamRope rope;
    MakeRopes(rope, {2, 2});
    Code::CreamMeshData data;
    Code::CreamCylinderMeshBuilder().CreateCreamMesh(rope, data);
    ASSERT_EQ(data.vertices.size(), 52u);
    // Rings 0-1 and 2-3 are joined; ring 1 (the first rope's last) is not joined to ring 2.
    ASSERT_EQ(data.triangles.size(), 144u);
    for (std::size_t t = 0; t < data.triangles.size(); t += 3) {
        const int lo = std::min({data.triangles[t], data.triangles[t + 1], data.triangles[t + 2]});
        const int hi = std::max({data.triangles[t], data.triangles[t + 1], data.triangles[t + 2]});
        // Dividing an index by 13 gives its ring. The triangle 11, 12, 25 has 11 / 13 = 0 and 25 /
        // 13 = 1, so it joins rings 0 and 1. A lowest ring of 1 would mean a triangle bridging the
        // two ropes.
        EXPECT_EQ(lo / 13 + 1, hi / 13) << t;
        EXPECT_NE(lo / 13, 1) << t;
    }
    // The first block joins ring 0's seam to ring 1's seam.
    EXPECT_EQ(data.triangles[66], 11);
    EXPECT_EQ(data.triangles[67], 12);
    EXPECT_EQ(data.triangles[68], 25);
}

// The second ring has generation 1, so it is offset by one twist of 0.25 and one length step of
// 0.5. Its seam vertex repeats vertex 13 in space but has a u larger by 1, which lets the texture
// close without running backwards across the last side.
TEST(CreamMeshBuilder, CylinderTexturesFollowTheGeneration) {
    auto skin = std::make_shared<Code::CreamSkinProfile>();
    skin->TextureTwistingAngle = 0.25f;
    skin->TextureLengthScale = 0.5f;
    CreamRope rope;
    rope.SetSkin(skin);
    MakeRopes(rope, {2});
    Code::CreamMeshData data;
    Code::CreamCylinderMeshBuilder().CreateCreamMesh(rope, data);
    EXPECT_FLOAT_EQ(data.uv[13 + 3].x, 0.25f + 3.0f / 12.0f);
    EXPECT_FLOAT_EQ(data.uv[13 + 3].y, 0.5f);
    EXPECT_FLOAT_EQ(data.uv[25].x, 1.25f);
    EXPECT_TRUE(data.vertices[25].Equals(data.vertices[13]));
}

TEST(CreamMeshBuilder, OneKnownStarsRing) {
    auto skin = std::make_shared<Code::CreamSkinProfile>();
    skin->TextureWidthScale = 1.2f;
    skin->TextureLengthScale = 0.5f;
    CreamRope rope;
    rope.SetSkin(skin);
    // The ring under test is the second one, with generation 1, so that its v coordinate is 0.5
    // and not a zero that would pass by accident.
    MakeRopes(rope, {1, 1});
    Code::CreamParticle& r = rope.Ring(rope.AllParts()[1]);
    r._position = {1, 1, 1};
    // Set after the rope is finished, so no later step overwrites these points before the builder
    // reads them.
    for (int i = 0; i < 12; ++i) r.perimeterPoints[i] = {1.0f + static_cast<float>(i), 0.0f, 0.0f};
    Code::CreamMeshData data;
    Code::CreamStarsMeshBuilder().CreateCreamMesh(rope, data);
    ASSERT_EQ(data.vertices.size(), 98u);
    const Vector3* v = &data.vertices[49];
    // Segment 0 from (1,0,0) to (2,0,0), the centre at (1,1,1).
    EXPECT_NEAR(v[0].x, 1.07f, 1e-5f);
    // The two middle vertices are pulled 17 percent towards the centre: 0.17 * 1 + 0.83 * 1.45 =
    // 1.3735. The outer two stay on the edge, 7 percent in from each end, at 1.07 and 1.93.
    EXPECT_NEAR(v[1].x, 0.17f + 0.83f * 1.45f, 1e-5f);
    EXPECT_NEAR(v[1].y, 0.17f, 1e-5f);
    EXPECT_NEAR(v[2].x, 0.17f + 0.83f * 1.55f, 1e-5f);
    EXPECT_NEAR(v[2].z, 0.17f, 1e-5f);
    EXPECT_NEAR(v[3].x, 1.93f, 1e-5f);
    // The last segment closes the ring: from (12,0,0) back to (1,0,0).
    EXPECT_NEAR(v[47].x, 0.07f * 12.0f + 0.93f * 1.0f, 1e-5f);
    EXPECT_TRUE(v[48].Equals(v[0]));
    const float a = 1.2f / 12.0f;
    const Engine::Vector2* uv = &data.uv[49];
    EXPECT_FLOAT_EQ(uv[0].x, a * 0.05f);
    // Index 5 is the second vertex of segment 1, so its u lies between one and two segment widths
    // of 0.1.
    EXPECT_FLOAT_EQ(uv[5].x, a * 1.48f);
    EXPECT_FLOAT_EQ(uv[48].x, a * 12.0f);
    EXPECT_FLOAT_EQ(uv[48].y, 0.5f);
}

class CreamMeshApply : public Testing::EngineFixture {};

// The same data and mesh are used three times on purpose. Indices from the four-ring rope reach
// 195, so any that were left behind would point past the 98 vertices of the two-ring rope. The
// empty rope must clear both lists.
TEST_F(CreamMeshApply, ShrinkingNeverLeavesIndicesPastTheVertices) {
    auto mesh = std::make_shared<Engine::Mesh>();
    const Code::CreamStarsMeshBuilder builder;
    Code::CreamMeshData data;
    CreamRope big;
    MakeRopes(big, {4});
    builder.CreateCreamMesh(big, data);
    data.ApplyTo(*mesh);
    EXPECT_EQ(mesh->vertexCount(), 196);
    EXPECT_EQ(mesh->triangles().size(), 864u);
    CreamRope small;
    MakeRopes(small, {2});
    builder.CreateCreamMesh(small, data);
    data.ApplyTo(*mesh);
    EXPECT_EQ(mesh->vertexCount(), 98);
    const auto triangles = mesh->triangles();
    EXPECT_EQ(triangles.size(), 288u);
    for (int index : triangles) EXPECT_LT(index, 98);
    EXPECT_EQ(mesh->normals().size(), 98u);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);

    CreamRope none;
    builder.CreateCreamMesh(none, data);
    data.ApplyTo(*mesh);
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_TRUE(mesh->triangles().empty());
}

}  // namespace
