#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/gameplay/MeshSurfacePoints.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Code {

struct FinishingFlowConfig;
class DelitiousSmallPiece;

// The toppings of the second jar press: small pieces of the player's current topping landing
// one after another on the upper third of the cream, and one main piece (drawn from the flow
// config) landing at its target pose after them. Everything is in the cream mesh object's
// space. Made by the finishing sequence; main thread only.
class ConfitureFallingPieces : public Engine::Component {
public:
    static constexpr int ItemsCount = 8;

    // A new "ConfitureFallingPieces" object under `parent` (identity local pose) on `layer`.
    // `hasSmallPieces` tells whether small pieces were made. A missing config logs and gives
    // none; a topping or main piece that cannot be had is skipped with a log.
    static ConfitureFallingPieces* Create(bool needSmallParts, bool needMainPart, Engine::Transform* parent, int layer,
                                          const FinishingFlowConfig* config, Engine::GameObject* surfaceMesh,
                                          const MeshSurfacePoints& points, bool& hasSmallPieces);

    ConfitureFallingPieces() = default;
    ConfitureFallingPieces(const ConfitureFallingPieces& other) = default;

    const std::vector<Engine::Ref<DelitiousSmallPiece>>& Pieces() const { return pieces; }
    DelitiousSmallPiece* MainPiece() const { return mainPiece.Get(); }

private:
    std::vector<Engine::Ref<DelitiousSmallPiece>> pieces;
    Engine::Ref<DelitiousSmallPiece> mainPiece;
    MeshSurfacePoints meshSurfacePoints;
};

}  // namespace Code
