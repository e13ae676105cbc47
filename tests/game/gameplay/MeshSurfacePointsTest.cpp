/*
 * Checks the points taken from a mesh's triangles, the bounds taken from its vertices, and the
 * selection of points by height and width fractions. Most tests use a 5 x 5 grid of tiny
 * triangles, so the expected number of points can be counted by rows and columns. Asking without a
 * count returns the matching points; asking with a count draws that many at random. The two forms
 * also differ when nothing matches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/gameplay/MeshSurfacePoints.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Vector3;

class MeshSurfacePointsTest : public Testing::EngineFixture {};

// One small triangle a centre, (nearly) centred on it.
std::shared_ptr<Engine::Mesh> MeshAround(const std::vector<Vector3>& centres) {
    constexpr float e = 0.003f;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (const Vector3& c : centres) {
        // Taken before the three vertices are added, so each triangle indexes its own vertices:
        // the second one uses 3, 4 and 5.
        const int first = static_cast<int>(vertices.size());
        vertices.push_back(c + Vector3(-e, 0.0f, -e));
        vertices.push_back(c + Vector3(e, 0.0f, -e));
        // The z offsets -e, -e and 2e cancel out, so the average of the corners is the given
        // centre.
        vertices.push_back(c + Vector3(0.0f, 0.0f, 2.0f * e));
        for (int i = 0; i < 3; ++i) triangles.push_back(first + i);
    }
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    return mesh;
}

// A 5 x 5 grid over x and y in 0..1 (z 0).
std::vector<Vector3> Grid() {
    std::vector<Vector3> points;
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) points.emplace_back(0.25f * static_cast<float>(x), 0.25f * static_cast<float>(y), 0.0f);
    return points;
}

// The tolerance is far below the grid spacing of 0.25, so two different grid points never count as
// the same.
bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-3f; }

TEST_F(MeshSurfacePointsTest, BoundsComeFromTheVerticesAndOnePointFromEachTriangle) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {0, 0, -6}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    const Code::MeshSurfacePoints points(*mesh);
    EXPECT_FLOAT_EQ(points.MinX, 0.0f);
    EXPECT_FLOAT_EQ(points.MaxX, 3.0f);
    EXPECT_FLOAT_EQ(points.MaxY, 3.0f);
    EXPECT_FLOAT_EQ(points.MinZ, -6.0f);
    EXPECT_FLOAT_EQ(points.MaxZ, 0.0f);
    ASSERT_EQ(points.Points.size(), 2u);
    // A triangle's point is the corner sum times 0.3333, not an exact third: 3 * 0.3333 = 0.9999
    // and -6 * 0.3333 = -1.9998. The tolerance is tight enough to reject 1.0 and -2.0.
    EXPECT_NEAR(points.Points[0].x, 0.9999f, 1e-5f);
    EXPECT_NEAR(points.Points[0].y, 0.9999f, 1e-5f);
    EXPECT_NEAR(points.Points[1].z, -1.9998f, 1e-5f);
    // The centre is the middle of the bounds, not the average of the vertices: z is halfway
    // between -6 and 0.
    const Vector3 centre = points.GetCenter();
    EXPECT_FLOAT_EQ(centre.x, 1.5f);
    EXPECT_FLOAT_EQ(centre.y, 1.5f);
    EXPECT_FLOAT_EQ(centre.z, -3.0f);
}

// The fractions apply to the bounds of the mesh. Height 0.3 keeps the rows at 0.5, 0.75 and 1,
// which makes 15 points; a width of 0.1 to 0.9 then drops the outer columns and leaves 3 * 3 = 9.
// A height of 1.1 lies above the mesh and gives an empty list.
TEST_F(MeshSurfacePointsTest, FiltersByHeightAndWidthFractions) {
    const Code::MeshSurfacePoints points(*MeshAround(Grid()));
    struct Case {
        float higher, minX, maxX;
        int expected;
    };
    // The mesh's bounds run a little past the grid, so the fractions land between its rows.
    for (const Case c : {Case{0.0f, 0.0f, 1.0f, 25}, Case{0.3f, 0.0f, 1.0f, 15}, Case{0.667f, 0.0f, 1.0f, 10},
                         Case{0.3f, 0.1f, 0.9f, 9}, Case{0.9f, 0.6f, 1.0f, 2}, Case{1.1f, 0.0f, 1.0f, 0}}) {
        const std::vector<Vector3> found = points.GetPoints(c.higher, c.minX, c.maxX);
        EXPECT_EQ(static_cast<int>(found.size()), c.expected) << c.higher << " " << c.minX << " " << c.maxX;
        const float minY = points.MinY + (points.MaxY - points.MinY) * c.higher;
        for (const Vector3& p : found) {
            EXPECT_GE(p.y, minY);
            EXPECT_GE(p.x, points.MinX + (points.MaxX - points.MinX) * c.minX);
            EXPECT_LE(p.x, points.MinX + (points.MaxX - points.MinX) * c.maxX);
        }
    }
    // Without width fractions the whole width is used.
    EXPECT_EQ(points.GetPoints(0.667f).size(), 10u);
}

TEST_F(MeshSurfacePointsTest, DrawsRepeatAPointOnlyAfterEveryMatchingPointWasDrawn) {
    const Code::MeshSurfacePoints points(*MeshAround(Grid()));
    const std::vector<Vector3> matching = points.GetPoints(0.667f);
    ASSERT_EQ(matching.size(), 10u);
    const std::vector<Vector3> drawn = points.GetPoints(0.667f, 25);
    ASSERT_EQ(drawn.size(), 25u);
    // Each block of ten is the whole matching set; the last five are distinct.
    for (std::size_t block = 0; block < drawn.size(); block += matching.size()) {
        std::vector<Vector3> seen;
        // The bound cuts the last block short: 25 draws from 10 points make blocks of 10, 10 and
        // 5. The list of seen points starts empty for each block, as repeats are allowed between
        // blocks.
        for (std::size_t i = block; i < std::min(drawn.size(), block + matching.size()); ++i) {
            EXPECT_TRUE(std::any_of(matching.begin(), matching.end(), [&](Vector3 m) { return Near(m, drawn[i]); }));
            EXPECT_FALSE(std::any_of(seen.begin(), seen.end(), [&](Vector3 s) { return Near(s, drawn[i]); }))
                << "repeated at " << i;
            seen.push_back(drawn[i]);
        }
    }
    // The draw is random: two draws of the whole set seldom come in the same order.
    EXPECT_FALSE(std::equal(drawn.begin(), drawn.begin() + 10, points.GetPoints(0.667f, 10).begin(), Near));
}

TEST_F(MeshSurfacePointsTest, NothingMatchingGivesOneZeroPoint) {
    const Code::MeshSurfacePoints grid(*MeshAround(Grid()));
    // When nothing matches, the requested 8 is ignored and a single zero point comes back, so a
    // caller that asks for a count still has an element to read.
    const std::vector<Vector3> none = grid.GetPoints(1.5f, 0.0f, 1.0f, 8);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0], Vector3::zero);

    const Code::MeshSurfacePoints empty(*std::make_shared<Engine::Mesh>());
    // With no vertices the bounds stay inverted, the minimum at the largest float and the maximum
    // at its negative, so a caller must not take a size from them.
    EXPECT_EQ(empty.MinX, std::numeric_limits<float>::max());
    EXPECT_EQ(empty.MaxY, -std::numeric_limits<float>::max());
    EXPECT_TRUE(empty.Points.empty());
    // The form without a count stays empty here, while the one asking for 50 gives one point.
    EXPECT_TRUE(empty.GetPoints(0.0f).empty());
    EXPECT_EQ(empty.GetPoints(0.333f, 0.1f, 0.9f, 50).size(), 1u);
}

}  // namespace
