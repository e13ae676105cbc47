/*
 * Checks that the shipped level configuration, base shapes and level templates load and agree with
 * each other. The first test follows the shape references in the configuration and compares each
 * special shape's own type with the role it is given, then walks the levels and their slots. The
 * second loads a fixed list of shapes and two level templates by path. Both expect an error-free
 * log at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/resources/Resources.h"
#include "game/gameplay/LevelTemplateData.h"
#include "game/gameplay/LevelsConfiguration.h"
#include "game/gameplay/ShapeTemplate.h"
#include "tests/game/gameplay/AuthoredAssetsFixture.h"

namespace {

using Code::LevelsConfiguration;
using Code::ShapesSettings;

// The level data the game ships with, read from the source tree's assets.
class AuthoredLevelsTest : public Testing::AuthoredAssetsFixture {};

TEST_F(AuthoredLevelsTest, TheConfigurationNamesOnlyShapesThatExist) {
    const auto configuration = Engine::Resources::Load<LevelsConfiguration>(LevelsConfiguration::kPath);
    ASSERT_TRUE(configuration);
    ASSERT_FALSE(configuration->levels.empty());
    // The index must fall inside the list: with 20 levels the highest allowed value is 19.
    EXPECT_LT(configuration->indexAfterReset, static_cast<int>(configuration->levels.size()));
    EXPECT_EQ(Code::ShapeTemplate::Load(configuration->obstacleShape.Path())->Data().selfType, Code::Shape::Type::Obstacle);
    EXPECT_EQ(Code::ShapeTemplate::Load(configuration->feverStartShape.Path())->Data().selfType,
              Code::Shape::Type::FeverModeStartPlate);
    ASSERT_FALSE(configuration->feverShapes.empty());
    for (const auto& fever : configuration->feverShapes) EXPECT_TRUE(Code::ShapeTemplate::Load(fever.Path())) << fever.Path();

    // Filled from the finish settings before the levels are walked, because each level's finish
    // type is looked up in it afterwards.
    std::set<Code::FinishShapeType> variants;
    for (const auto& variant : configuration->finishShapeSettingsList) {
        variants.insert(variant.finishShapeType);
        const auto final = Code::ShapeTemplate::Load(variant.finishShape.Path());
        ASSERT_TRUE(final) << variant.finishShape.Path();
        EXPECT_EQ(final->Data().selfType, Code::Shape::Type::FinalObject);
    }
    // These flags gather over all the levels, so the data needs at least one bonus level, one
    // obstacle slot and one fever slot, in whichever levels they occur.
    bool bonus = false;
    bool obstacles = false;
    bool fever = false;
    for (const auto& level : configuration->levels) {
        bonus |= level.isBonusLevel;
        EXPECT_TRUE(variants.count(level.finishShapeType));
        for (const ShapesSettings& slot : level.shapesList) {
            obstacles |= slot.shapeType == ShapesSettings::ShapeType::Obstacle;
            if (slot.shapeType == ShapesSettings::ShapeType::Fever) {
                fever = true;
                // A fever slot in a level whose count is zero would have no fever shapes to lay
                // out.
                EXPECT_GT(level.feverModeSettings.feverShapesCount, 0);
            }
        }
    }
    EXPECT_TRUE(bonus);
    EXPECT_TRUE(obstacles);
    EXPECT_TRUE(fever);
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
}

TEST_F(AuthoredLevelsTest, TheNineBaseShapesAndBothLevelTemplatesLoad) {
    const char* names[] = {"waffle_3", "waffle_5", "waffle_7", "waffle_9", "waffle_11",
                           "cake_short", "cake_7", "cake_9", "cake_long"};
    for (const char* name : names) {
        const auto shape = Code::ShapeTemplate::Load(std::string("Shapes/Base/") + name);
        ASSERT_TRUE(shape) << name;
        // The name stored inside the shape must match the last part of its path, so a copied asset
        // that kept its old name fails.
        EXPECT_EQ(shape->Data().name, name);
        EXPECT_GT(shape->LengthSize(), 0.0f);
        EXPECT_FALSE(shape->Data().colliders.empty());
    }
    for (const char* level : {"Levels/TutorialLevel", "Levels/CommonLevel"}) {
        const auto data = Engine::Resources::Load<Code::LevelTemplateData>(level);
        ASSERT_TRUE(data) << level;
        EXPECT_GT(data->levelBalanceData.GetLengthStart(0), 0.0f);
        // The template refers to a shape of its own, so that reference is followed as well.
        EXPECT_TRUE(Code::ShapeTemplate::Load(data->preFinalShape.Path()));
    }
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
}

}  // namespace
