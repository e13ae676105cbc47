/*
 * Drives a Conveyor frame by frame and checks what it keeps: the row of tape segments, the lists
 * of chunks and shapes, the collider table, the finished-chunk callback and the ad boards. The
 * fixture registers a segment template and builds the conveyor; a test then sets Speed if it needs
 * one, calls Start and adds chunks. Where the tape has to move, StepFrames supplies the frame time
 * and UpdateSelf takes a multiplier on Speed, so one round shifts things towards negative x by
 * Speed times multiplier times frame time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "game/gameplay/Conveyor.h"
#include "game/gameplay/Shape.h"
#include "game/gameplay/ShapesChunk.h"
#include "services/ads_analytics/AdBillBoard.h"
#include "services/ads_analytics/BillboardService.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FixedLevelIndex.h"

namespace {

using Code::Conveyor;
using Code::Shape;
using Code::ShapesChunk;
using Engine::Vector3;

class ConveyorTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // One collider per segment, so the table already holds 13 detectors before any shape is
        // added. The counts below are written as 13 plus the shapes' own colliders.
        Engine::Templates::Register("Test/Segment", [](Engine::GameObject& root) {
            root.AddComponent<Engine::BoxCollider>();
        });
        conveyor_ = Engine::GameObject::Create("Conveyor")->AddComponent<Conveyor>();
        // Must be set before Start, because Init is what builds the segments.
        conveyor_->_tapeSegment = Engine::Templates::Find("Test/Segment");
    }

    void Start() {
        // The callback stores bare addresses and does not keep the chunks alive, so a test that
        // compares them has to hold its own shared_ptr.
        conveyor_->Init(nullptr, nullptr, nullptr,
                        [this](std::shared_ptr<ShapesChunk> chunk, float) { finished_.push_back(chunk.get()); }, {},
                        {});
        conveyor_->Go();
    }

    // The Animator and the collider children go on before the Shape component, so they exist when
    // it is added; tests read Colliders and HasAnimation straight after this returns. With the
    // defaults the shape has one collider and no animation.
    Shape* MakeShape(float x, Shape::Type type = Shape::Type::None, int colliders = 1, bool animated = false) {
        Engine::GameObject* object = Engine::GameObject::Create("shape");
        if (animated) object->AddComponent<Engine::Animator>();
        object->transform()->SetLocalPosition(Vector3(x, 0.0f, 0.0f));
        for (int i = 0; i < colliders; ++i) Engine::GameObject::Create("part", object->transform())->AddComponent<Engine::BoxCollider>();
        Shape* shape = object->AddComponent<Shape>();
        shape->selfType = type;
        return shape;
    }

    std::shared_ptr<ShapesChunk> AddChunk(bool fever, Shape::Type type = Shape::Type::None, float x = 3.0f) {
        auto chunk = std::make_shared<ShapesChunk>(fever, std::vector<Shape*>{MakeShape(x, type)});
        conveyor_->AddChunk(chunk, false, false);
        return chunk;
    }

    // Sorted, because a segment that wraps jumps to the other end of the row and list order then
    // no longer follows position.
    std::vector<float> SegmentsX() const {
        std::vector<float> xs;
        for (const auto& segment : conveyor_->_tapeSegments) xs.push_back(segment->localPosition().x);
        std::sort(xs.begin(), xs.end());
        return xs;
    }

    Conveyor* conveyor_ = nullptr;
    std::vector<ShapesChunk*> finished_;
};

// At speed 3 and multiplier 1.5 the tape runs 4.5 units a second. The four frame times add up to
// about 0.18 s, so 300 frames cover some 60 units and the 13-unit row wraps more than four times.
// Uneven frames would show up as gaps if a segment were put back at a fixed place instead of
// keeping its overshoot.
TEST_F(ConveyorTest, SegmentsScrollAndWrapAsOneRow) {
    conveyor_->Speed = 3.0f;
    Start();
    ASSERT_EQ(conveyor_->Colliders.Count(), 13);
    Shape* shape = MakeShape(4.0f);
    conveyor_->AddChunk(std::make_shared<ShapesChunk>(false, std::vector<Shape*>{shape}), false, false);
    const float dts[] = {1.0f / 60.0f, 0.05f, 0.013f, 0.1f};
    float moved = 0.0f;
    StepFrames(1);
    for (int frame = 0; frame < 300; ++frame) {
        const float dt = dts[frame % 4];
        StepFrames(1, dt);
        conveyor_->UpdateSelf(1.5f);
        moved += 4.5f * dt;
        const std::vector<float> xs = SegmentsX();
        ASSERT_GT(xs.front(), -8.0f - 1e-4f) << frame;
        ASSERT_LT(xs.back(), 5.0f) << frame;
        for (std::size_t i = 1; i < xs.size(); ++i) ASSERT_NEAR(xs[i] - xs[i - 1], 1.0f, 1e-3f) << frame;
        // The shape starts at 4, so this stops looking at about x -7, before it reaches the end at
        // -8 where shapes are destroyed.
        if (moved < 11.0f) {
            ASSERT_NEAR(shape->transform()->position().x, 4.0f - moved, 1e-3f) << frame;
        }
    }
}

// Speed 0 keeps the positions exact, so the limit itself is tested: a shape at -8.0 stays and one
// at -8.01 goes. Two shapes are past the end at once, yet each UpdateSelf takes out just one, in
// the order they were added.
TEST_F(ConveyorTest, OneShapePastTheEndLeavesAFrameWithItsChunkAndColliders) {
    conveyor_->Speed = 0.0f;
    Start();
    auto stays = std::make_shared<ShapesChunk>(false, std::vector<Shape*>{MakeShape(-8.0f)});
    Shape* first = MakeShape(-8.01f, Shape::Type::None, 2);
    Shape* second = MakeShape(-9.0f);
    auto leaving = std::make_shared<ShapesChunk>(false, std::vector<Shape*>{first});
    auto leavingToo = std::make_shared<ShapesChunk>(false, std::vector<Shape*>{second});
    for (const auto& chunk : {stays, leaving, leavingToo}) conveyor_->AddChunk(chunk, false, false);
    ASSERT_EQ(conveyor_->Colliders.Count(), 13 + 4);
    // Read while the collider still exists; afterwards the id is the way to ask the table about
    // it.
    const int firstCollider = first->Colliders[0]->GetInstanceID();
    Engine::Ref<Shape> firstRef(first);
    Engine::Ref<Shape> secondRef(second);

    conveyor_->UpdateSelf(1.0f);
    EXPECT_FALSE(firstRef);
    EXPECT_TRUE(secondRef);
    EXPECT_EQ(conveyor_->Colliders.Find(firstCollider), nullptr);
    EXPECT_EQ(conveyor_->Colliders.Count(), 13 + 2);
    EXPECT_EQ(conveyor_->Chunks.size(), 2u);

    conveyor_->UpdateSelf(1.0f);
    EXPECT_FALSE(secondRef);
    ASSERT_EQ(conveyor_->Chunks.size(), 1u);
    EXPECT_EQ(conveyor_->Chunks[0], stays);
    // Nothing more is past the end, so a third call must leave the shape at -8.0 alone.
    conveyor_->UpdateSelf(1.0f);
    EXPECT_EQ(conveyor_->Shapes.size(), 1u);
}

// The 13 tape detectors come first, then three for each of the five shapes, 28 ids in all.
// Comparing whole lists catches a reordering that a count would miss.
TEST_F(ConveyorTest, CollidersKeepTheOrderTheyWereAdded) {
    Start();
    std::vector<int> expected;
    for (const auto& detector : conveyor_->Colliders.InOrder()) expected.push_back(detector->ID);
    for (int i = 0; i < 5; ++i) {
        Shape* shape = MakeShape(static_cast<float>(i), Shape::Type::None, 3);
        for (const auto& collider : shape->Colliders) expected.push_back(collider->GetInstanceID());
        conveyor_->AddChunk(std::make_shared<ShapesChunk>(false, std::vector<Shape*>{shape}), false, false);
    }
    std::vector<int> ids;
    for (const auto& detector : conveyor_->Colliders.InOrder()) ids.push_back(detector->ID);
    EXPECT_EQ(ids, expected);
}

// The start plate and the first fever chunk both get index 0, so the plate does not use up a
// number. A chunk outside fever keeps -1.
TEST_F(ConveyorTest, FeverChunksAreNumberedAndTheLastIsMarked) {
    Start();
    auto normal = AddChunk(false);
    auto plate = AddChunk(true, Shape::Type::FeverModeStartPlate);
    auto f0 = AddChunk(true);
    auto f1 = AddChunk(true);
    auto f2 = AddChunk(true);
    auto obstacle = AddChunk(false, Shape::Type::Obstacle);
    EXPECT_EQ(normal->FeverChunkIndex, -1);
    EXPECT_EQ(plate->FeverChunkIndex, 0);
    EXPECT_EQ(f0->FeverChunkIndex, 0);
    EXPECT_EQ(f1->FeverChunkIndex, 1);
    EXPECT_EQ(f2->FeverChunkIndex, 2);
    EXPECT_FALSE(f1->isLastFeverChunk);
    EXPECT_TRUE(f2->isLastFeverChunk);
    // The plate and the obstacle are left out of Chunks but their shapes still ride the tape,
    // hence four chunks and six shapes.
    const std::vector<std::shared_ptr<ShapesChunk>> gradable{normal, f0, f1, f2};
    EXPECT_EQ(conveyor_->Chunks, gradable);
    EXPECT_EQ(conveyor_->Shapes.size(), 6u);
}

// Sixty steps of 0.05 carry both chunks from 0.7 to about -2.3: past the nozzle, but well short of
// the end at -8, so removal plays no part in the result.
TEST_F(ConveyorTest, ChunksAreReportedOnceAndObstaclesNever) {
    conveyor_->Speed = 1.0f;
    Start();
    auto cake = AddChunk(false, Shape::Type::None, 0.7f);
    AddChunk(false, Shape::Type::Obstacle, 0.7f);
    for (int i = 0; i < 60; ++i) {
        StepFrames(1, 0.05f);
        conveyor_->UpdateSelf(1.0f);
    }
    ASSERT_EQ(finished_.size(), 1u);
    EXPECT_EQ(finished_[0], cake.get());
}

// From 0.3 at 0.05 a step the shape needs about six steps to reach x 0. The cap of 40 only keeps
// the loop from running on if the tape fails to stop.
TEST_F(ConveyorTest, AnAnimatedShapeReachingTheNozzleStopsTheTape) {
    conveyor_->Speed = 1.0f;
    Start();
    Shape* animated = MakeShape(0.3f, Shape::Type::FinalObject, 1, true);
    ASSERT_TRUE(animated->HasAnimation());
    conveyor_->AddChunk(std::make_shared<ShapesChunk>(false, std::vector<Shape*>{animated}), false, false);
    for (int i = 0; i < 40 && !conveyor_->IsStopped; ++i) {
        StepFrames(1, 0.05f);
        conveyor_->UpdateSelf(1.0f);
    }
    ASSERT_TRUE(conveyor_->IsStopped);
    const float x = animated->transform()->position().x;
    // The stop is noticed on a whole step, so the shape may rest up to one step, 0.05, away from
    // zero.
    EXPECT_LE(std::fabs(x), 0.05f + 1e-4f);
    StepFrames(1, 0.05f);
    conveyor_->UpdateSelf(1.0f);
    EXPECT_FLOAT_EQ(animated->transform()->position().x, x);
}

struct BillboardCase {
    int levelIndex;
    int numberGaps;
    std::size_t banners;
    std::size_t videos;
};

// Boards go on segments 0, n, 2n and so on for a gap of n: a gap of 4 over 13 segments gives 0, 4,
// 8 and 12, so four boards. Odd levels take banners and even ones videos, except level 0, which
// has none; a gap of zero or less also gives none.
TEST_F(ConveyorTest, BillboardsByLevelParityOnEveryGapSegment) {
    Engine::Templates::Register("Test/Banner", [](Engine::GameObject& root) { root.AddComponent<Code::AdBillBoard>(); });
    Engine::Templates::Register("Test/Video", [](Engine::GameObject& root) { root.AddComponent<Code::AdBillBoard>(); });
    auto* service = Engine::GameObject::Create("Billboards")->AddComponent<Code::BillboardService>();
    service->InitializeInstance();
    auto configuration = std::make_shared<Code::Configs::BillboardConfiguration>();
    configuration->GameplayBannerBillBoard = Engine::AssetRef<Engine::Template>("Test/Banner");
    configuration->GameplayVideoBillBoard = Engine::AssetRef<Engine::Template>("Test/Video");
    const BillboardCase cases[] = {
        {0, 4, 0, 0}, {1, 4, 4, 0}, {2, 4, 0, 4}, {3, 5, 3, 0}, {2, 1, 0, 13}, {1, 0, 0, 0}, {1, -2, 0, 0},
    };
    Testing::ScopedLevelIndex index;
    for (const BillboardCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.levelIndex << ", gaps " << c.numberGaps);
        index.Set(c.levelIndex);
        configuration->NumberGaps = c.numberGaps;
        service->Configuration = configuration;
        // The service is shared by all rows, so the placements of the previous row have to go
        // before counting.
        service->PlacementBanners.clear();
        service->PlacementVideos.clear();
        // Each row builds its own conveyor. Init without Go is enough here, since the boards are
        // placed while the segments are built.
        auto* conveyor = Engine::GameObject::Create("Conveyor")->AddComponent<Conveyor>();
        conveyor->Init(nullptr, nullptr, nullptr, {}, {}, {});
        EXPECT_EQ(service->PlacementBanners.size(), c.banners);
        EXPECT_EQ(service->PlacementVideos.size(), c.videos);
        std::size_t boards = 0;
        for (std::size_t i = 0; i < conveyor->_tapeSegments.size(); ++i) {
            const auto found = conveyor->_tapeSegments[i]->GetComponentsInChildren<Code::AdBillBoard>();
            boards += found.size();
            if (!found.empty()) {
                EXPECT_EQ(i % static_cast<std::size_t>(c.numberGaps), 0u);
                EXPECT_EQ(found[0]->Type(), c.levelIndex % 2 ? Code::BillBoardType::Banner : Code::BillBoardType::Video);
            }
        }
        EXPECT_EQ(boards, c.banners + c.videos);
        Engine::Object::Destroy(conveyor->gameObject());
        StepFrames(1);
    }
}

}  // namespace
