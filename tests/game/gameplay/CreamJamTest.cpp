/*
 * Lays cream with the real emitter, detaches its mesh, samples the surface and checks where the
 * jam drops built on it end up. The sampled points feed Confiture::Create, and their bounds are
 * then the limits that the drops are measured against.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/Confiture.h"
#include "game/gameplay/CreamCreator.h"
#include "game/gameplay/FinishingFlowConfig.h"
#include "game/gameplay/MeshSurfacePoints.h"
#include "tests/game/gameplay/NozzleFixture.h"

namespace {

// Jam on cream the emitter really laid: the finished mesh, sampled and dropped on.
class CreamJamTest : public Testing::NozzleFixture {};

TEST_F(CreamJamTest, JamDropsLandWithinTheLaidCreamsUpperPart) {
    MakeNozzle();
    AddBox(0.0f, 0.0f, 3.0f);
    creator->Init(conveyor, {});
    StepFrames(1);
    creator->Turn(true, false);
    StepCream(90);
    creator->Turn(false, false);
    Engine::GameObject* cream = creator->DetachCreamMesh();
    ASSERT_NE(cream, nullptr);
    const std::shared_ptr<Engine::Mesh> mesh = cream->GetComponent<Engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_GT(mesh->vertexCount(), 0);

    // One point per triangle, so a mesh with vertices but no links between rings would give no
    // points.
    const Code::MeshSurfacePoints points(*mesh);
    ASSERT_EQ(points.Points.size(), mesh->triangles().size() / 3);
    Engine::Resources::Add("Test/Jam", std::make_shared<Engine::Material>("Creamline/Confiture"));
    Code::FinishingFlowConfig config;
    config.ConfitureMaterial = Engine::AssetRef<Engine::Material>("Test/Jam");
    config.ConfitureColors = {Engine::Color::red};
    Code::Confiture* jam = Code::Confiture::Create(cream->transform(), cream->layer(), &config, points);
    ASSERT_NE(jam, nullptr);
    EXPECT_EQ(jam->transform()->parent(), cream->transform());
    const auto& vertices = jam->gameObject()->GetComponent<Engine::MeshFilter>()->sharedMesh()->vertices();
    // Drops belong in the upper two thirds of the height. With points from 0 to 0.3, the lowest
    // allowed centre is about 0.1.
    const float minY = points.MinY + (points.MaxY - points.MinY) * 0.333f;
    for (int i = 0; i < Code::Confiture::ItemsCount; ++i) {
        Engine::Vector3 centre;
        // Each drop owns eight consecutive vertices, so drop 2 uses 16 to 23, and their mean is
        // its centre. Centres and points are compared as mesh data, with no transform applied.
        for (int k = 0; k < 8; ++k) centre += vertices[static_cast<std::size_t>(8 * i + k)];
        centre = centre / 8.0f;
        EXPECT_GE(centre.y, minY - 1e-4f) << i;
        EXPECT_LE(centre.y, points.MaxY + 1e-4f) << i;
        EXPECT_GE(centre.x, points.MinX) << i;
        EXPECT_LE(centre.x, points.MaxX) << i;
    }
}

}  // namespace
