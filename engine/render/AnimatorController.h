#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationEvent.h"

namespace Engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// One animation state: a clip of `length` seconds played at `speed`, looping or not, with the
// events of the clip.
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    float speed = 1.0f;
    bool loop = false;
    std::vector<AnimationEvent> events;

    AnimatorState& AddEvent(float time, std::string functionName);
    AnimatorState& AddEvent(AnimationEvent event);
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A move from a state (or from any state) to another once every condition holds and, with an
// exit time, once the state has played that far (normalized: 1 is the clip's end).
struct AnimatorStateTransition {
    std::string from;  // empty: any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    bool canTransitionToSelf = true;  // any-state transitions only

    AnimatorStateTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f);
    AnimatorStateTransition& AfterExitTime(float normalizedTime);
};

// The parameters, states and transitions an Animator runs (one layer, "Base Layer"). Held by
// std::shared_ptr; references it answers stay valid as more is added.
class AnimatorController {
public:
    explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const noexcept { return name_; }

    AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
    // The first state added is the default one unless set.
    AnimatorState& AddState(std::string name, float length = 1.0f, bool loop = false);
    AnimatorStateTransition& AddTransition(std::string from, std::string to);
    AnimatorStateTransition& AddAnyStateTransition(std::string to);
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
    const std::string& defaultState() const noexcept { return defaultState_; }

    const std::deque<AnimatorControllerParameter>& parameters() const noexcept { return parameters_; }
    const std::deque<AnimatorState>& states() const noexcept { return states_; }
    const std::deque<AnimatorStateTransition>& transitions() const noexcept { return transitions_; }
    const AnimatorState* FindState(std::string_view name) const;
    const AnimatorState* FindState(int hash) const;
    const AnimatorControllerParameter* FindParameter(std::string_view name) const;

private:
    std::string name_;
    std::string defaultState_;
    std::deque<AnimatorControllerParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorStateTransition> transitions_;
};

}  // namespace Engine
