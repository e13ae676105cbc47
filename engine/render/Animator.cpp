/*
 * Plays one state of an AnimatorController at a time and moves between states by parameters and
 * elapsed time. Each Update advances the state's clock, sends the animation events it passed, then
 * takes at most one transition; Enter starts a state and sets the clock. Parameters live in a map
 * keyed by the hash of their name, so the name and ID overloads reach the same value. With a
 * controller, Rebind fixes the set of parameters; without one, setters create them as needed.
 */
#include "engine/render/Animator.h"

#include <array>
#include <cmath>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/AnimationEventMethods.h"

namespace Engine {

namespace {

// Builds the byte table of the reflected CRC-32: each entry is its index shifted right eight
// times, with the polynomial XORed in whenever a 1 bit falls out.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr auto kCrcTable = MakeCrcTable();

const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float: return "Float";
        case AnimatorControllerParameterType::Int: return "Int";
        case AnimatorControllerParameterType::Bool: return "Bool";
        case AnimatorControllerParameterType::Trigger: return "Trigger";
    }
    return "?";
}

}  // namespace

// Standard CRC-32 of the name's bytes, so it is case-sensitive and the same on every run. Hashes
// above 0x7FFFFFFF come out negative: "123456789" gives 0xCBF43926, which is -873187034. An empty
// name gives 0.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : name) crc = kCrcTable[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFFu] ^ (crc >> 8);
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    // Must follow at once: state_ still points to a state found in the previous controller.
    Rebind();
}

// Drops all parameters, including those that setters made without a controller, and starts from
// the controller's defaults. If the default state is not found, state_ stays null and Update does
// nothing until a Play succeeds.
void Animator::Rebind() {
    parameters_.clear();
    state_ = nullptr;
    stateTime_ = 0.0f;
    if (!controller_) return;
    for (const AnimatorControllerParameter& p : controller_->parameters()) {
        Parameter value;
        value.type = p.type;
        value.f = p.defaultFloat;
        value.i = p.defaultInt;
        value.b = p.defaultBool;
        value.name = p.name;
        parameters_[StringToHash(p.name)] = value;
    }
    if (const AnimatorState* first = controller_->FindState(controller_->defaultState())) Enter(first, 0.0f);
}

void Animator::OnEnable() {
    Component::OnEnable();
    // The first enable skips the rebind, so parameters set and states played before it survive.
    // Later enables start over unless keepState_ is set.
    if (everEnabled_ && !keepState_) Rebind();
    everEnabled_ = true;
}

void Animator::OnUpdate() {
    Component::OnUpdate();
    Update(updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Finds the parameter for the setters and ResetTrigger. With a controller, an unknown ID or a
// mismatched type logs a warning and answers null, so the caller writes nothing. Without one,
// forWrite creates the parameter or changes its type. The pointer leads into parameters_, so it
// must not be kept across Rebind.
Animator::Parameter* Animator::Find(int id, AnimatorControllerParameterType type, std::string_view name,
                                    bool forWrite) {
    auto it = parameters_.find(id);
    if (it == parameters_.end()) {
        if (controller_) {
            Debug::LogWarning("Parameter '" + (name.empty() ? std::to_string(id) : std::string(name)) +
                              "' does not exist.");
            return nullptr;
        }
        if (!forWrite) return nullptr;
        Parameter made;
        made.type = type;
        made.name = std::string(name);
        it = parameters_.emplace(id, made).first;
    }
    Parameter& p = it->second;
    bool boolish = [](AnimatorControllerParameterType t) {
        return t == AnimatorControllerParameterType::Bool || t == AnimatorControllerParameterType::Trigger;
    }(type);
    // Bool and Trigger both keep their value in b, so SetBool on a Trigger, or SetTrigger on a
    // Bool, is accepted.
    bool sameFamily = p.type == type || (boolish && (p.type == AnimatorControllerParameterType::Bool ||
                                                     p.type == AnimatorControllerParameterType::Trigger));
    if (!sameFamily) {
        if (controller_) {
            Debug::LogWarning("Parameter '" + p.name + "' is a " + TypeName(p.type) + " parameter, not a " +
                              TypeName(type) + " one.");
            return nullptr;
        }
        if (forWrite) p.type = type;
    }
    return &p;
}

const Animator::Parameter* Animator::Find(int id) const {
    auto it = parameters_.find(id);
    return it == parameters_.end() ? nullptr : &it->second;
}

float Animator::GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
float Animator::GetFloat(int id) const {
    const Parameter* p = Find(id);
    // Reads convert an Int without a warning, while SetFloat on an Int is refused when a
    // controller is set.
    return p ? (p->type == AnimatorControllerParameterType::Int ? static_cast<float>(p->i) : p->f) : 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Find(StringToHash(name), AnimatorControllerParameterType::Float, name, true)) p->f = value;
}
void Animator::SetFloat(int id, float value) {
    if (Parameter* p = Find(id, AnimatorControllerParameterType::Float, {}, true)) p->f = value;
}

int Animator::GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
int Animator::GetInteger(int id) const {
    const Parameter* p = Find(id);
    // A Float is cut toward zero: 2.7 reads as 2 and -2.7 as -2.
    return p ? (p->type == AnimatorControllerParameterType::Float ? static_cast<int>(p->f) : p->i) : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Find(StringToHash(name), AnimatorControllerParameterType::Int, name, true)) p->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (Parameter* p = Find(id, AnimatorControllerParameterType::Int, {}, true)) p->i = value;
}

