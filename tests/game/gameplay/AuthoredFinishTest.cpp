/*
 * Checks that the shipped finish of a level is complete: the room's flow config, the jar and box
 * of each finish variant, and the toppings of the catalogue. The assets hold references to
 * templates, so the tests resolve each reference, instantiate the jars, boxes and main pieces, and
 * look for the component that play needs. Gameplay templates are registered in SetUp, while the
 * topping test also registers the content templates for its own manager. Messages carry the
 * asset's path or name, since one loop covers many assets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/ConfitureAsset.h"
#include "game/gameplay/DelitiousSmallPiece.h"
#include "game/gameplay/FinalAnimatedBox.h"
#include "game/gameplay/FinalJar.h"
#include "game/gameplay/FinishingFlowConfig.h"
#include "game/gameplay/GameplayContentTemplates.h"
#include "game/gameplay/GameplayRoomConfig.h"
#include "game/gameplay/GameplayTemplates.h"
#include "game/gameplay/LevelsConfiguration.h"
#include "game/shell/ContentManager.h"
#include "tests/game/gameplay/AuthoredAssetsFixture.h"

namespace {

// The finish the game ships with: the room's flow config, the finish variants' jars and boxes,
// and the toppings of the catalogue, read from the source tree's assets.
class AuthoredFinishTest : public Testing::AuthoredAssetsFixture {
protected:
    // The base set-up moves the resource root first, so the templates are registered with the
    // shipped assets already in place.
    void SetUp() override {
        AuthoredAssetsFixture::SetUp();
        Code::GameplayTemplates::Register();
    }
};

TEST_F(AuthoredFinishTest, TheRoomsFlowConfigNamesMaterialsColoursAndMainPiecesThatExist) {
    const auto room = Engine::Resources::Load<Code::GameplayRoomConfig>("Configs/Rooms/GameplayRoomConfig");
    ASSERT_TRUE(room);
    const std::shared_ptr<Code::FinishingFlowConfig> flow = room->finishingFlowConfig.Get();
    ASSERT_TRUE(flow);
    EXPECT_GT(flow->SceneItemsMoveOutGraph.length(), 1);
    EXPECT_GT(flow->SceneItemsMoveInGraph.length(), 1);
    // Taken as the share of a move that is done, 1 means arrived; the curve must hold that value
    // even as late as 10.
    EXPECT_NEAR(flow->SceneItemsMoveOutGraph.Evaluate(10.0f), 1.0f, 1e-5f) << "a move ends at its target";
    EXPECT_NEAR(flow->SceneItemsMoveInGraph.Evaluate(10.0f), 1.0f, 1e-5f);
    EXPECT_TRUE(flow->ConfitureMaterial.Get());
    EXPECT_TRUE(flow->ConfitureFallingMaterial.Get());
    EXPECT_FALSE(flow->ConfitureColors.empty());
    // An assertion, because an empty list would skip the whole loop and hide that there is no
    // piece to check.
    ASSERT_FALSE(flow->DelitiousMainPieces.empty());
    for (const auto& piece : flow->DelitiousMainPieces) {
        const std::shared_ptr<Engine::Template> made = piece.Get();
        ASSERT_TRUE(made) << piece.Path();
        // A template can load and still lack the component, so an instance is made and searched,
        // children included.
        Engine::GameObject* object = Engine::Object::Instantiate(*made);
        EXPECT_NE(object->GetComponentInChildren<Code::DelitiousSmallPiece>(true), nullptr) << piece.Path();
    }
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
}

TEST_F(AuthoredFinishTest, EveryFinishVariantHasAJarAndABoxOfItsDeliveredType) {
    const auto configuration = Engine::Resources::Load<Code::LevelsConfiguration>(Code::LevelsConfiguration::kPath);
    ASSERT_TRUE(configuration);
    ASSERT_FALSE(configuration->finishShapeSettingsList.empty());
    for (const auto& variant : configuration->finishShapeSettingsList) {
        const std::shared_ptr<Engine::Template> jarTemplate = variant.finishJar.Get();
        ASSERT_TRUE(jarTemplate) << variant.finishJar.Path();
        const auto* jar = Engine::Object::Instantiate(*jarTemplate)->GetComponent<Code::FinalJar>();
        ASSERT_NE(jar, nullptr);
        // The next lines read the last key, and calling back() on an empty list is undefined, so
        // the test must stop here if there is none.
        ASSERT_GE(jar->StressCurve.length(), 1);
        EXPECT_GT(jar->StressCurve.keys().back().time, 0.0f);
        // A last value other than zero would leave the jar deformed after the squeeze.
        EXPECT_NEAR(jar->StressCurve.keys().back().value, 0.0f, 1e-5f) << "a squeeze ends where it began";

        const std::shared_ptr<Engine::Template> boxTemplate = variant.finishAnimationObject.Get();
        ASSERT_TRUE(boxTemplate) << variant.finishAnimationObject.Path();
        auto* box = Engine::Object::Instantiate(*boxTemplate)->GetComponent<Code::FinalAnimatedBox>();
        ASSERT_NE(box, nullptr);
        // The types are compared as integers, so the box's enum and the variant's enum must keep
        // the same numbering; a value inserted in just one of them breaks this.
        EXPECT_EQ(static_cast<int>(box->TypeOfBox), static_cast<int>(variant.typeOfDeliveredObject))
            << variant.finishAnimationObject.Path();
        EXPECT_FALSE(box->BoxObjects.empty());
        EXPECT_FALSE(box->TapeObjects.empty());
        // The choice is random, so the test asks only whether colours were found, not which ones.
        const auto colors = box->ApplyRandomColors();
        ASSERT_TRUE(colors.has_value()) << variant.finishAnimationObject.Path();
    }
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
}

TEST_F(AuthoredFinishTest, EveryToppingOfTheCatalogueHasASmallPiece) {
    using AssetType = Code::ContentAsset::AssetType;
    const Code::ContentManager content("Content/ContentLibrary");
    // The manager must exist first, as registration takes it, and the loads in the loop come after
    // both.
    Code::GameplayContentTemplates::Register(content);
    ASSERT_FALSE(content.GetItems(AssetType::Confiture).empty());
    for (const auto* element : content.GetItems(AssetType::Confiture)) {
        const auto topping = content.LoadContentAsset<Code::ConfitureAsset>(AssetType::Confiture, element->Info.Name);
        ASSERT_NE(topping, nullptr) << element->Info.Name;
        // The loaded object must carry the name it was asked for, which shows up a catalogue entry
        // that leads to another topping's asset.
        EXPECT_EQ(topping->Name, element->Info.Name);
        EXPECT_NE(topping->GetComponentInChildren<Code::DelitiousSmallPiece>(true), nullptr) << element->Info.Name;
    }
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
}

}  // namespace
