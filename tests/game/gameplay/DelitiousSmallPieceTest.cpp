/*
 * Flies a small piece through frames of fixed length and checks its position, its rotation and its
 * landing callback. MakePiece starts a flight from (0, 3, 0) to (1, 0, 0) whose callback appends
 * the landing point to the fixture's list, so the length of that list tells how often the piece
 * has called back. The last test skips that helper to cover a piece that was given no flight.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/DelitiousSmallPiece.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Vector3;

class DelitiousSmallPieceTest : public Testing::EngineFixture {
protected:
    Code::DelitiousSmallPiece* MakePiece(float timer) {
        auto* piece = Engine::GameObject::Create("Piece")->AddComponent<Code::DelitiousSmallPiece>();
        // The third argument is where the flight's clock begins: 0 moves on the first frame, a
        // negative value waits first.
        piece->Init({0, 3, 0}, {1, 0, 0}, timer, [this](Vector3 point) { landed.push_back(point); });
        return piece;
    }
    std::vector<Vector3> landed;
};

TEST_F(DelitiousSmallPieceTest, FliesAlongTheSquareOfItsTimerAndCallsBackTheFrameAfterLanding) {
    Code::DelitiousSmallPiece* piece = MakePiece(0.0f);
    EXPECT_EQ(piece->transform()->localPosition(), Vector3(0, 3, 0));
    piece->SetTargetRotation({0, 90, 0});
    for (int frame = 1; frame <= 4; ++frame) {
        StepFrames(1, 0.25f);
        // With the timer at 0.25 * frame, frame 2 gives s = 0.5 * 0.5 = 0.25, so y is 2.25 and x
        // is 0.25.
        const float s = 0.0625f * static_cast<float>(frame * frame);
        EXPECT_NEAR(piece->transform()->localPosition().y, 3.0f - 3.0f * s, 1e-5f) << frame;
        EXPECT_NEAR(piece->transform()->localPosition().x, s, 1e-5f) << frame;
    }
    EXPECT_TRUE(landed.empty()) << "the frame it lands it only moves";
    // A quaternion and its negation are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_NEAR(std::abs(Engine::Quaternion::Dot(piece->transform()->rotation(), Engine::Quaternion::Euler(0, 90, 0))),
                1.0f, 1e-5f);
    StepFrames(1, 0.25f);
    ASSERT_EQ(landed.size(), 1u);
    EXPECT_EQ(landed[0], Vector3(1, 0, 0));
    EXPECT_TRUE(piece->Finished());
    StepFrames(5, 0.25f);
    EXPECT_EQ(landed.size(), 1u);
    EXPECT_EQ(piece->transform()->localPosition(), Vector3(1, 0, 0));
}

TEST_F(DelitiousSmallPieceTest, ANegativeTimerHoldsThePieceAtItsStart) {
    Code::DelitiousSmallPiece* piece = MakePiece(-0.5f);
    StepFrames(2, 0.25f);
    // Two frames bring the timer from -0.5 to exactly 0, which is still the start.
    EXPECT_EQ(piece->transform()->localPosition(), Vector3(0, 3, 0));
    StepFrames(1, 0.25f);
    EXPECT_NEAR(piece->transform()->localPosition().y, 3.0f - 3.0f * 0.0625f, 1e-5f);
    StepFrames(3, 0.25f);
    EXPECT_TRUE(landed.empty()) << "it lands at 1.5 s";
    StepFrames(1, 0.25f);
    EXPECT_EQ(landed.size(), 1u);
}

TEST_F(DelitiousSmallPieceTest, APieceNeverStartedStaysPut) {
    Engine::GameObject* object = Engine::GameObject::Create("Piece");
    object->transform()->SetLocalPosition({2, 2, 2});
    const auto* piece = object->AddComponent<Code::DelitiousSmallPiece>();
    StepFrames(10, 0.25f);
    EXPECT_EQ(object->transform()->localPosition(), Vector3(2, 2, 2));
    EXPECT_FALSE(piece->Finished());
}

}  // namespace
