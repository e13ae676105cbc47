#include "game/gameplay/CollisionDetector.h"

namespace Code {
namespace {

class PlainDetector : public CollisionDetector {
public:
    explicit PlainDetector(Engine::Collider* collider) : CollisionDetector(collider) {}
};

}  // namespace

std::shared_ptr<CollisionDetector> CollisionDetector::GetAuto(Engine::Collider* collider) {
    return std::make_shared<PlainDetector>(collider);
}

void CollisionDetector::UpdateValues() {}

}  // namespace Code
