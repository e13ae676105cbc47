#include "game/gameplay/Valve.h"

#include <utility>

#include "engine/core/Transform.h"

namespace Code {

void Valve::Init(Conveyor*, const std::string&, CreamCollision onCreamCollision, std::shared_ptr<const LevelSettings>) {
    onCreamCollision_ = std::move(onCreamCollision);
    supplying_ = false;
}

Engine::Vector3 Valve::SpawnPos() const {
    if (Engine::Transform* spawn = spawnPoint.Get()) return spawn->position();
    return transform()->position();
}

void Valve::Supply(bool on, bool) { supplying_ = on; }

}  // namespace Code
