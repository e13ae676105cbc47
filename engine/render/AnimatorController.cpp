/*
 * Builds and searches the data an Animator plays: states with their events, transitions with their
 * conditions, and parameters. The Add methods append to deques, whose push_back leaves existing
 * elements where they are, so a returned reference can be chained on or filled in later. State
 * names in transitions are not checked here, so a transition may be added before the states it
 * names. Lookups scan in the order of adding and answer the first match or null.
 */
#include "engine/render/AnimatorController.h"

#include "engine/render/Animator.h"

namespace Engine {

AnimatorState& AnimatorState::AddEvent(float time, std::string functionName) {
    AnimationEvent event;
    event.time = time;
    event.functionName = std::move(functionName);
    return AddEvent(std::move(event));
}

AnimatorState& AnimatorState::AddEvent(AnimationEvent event) {
    // Events stay in the order they were added; they are not sorted by time.
    events.push_back(std::move(event));
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::When(AnimatorConditionMode mode, std::string parameter,
                                                       float threshold) {
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::AfterExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorControllerParameter& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    parameters_.push_back(std::move(p));
    return parameters_.back();
}

AnimatorState& AnimatorController::AddState(std::string name, float length, bool loop) {
    // Reads the name before it is moved into the state below. A name given earlier through
    // SetDefaultState is kept.
    if (states_.empty() && defaultState_.empty()) defaultState_ = name;
    AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.loop = loop;
    states_.push_back(std::move(s));
    return states_.back();
}

AnimatorStateTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorStateTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string to) { return AddTransition({}, std::move(to)); }

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    for (const AnimatorState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// A state answers to two hashes: for "Run", that of "Run" and that of "Base Layer.Run". Both are
// computed anew for the states scanned, so the cost grows with the number of states.
const AnimatorState* AnimatorController::FindState(int hash) const {
    for (const AnimatorState& s : states_)
        if (Animator::StringToHash(s.name) == hash || Animator::StringToHash("Base Layer." + s.name) == hash) return &s;
    return nullptr;
}

const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const AnimatorControllerParameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace Engine
