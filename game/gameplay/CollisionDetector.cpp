#include "game/gameplay/CollisionDetector.h"

#include "engine/physics/Collider.h"

namespace Code {
namespace {

class PlainDetector : public CollisionDetector {
public:
    explicit PlainDetector(Engine::Collider* collider) : CollisionDetector(collider) {}
};

}  // namespace

CollisionDetector::CollisionDetector(Engine::Collider* collider) : collider_(collider) {}

std::shared_ptr<CollisionDetector> CollisionDetector::GetAuto(Engine::Collider* collider) {
    return std::make_shared<PlainDetector>(collider);
}

void CollisionDetector::UpdateValues() {}

}  // namespace Code
