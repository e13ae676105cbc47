/*
 * Checks that the shipped cream skins, valves and nozzle animation values load and fit together.
 * One test registers the templates for a content manager, then walks the catalogue and loads each
 * listed skin and valve by name. The other compares the end values of the nozzle's curves, so that
 * one movement passes into the next without a visible jump. Both end by expecting no logged error,
 * which also catches trouble that a returned pointer does not show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "game/gameplay/CreamSkinAsset.h"
#include "game/gameplay/GameplayContentTemplates.h"
#include "game/gameplay/NozzleTemplate.h"
#include "game/gameplay/ValveAsset.h"
#include "game/shell/ContentManager.h"
#include "tests/game/gameplay/AuthoredAssetsFixture.h"

namespace {

using AssetType = Code::ContentAsset::AssetType;

// The cream skins, nozzles and nozzle values the game ships with, from the source tree's assets.
class AuthoredCreamContentTest : public Testing::AuthoredAssetsFixture {};

TEST_F(AuthoredCreamContentTest, EverySkinAndNozzleOfTheCatalogueHasItsTemplate) {
    const Code::ContentManager content("Content/ContentLibrary");
    // Comes before the loads, which are to find the templates registered here.
    Code::GameplayContentTemplates::Register(content);
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(content.GetItems(AssetType::CreamSkin).empty());
    for (const auto* element : content.GetItems(AssetType::CreamSkin)) {
        const auto skin = content.LoadContentAsset<Code::CreamSkinAsset>(AssetType::CreamSkin, element->Info.Name);
        ASSERT_NE(skin, nullptr) << element->Info.Name;
        EXPECT_EQ(skin->Name, element->Info.Name);
        EXPECT_NE(skin->Material, nullptr);
        // Has to run before the loop over precalculatedAmps, which reads its results.
        skin->PrecalculateAmps(12);
        for (float amp : skin->precalculatedAmps) EXPECT_GT(amp, 0.5f) << element->Info.Name;
    }
    EXPECT_EQ(content.LoadContentAsset<Code::CreamSkinAsset>(AssetType::CreamSkin, "WhiteStar")->MeshBuilder().kind(),
              Code::CreamSkinMeshBuilder::Kind::Stars);
    ASSERT_FALSE(content.GetItems(AssetType::Valve).empty());
    for (const auto* element : content.GetItems(AssetType::Valve))
        EXPECT_NE(content.LoadContentAsset<Code::ValveAsset>(AssetType::Valve, element->Info.Name), nullptr)
            << element->Info.Name;
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
}

TEST_F(AuthoredCreamContentTest, TheNozzlesPressAndFailCurvesJoinWithoutAJump) {
    const auto data = Engine::Resources::Load<Code::NozzleData>(Code::NozzleData::kResourcePath);
    ASSERT_NE(data, nullptr);
    EXPECT_GT(data->newLayerPeriod, 0.0f);
    EXPECT_GT(data->press._animTime, 0.0f);
    EXPECT_GT(data->press._animTimeStop, 0.0f);
    EXPECT_LT(data->position.y + data->tipOffset.y, 1.5f) << "the emitter sits low enough to lay on the shapes";
    // The release starts where the press ends, and ends at rest.
    EXPECT_NEAR(data->press._stopScaleVal * data->press._scaleCurveStop.Evaluate(0.0f), data->press._startScaleVal * data->press._scaleCurve.Evaluate(1.0f), 1e-5f);
    EXPECT_NEAR(data->press._HeightCurveStop.Evaluate(0.0f), data->press._HeightCurve.Evaluate(1.0f), 1e-5f);
    EXPECT_NEAR(data->press._scaleCurveStop.Evaluate(1.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(data->press._HeightCurveStop.Evaluate(1.0f), 0.0f, 1e-5f);
    // The fail animation sets the local position outright: it starts and ends at the rest pose.
    ASSERT_FALSE(data->press.failAnimationMoveY.keys().empty());
    // The last key of the Y curve gives the end time for all four curves, so X, Z and the rotation
    // must be back at rest by then too.
    for (float t : {0.0f, data->press.failAnimationMoveY.keys().back().time}) {
        EXPECT_NEAR(data->press.failAnimationMoveX.Evaluate(t), data->position.x, 1e-5f);
        EXPECT_NEAR(data->press.failAnimationMoveY.Evaluate(t), data->position.y, 1e-5f);
        EXPECT_NEAR(data->press.failAnimationMoveZ.Evaluate(t), data->position.z, 1e-5f);
        EXPECT_NEAR(data->press.failAnimationRotaion.Evaluate(t), 0.0f, 1e-5f);
    }
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
}

}  // namespace
