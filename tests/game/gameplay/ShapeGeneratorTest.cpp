/*
 * Whole levels are laid from slots and the resulting tape is inspected: the kind and position of
 * the shapes, the chunks that can be graded, and the coins and keys on them. Shape settings are
 * real JSON files written to a temporary resource root, so loading takes part in the test. A test
 * first edits the configuration, the level and the slots, then calls Lay, which connects the
 * generator and the conveyor and starts them. The resource root and the installed levels graph are
 * global state, which is why teardown puts both back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/Conveyor.h"
#include "game/gameplay/FeverModeHelper.h"
#include "game/gameplay/LevelsConfiguration.h"
#include "game/gameplay/LevelsGraph.h"
#include "game/gameplay/Shape.h"
#include "game/gameplay/ShapeGenerator.h"
#include "game/gameplay/ShapeTemplate.h"
#include "game/gameplay/ShapesChunk.h"
#include "runtime/Exceptions.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FixedLevelIndex.h"

namespace {

using Code::Shape;
using Code::ShapesChunk;
using Code::ShapesSettings;

// A small level: shapes by path with their settings assets, one Default finish variant.
class ShapeGeneratorTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Remembered before the root is replaced, so that TearDown can restore it.
        previousRoot_ = Engine::Resources::Root();
        // The test's name in the path keeps the files of different tests apart.
        root_ = std::filesystem::temp_directory_path() /
                ("creamline-shapes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Has to exist before the first AddShape, because an output stream does not create
        // directories.
        std::filesystem::create_directories(root_ / "Resources" / "Test");
        Engine::Resources::SetRoot(root_);
        // The lengths are part of the expected positions below: neighbours are spaced by half of
        // each length plus the gaps, so changing one here shifts everything laid after it.
        AddShape("Test/Cake", 1.0f, Shape::Type::None);
        AddShape("Test/Obstacle", 0.5f, Shape::Type::Obstacle);
        AddShape("Test/Plate", 2.0f, Shape::Type::FeverModeStartPlate);
        AddShape("Test/Fever", 0.8f, Shape::Type::None);
        AddShape("Test/PreFinal", 1.5f, Shape::Type::Shape);
        AddShape("Test/Final", 3.0f, Shape::Type::FinalObject);
        configuration_ = std::make_shared<Code::LevelsConfiguration>();
        configuration_->obstacleShape = Engine::AssetRef<Engine::Template>("Test/Obstacle");
        configuration_->feverStartShape = Engine::AssetRef<Engine::Template>("Test/Plate");
        configuration_->feverShapes = {Engine::AssetRef<Engine::Template>("Test/Fever")};
        Code::FinishShapeSettings finish;
        finish.finishShape = Engine::AssetRef<Engine::Template>("Test/Final");
        // The single variant keeps its default type, which is what the Golden request below falls
        // back to.
        configuration_->finishShapeSettingsList = {finish};
        configuration_->levels.resize(1);
        level_ = std::make_shared<Code::LevelSettings>();
        level_->objectsPositionOffset = 0.5f;
        level_->lengthRange = Engine::Vector2(0.0f, 10.0f);
        // Four shapes in a fever zone, with 0.3 of extra distance between the plate and the first
        // of them.
        level_->feverModeSettings = {4, 0.3f};
        level_->finishShapeType = Code::FinishShapeType::Golden;  // no such variant: Default
        // The builders do nothing; a bare object is enough to see whether a key or coin was
        // attached.
        keyTemplate_ = Engine::Templates::Register("Test/Key", [](Engine::GameObject&) {});
        coinTemplate_ = Engine::Templates::Register("Test/Coin", [](Engine::GameObject&) {});
    }

    // The graph and the root are reset before the files are deleted, so neither global still
    // points at this level when the next test starts.
    void TearDown() override {
        Code::LevelsGraph::Install(nullptr);
        Engine::Resources::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
        EngineFixture::TearDown();
    }

    // A shape settings asset with one collider as long as the shape.
    void AddShape(const std::string& path, float length, Shape::Type type, bool hasSet = false) {
        // Indexed by the numeric value of Shape::Type, so the names must stay in the order of the
        // enum.
        static const char* const kinds[] = {"None", "Shape", "Obstacle", "FinalObject", "FeverModeStartPlate"};
        const nlohmann::json data = {
            {"lengthSize", length},
            {"selfType", kinds[static_cast<int>(type)]},
            {"hasSet", hasSet},
            {"colliders",
             {{{"center", {{"x", 0}, {"y", 0.25}, {"z", 0}}}, {"size", {{"x", length}, {"y", 0.5}, {"z", 1}}}}}}};
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(root_ / "Resources" / (path + ".json")) << data.dump();
    }

    // Slots are laid in the order they are added, so calls belong before Lay.
    void Slot(ShapesSettings::ShapeType type, bool coin = false, bool key = false, float offset = 0.0f) {
        level_->shapesList.push_back({type, coin, key, offset});
    }

    // Builds the level and lays it.
    void Lay(std::vector<std::string> owned = {"Test/Cake"}, float maxShapeLength = 1000.0f) {
        // The graph is installed here and not in SetUp, so a test can still change the
        // configuration before it is used.
        Code::LevelsGraph::Install(std::make_shared<Code::LevelsGraph>(configuration_));
        generator_ = Engine::GameObject::Create("Level")->AddComponent<Code::ShapeGenerator>();
        generator_->ownedShapePaths = std::move(owned);
        generator_->preFinalTemplatePath = "Test/PreFinal";
        generator_->maxShapeLength = maxShapeLength;
        generator_->feverModeHelper = fever_;
        conveyor_ = Engine::GameObject::Create("Conveyor")->AddComponent<Code::Conveyor>();
        conveyor_->keyTemplate = keyTemplate_;
        conveyor_->coinTemplate = coinTemplate_;
        // The generator's fields are filled in by now; Init hands it over with the level, and Go
        // then lays the tape. The empty callbacks mean that these tests look at the laid objects,
        // not at events.
        conveyor_->Init(generator_, level_, nullptr, {}, {}, {});
        conveyor_->Go();
    }

    // World x of the shape centres in tape order, not of their edges.
    std::vector<float> TapeX() const {
        std::vector<float> xs;
        for (const auto& shape : generator_->_tapeShapesList) xs.push_back(shape->transform()->position().x);
        return xs;
    }

    std::shared_ptr<Code::LevelsConfiguration> configuration_;
    std::shared_ptr<Code::LevelSettings> level_;
    std::shared_ptr<const Engine::Template> keyTemplate_;
    std::shared_ptr<const Engine::Template> coinTemplate_;
    std::shared_ptr<Code::FeverModeHelper> fever_ = std::make_shared<Code::FeverModeHelper>();
    // Both stay null until a test builds its level.
    Code::ShapeGenerator* generator_ = nullptr;
    Code::Conveyor* conveyor_ = nullptr;
    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};

TEST_F(ShapeGeneratorTest, FillTapeLaysTheSlotsThenTheFinish) {
    // This slot asks for both a coin and a key, and the checks at the end show that the coin wins.
    Slot(ShapesSettings::ShapeType::Base, true, true);
    Slot(ShapesSettings::ShapeType::Obstacle, false, false, 0.25f);
    // The large offset of 9 on a fever slot is there to be ignored: the plate is expected at the
    // usual gap after the obstacle.
    Slot(ShapesSettings::ShapeType::Fever, false, false, 9.0f);
    Slot(ShapesSettings::ShapeType::Base, false, true);
    Lay();
    EXPECT_TRUE(log().ContainsError("no finish variant"));

    // cake, obstacle, plate + 4 fever shapes, cake, pre-final, final.
    const auto& tape = generator_->_tapeShapesList;
    // Fatal on a mismatch, because the loops below index arrays of ten entries by tape position.
    ASSERT_EQ(tape.size(), 10u);
    const Shape::Type kinds[] = {Shape::Type::None, Shape::Type::Obstacle, Shape::Type::FeverModeStartPlate,
                                 Shape::Type::None, Shape::Type::None, Shape::Type::None, Shape::Type::None,
                                 Shape::Type::None, Shape::Type::Shape, Shape::Type::FinalObject};
    for (std::size_t i = 0; i < tape.size(); ++i) EXPECT_EQ(tape[i]->selfType, kinds[i]) << i;
    EXPECT_EQ(fever_->LastStartedCount(), 4);

    // Gaps: 0.5 between single shapes and before the plate, none inside the zone, the first
    // fever shape 0.3 further, the slot offsets added.
    const float expected[] = {2.0f,
                              2.0f + 0.5f + 0.25f + 0.5f + 0.25f,
                              3.5f + 0.25f + 1.0f + 0.5f,
                              5.25f + 1.0f + 0.4f + 0.3f,
                              6.95f + 0.8f,
                              7.75f + 0.8f,
                              8.55f + 0.8f,
                              9.35f + 0.4f + 0.5f + 0.5f,
                              10.75f + 0.5f + 0.75f + 0.5f,
                              12.5f + 0.75f + 1.5f + 0.5f};
    const std::vector<float> xs = TapeX();
    // The obstacle shows the sum: 2 for the first centre, 0.5 and 0.25 for the two half lengths,
    // 0.5 for the gap and 0.25 for its slot offset make 3.5.
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-4f) << i;

    // Gradable: the first cake (a coin, no key), four fever shapes, the last cake (a key).
    const auto& chunks = conveyor_->Chunks;
    // Obstacle, plate, pre-final and final shapes get no entry here, although Shapes below holds
    // all ten. Each fever shape is a chunk of its own, numbered from 0 within the zone.
    ASSERT_EQ(chunks.size(), 6u);
    EXPECT_TRUE(chunks[0]->coinObject);
    EXPECT_FALSE(chunks[0]->keyObject);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(chunks[1 + i]->IsFeverChunk);
        EXPECT_EQ(chunks[1 + i]->FeverChunkIndex, i);
        EXPECT_EQ(chunks[1 + i]->isLastFeverChunk, i == 3);
    }
    EXPECT_TRUE(chunks[5]->keyObject);
    EXPECT_FALSE(chunks[5]->IsFeverChunk);
    EXPECT_EQ(conveyor_->Shapes.size(), 10u);
}

// One fault is set up per slot: a fever zone without shapes, a missing obstacle asset and an empty
// list of owned shapes. Each is logged and its slot left out, and the level still ends with its
// pre-final and final shapes.
TEST_F(ShapeGeneratorTest, BadLevelDataIsLoggedAndSkipped) {
    level_->feverModeSettings.feverShapesCount = 0;
    configuration_->obstacleShape = {};
    Slot(ShapesSettings::ShapeType::Fever);
    Slot(ShapesSettings::ShapeType::Obstacle);
    Slot(ShapesSettings::ShapeType::Base);
    Lay({});
    EXPECT_TRUE(log().ContainsError("fever zone of 0 shapes"));
    EXPECT_TRUE(log().ContainsError("no obstacle shape"));
    EXPECT_TRUE(log().ContainsError("no shape to draw"));
    EXPECT_FALSE(conveyor_->FeverModeEnabled);
    // Only the finish is laid.
    ASSERT_EQ(generator_->_tapeShapesList.size(), 2u);
    EXPECT_EQ(generator_->_tapeShapesList.back()->selfType, Shape::Type::FinalObject);
}

TEST_F(ShapeGeneratorTest, AnUnknownSlotTypeStopsTheFilling) {
    // A value outside the enum is treated more strictly than bad data: the exception leaves
    // through Go instead of being logged.
    Slot(static_cast<ShapesSettings::ShapeType>(7));
    EXPECT_THROW(Lay(), System::ArgumentOutOfRangeException);
}


TEST_F(ShapeGeneratorTest, AGroupIsOneChunkOfTouchingShapes) {
    AddShape("Test/SetShort", 1.0f, Shape::Type::None, true);
    AddShape("Test/SetLong", 2.0f, Shape::Type::None, true);
    // Equal ends make the group size certain: a count of 3 yields four shapes when length does not
    // limit it.
    level_->shapesGroupCount = Engine::Vector2(3.0f, 3.0f);
    Slot(ShapesSettings::ShapeType::Base);
    // Four shapes of length 1 or 2 measure between 4 and 8. The limit of 4.5 therefore cuts most
    // draws short, and 3.5 rules out four shapes altogether.
    for (float maxShapeLength : {1000.0f, 4.5f, 3.5f}) {
        SCOPED_TRACE(maxShapeLength);
        Lay({"Test/SetShort", "Test/SetLong"}, maxShapeLength);
        ASSERT_FALSE(conveyor_->Chunks.empty());
        const auto& group = conveyor_->Chunks.front()->ShapesList();
        if (maxShapeLength > 100.0f) {
            EXPECT_EQ(group.size(), 4u);
        }
        float total = 0.0f;
        for (std::size_t i = 0; i < group.size(); ++i) {
            total += group[i]->LengthSize;
            if (i == 0) continue;
            // Centre distance equals the two half lengths, for instance 0.5 + 1 = 1.5 for a short
            // shape next to a long one. The level's usual gap of 0.5 must not appear inside a
            // group.
            const float gap = group[i]->transform()->position().x - group[i - 1]->transform()->position().x;
            EXPECT_NEAR(gap, group[i - 1]->LengthSize / 2.0f + group[i]->LengthSize / 2.0f, 1e-4f) << i;
        }
        EXPECT_LE(total, maxShapeLength);
        const ShapesChunk& chunk = *conveyor_->Chunks.front();
        // The colliders are as long as their shapes and the shapes touch, so the extent of the
        // chunk equals the summed lengths.
        EXPECT_NEAR(chunk.maxLocalX - chunk.minLocalX, total, 1e-4f);
        // Both objects are removed and a frame is stepped, so the next limit begins without the
        // previous level.
        Engine::Object::Destroy(generator_->gameObject());
        Engine::Object::Destroy(conveyor_->gameObject());
        StepFrames(1);
    }
}

TEST_F(ShapeGeneratorTest, PreStartShapesDriftButAreNeverGraded) {
    Slot(ShapesSettings::ShapeType::Base);
    // Built by hand instead of through Lay, because the shapes under test exist between Init and
    // Go.
    Code::LevelsGraph::Install(std::make_shared<Code::LevelsGraph>(configuration_));
    generator_ = Engine::GameObject::Create("Level")->AddComponent<Code::ShapeGenerator>();
    generator_->ownedShapePaths = {"Test/Cake"};
    conveyor_ = Engine::GameObject::Create("Conveyor")->AddComponent<Code::Conveyor>();
    std::vector<float> graded;
    conveyor_->Init(generator_, level_, nullptr,
                    [&](std::shared_ptr<ShapesChunk>, float filling) { graded.push_back(filling); }, {}, {});
    // Generation waits for this flag, and the next frame brings the first two shapes, 3 apart.
    generator_->preStartGenerationAvailable = true;
    StepFrames(1);
    ASSERT_EQ(generator_->preStarShapes.size(), 2u);
    EXPECT_FLOAT_EQ(generator_->preStarShapes[0]->transform()->position().x, -1.0f);
    EXPECT_FLOAT_EQ(generator_->preStarShapes[1]->transform()->position().x, 2.0f);
    conveyor_->Speed = 2.0f;
    for (int i = 0; i < 60; ++i) {
        conveyor_->MovePreStartShapes(1.0f);
        // The grading update runs while the pre-start shapes drift, so one that had wrongly become
        // a chunk could be reported.
        conveyor_->UpdateSelf(1.0f);
        StepFrames(1, 0.05f);
    }
    // More than the two initial shapes proves that new ones keep being generated during the drift.
    EXPECT_GT(generator_->preStarShapes.size(), 3u);
    // Switched off before Go, so that no further pre-start shapes join the laid tape.
    generator_->preStartGenerationAvailable = false;
    conveyor_->Go();
    for (int i = 0; i < 10; ++i) {
        conveyor_->UpdateSelf(1.0f);
        StepFrames(1, 0.05f);
    }
    // Only the laid cake may ever be graded, and it has not reached the nozzle yet.
    EXPECT_TRUE(graded.empty());
}

}  // namespace
