#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"

namespace Engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// What GetCurrentAnimatorStateInfo tells about the playing state.
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;  // of "Base Layer.<name>"
    // Played fraction: 1 at the clip's end, growing on past it (looping states keep counting).
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view name) const;
};

// Runs an AnimatorController: parameters, the current state and its clock, transitions and
// animation events. Each update (scaled time, or unscaled) the state's clock moves on by
// dt * speed * state speed, the events passed on the way are sent to the components of this
// object (AnimationEventMethods) and then the first transition whose conditions hold is taken
// (any-state transitions first), consuming the triggers it tested.
//
// With a controller, unknown parameters and states are warned about and ignored. Without one,
// parameters are kept as they are set (and read back), so the animator can stand in for a
// scripted one.
class Animator : public Component {
public:
    // A stable 32-bit hash of a name (CRC-32).
    static int StringToHash(std::string_view name);

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const noexcept { return controller_; }
    // Starts over in the default state with the parameters' defaults.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);
    bool isInitialized() const noexcept { return controller_ != nullptr; }

    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool HasParameter(std::string_view name) const;

    // Jumps to a state at a normalized time; an unknown state is warned about.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    // No blending here: the same as Play.
    void CrossFade(std::string_view stateName, float duration, int layer = -1, float normalizedTime = 0.0f);
    bool HasState(int layer, int stateHash) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const noexcept {
        (void)layer;
        return false;
    }

    float speed() const noexcept { return speed_; }
    void SetSpeed(float speed) noexcept { speed_ = speed; }
    AnimatorUpdateMode updateMode() const noexcept { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) noexcept { updateMode_ = mode; }
    bool keepAnimatorStateOnDisable() const noexcept { return keepState_; }
    void SetKeepAnimatorStateOnDisable(bool keep) noexcept { keepState_ = keep; }

    // Back to the default state with default parameters.
    void Rebind();
    // Moves the animator on by `deltaTime` seconds now (the frame loop calls it every update).
    void Update(float deltaTime);

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    struct Parameter {
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float f = 0.0f;
        int i = 0;
        bool b = false;
        std::string name;
    };

    Parameter* Find(int id, AnimatorControllerParameterType type, std::string_view name, bool forWrite);
    const Parameter* Find(int id) const;
    void Enter(const AnimatorState* state, float normalizedTime);
    void FireEvents(float from, float to, bool inclusive);
    bool Holds(const AnimatorStateTransition& transition) const;
    void TakeTransitions();

    std::shared_ptr<AnimatorController> controller_;
    std::unordered_map<int, Parameter> parameters_;
    const AnimatorState* state_ = nullptr;
    float stateTime_ = 0.0f;  // seconds into the state's clip
    bool freshState_ = false;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    bool keepState_ = false;
    bool everEnabled_ = false;
};

}  // namespace Engine