bool Animator::GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
bool Animator::GetBool(int id) const {
    const Parameter* p = Find(id);
    return p && p->b;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Find(StringToHash(name), AnimatorControllerParameterType::Bool, name, true)) p->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (Parameter* p = Find(id, AnimatorControllerParameterType::Bool, {}, true)) p->b = value;
}

// The trigger stays set across updates; TakeTransitions clears it when it takes a transition that
// tests it.
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Find(StringToHash(name), AnimatorControllerParameterType::Trigger, name, true)) p->b = true;
}
void Animator::SetTrigger(int id) {
    if (Parameter* p = Find(id, AnimatorControllerParameterType::Trigger, {}, true)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    // forWrite is false, so without a controller a reset does not create the trigger.
    if (Parameter* p = Find(StringToHash(name), AnimatorControllerParameterType::Trigger, name, false)) p->b = false;
}
void Animator::ResetTrigger(int id) {
    if (Parameter* p = Find(id, AnimatorControllerParameterType::Trigger, {}, false)) p->b = false;
}

bool Animator::HasParameter(std::string_view name) const { return Find(StringToHash(name)) != nullptr; }

// normalizedTime is a fraction of the state's length, and layer has no effect. An unknown name
// leaves the current state running; naming the current state restarts it.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    (void)layer;
    const AnimatorState* state = controller_ ? controller_->FindState(stateName) : nullptr;
    if (!state) {
        Debug::LogWarning("Animator.GotoState: State could not be found: " + std::string(stateName));
        return;
    }
    Enter(state, normalizedTime);
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    (void)layer;
    const AnimatorState* state = controller_ ? controller_->FindState(stateHash) : nullptr;
    if (!state) {
        Debug::LogWarning("Animator.GotoState: State could not be found: " + std::to_string(stateHash));
        return;
    }
    Enter(state, normalizedTime);
}

// Cuts to the state at once: duration has no effect and nothing is blended.
void Animator::CrossFade(std::string_view stateName, float duration, int layer, float normalizedTime) {
    (void)duration;
    Play(stateName, layer, normalizedTime);
}

bool Animator::HasState(int layer, int stateHash) const {
    return layer == 0 && controller_ && controller_->FindState(stateHash) != nullptr;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    (void)layer;
    AnimatorStateInfo info;
    if (!state_) return info;
    info.shortNameHash = StringToHash(state_->name);
    info.fullPathHash = StringToHash("Base Layer." + state_->name);
    info.length = state_->length;
    info.speed = state_->speed;
    info.loop = state_->loop;
    // stateTime_ is not wrapped, so 5 s into a looping 2 s state this is 2.5, halfway through the
    // third pass. A zero length reports 1 instead of dividing by it.
    info.normalizedTime = state_->length > 0.0f ? stateTime_ / state_->length : 1.0f;
    return info;
}

void Animator::Enter(const AnimatorState* state, float normalizedTime) {
    state_ = state;
    // NaN or infinity starts the state at 0; otherwise 0.5 in a 4 s state starts at 2 s.
    float n = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
    stateTime_ = n * state->length;
    freshState_ = true;
}

