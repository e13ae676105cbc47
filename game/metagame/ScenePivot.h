#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
}

namespace Code {

// A named marker of the sweet-shop scene where a bubble stands. Find and GetPivotViewPoint look
// among a parent's components and those of its descendants, in hierarchy order; the view point is
// projected by the metagame controller's camera while the metagame room is current, else by the
// gameplay controller's camera while the gameplay room is. Main thread only.
class ScenePivot : public Engine::Component {
public:
    enum class Subject : std::int32_t { None = 0, MetaPersBubble = 1, MetaPiggyBubble = 2 };

    ScenePivot() = default;
    ScenePivot(const ScenePivot& other) = default;

    Subject PivotSubject = Subject::None;

    static ScenePivot* Find(const Engine::GameObject* parent, Subject subject);
    // None without a pivot, a current room of those two, or its camera.
    static std::optional<Engine::Vector3> GetPivotViewPoint(const Engine::GameObject* parent, Subject subject);
};

}  // namespace Code