// Sends the events in (from, to]. Leaving out from means that an event at exactly 0.5 s, sent by
// the update that ended there, is not sent again by the next one. inclusive adds from itself for
// the first update of a state, or an event at its start time would be missed.
void Animator::FireEvents(float from, float to, bool inclusive) {
    const AnimatorState* state = state_;
    if (!state || state->events.empty() || to < from) return;
    float length = state->length;
    std::vector<AnimationEvent> due;
    for (const AnimationEvent& e : state->events) {
        // A looping state of zero length takes the other branch, since here it would divide by
        // zero and at would never grow.
        if (state->loop && length > 0.0f) {
            // Every pass of the event's time within (from, to].
            double k = std::max(0.0, std::floor((static_cast<double>(from) - e.time) / length));
            // Starts at the last pass at or before from. With length 2, an event at 0.5 and the
            // range 4.4 to 6.6, k starts at 1: 2.5 is too early, 4.5 and 6.5 are due, and 8.5 ends
            // the loop.
            for (;; k += 1.0) {
                double at = e.time + k * length;
                if (at > to) break;
                if (at > from || (inclusive && at == from)) due.push_back(e);
            }
        } else {
            if ((e.time > from || (inclusive && e.time == from)) && e.time <= to) due.push_back(e);
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (AnimationEvent& e : due) {
        e.stateName = state->name;
        if (!IsAlive() || state_ != state) return;  // a method destroyed us or changed state
        // Zero means that no live component had the method registered; the remaining events are
        // still sent.
        if (AnimationEventMethods::Send(gameObject(), e) == 0)
            Debug::LogError("AnimationEvent '" + e.functionName + "' on animation '" + state->name +
                            "' has no receiver! Are you missing a component?");
    }
}

// True when the exit time has passed and all conditions are met; a transition with neither holds
// at once. Exit time is compared with the unwrapped time, so 0.75 in a 2 s state holds from 1.5 s
// on, in later passes too. A condition on a missing parameter fails.
bool Animator::Holds(const AnimatorStateTransition& t) const {
    if (t.hasExitTime) {
        float n = state_ && state_->length > 0.0f ? stateTime_ / state_->length : 1.0f;
        if (n < t.exitTime) return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        const Parameter* p = Find(StringToHash(c.parameter));
        if (!p) return false;
        float value = p->type == AnimatorControllerParameterType::Int ? static_cast<float>(p->i) : p->f;
        switch (c.mode) {
            case AnimatorConditionMode::If: if (!p->b) return false; break;
            case AnimatorConditionMode::IfNot: if (p->b) return false; break;
            // A NaN value fails Greater, Less and Equals but passes NotEqual.
            case AnimatorConditionMode::Greater: if (!(value > c.threshold)) return false; break;
            case AnimatorConditionMode::Less: if (!(value < c.threshold)) return false; break;
            case AnimatorConditionMode::Equals: if (value != c.threshold) return false; break;
            case AnimatorConditionMode::NotEqual: if (value == c.threshold) return false; break;
        }
    }
    return true;
}

// Picks the first transition that holds, in controller order, and enters its target at time 0.
void Animator::TakeTransitions() {
    if (!controller_ || !state_) return;
    const AnimatorStateTransition* chosen = nullptr;
    // The first pass tries transitions with an empty from, which apply in any state; the second
    // tries those leaving the current state. So the former win even when listed later.
    for (int pass = 0; pass < 2 && !chosen; ++pass) {
        for (const AnimatorStateTransition& t : controller_->transitions()) {
            bool any = t.from.empty();
            if (pass == 0 ? !any : (any || t.from != state_->name)) continue;
            // Without this, such a transition would restart its own target on each update while
            // its conditions hold.
            if (any && !t.canTransitionToSelf && t.to == state_->name) continue;
            if (Holds(t)) {
                chosen = &t;
                break;
            }
        }
    }
    if (!chosen) return;
    const AnimatorState* target = controller_->FindState(chosen->to);
    // Returns before the triggers are cleared, so a transition to an unknown state does not use
    // them up.
    if (!target) return;
    for (const AnimatorCondition& c : chosen->conditions) {
        auto it = parameters_.find(StringToHash(c.parameter));
        // Clears just the triggers this transition tested; others stay set for a later one. Bool
        // parameters keep their value.
        if (it != parameters_.end() && it->second.type == AnimatorControllerParameterType::Trigger) it->second.b = false;
    }
    Enter(target, 0.0f);
}

void Animator::Update(float deltaTime) {
    // Written as a negated comparison so that NaN is turned away along with negative values. A
    // zero step still goes on: it can send events at a new state's start time and take a
    // transition.
    if (!state_ || !(deltaTime >= 0.0f)) return;
    float from = stateTime_;
    bool inclusive = freshState_;
    // Cleared before the events go out, because a handler may call Play, and the flag that Enter
    // then sets must last until the next update.
    freshState_ = false;
    stateTime_ += deltaTime * speed_ * state_->speed;
    FireEvents(from, stateTime_, inclusive);
    // A handler may have destroyed this component. If it changed the state instead, the
    // transitions of the new state are tested.
    if (IsAlive()) TakeTransitions();
}

}  // namespace Engine
