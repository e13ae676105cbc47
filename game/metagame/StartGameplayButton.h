#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "runtime/Delegate.h"
#include "runtime/TimeSpan.h"

namespace Engine {
class Animator;
}

namespace Code {

class CustomButton;
class MetagameRoomUI;

// The pair of start buttons of the metagame screen: the common level's and the extra level's,
// one of them shown for the visit. A click on either runs the screen's start action. While jumps
// are on, each shown button that no finger holds gets the animator flag "Jump" for one frame every
// jumpPeriod seconds of the monotonic clock; "Pressed" follows the finger (on the common button
// only while the screen lets a level start). Each flag is written only when it changes. Main
// thread only.
class StartGameplayButton : public Engine::Component {
public:
    static constexpr const char* kPressed = "Pressed";
    static constexpr const char* kJump = "Jump";

    StartGameplayButton() = default;
    StartGameplayButton(const StartGameplayButton& other);

    float jumpPeriod = 3.0f;
    Engine::Ref<CustomButton> ButtonStartCommonLevel;
    Engine::Ref<CustomButton> ButtonStartExtraLevel;

    void Init(bool needCommonButton, System::Action<> onClick, MetagameRoomUI* metagameRoomUI);
    // 0 shows the common button, 1 the extra one; the shown choice again changes nothing.
    void SetButtons(int but);
    int CurrentButton() const { return currentButton; }

    bool JumpsEnable() const { return jumpsEnable; }
    void SetJumpsEnable(bool value) { jumpsEnable = value; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnCommonDown();
    void OnCommonUp();
    void OnExtraDown();
    void OnExtraUp();
    void OnClicked();
    void Hook(bool add);
    static void WriteJump(Engine::Animator* animator, bool wanted, bool& cached);

    Engine::Ref<MetagameRoomUI> _metagameRoomUI;
    Engine::Ref<Engine::Animator> animatorCommon;
    Engine::Ref<Engine::Animator> animatorExtra;
    bool commonButtonPressed = false;
    bool extraButtonPressed = false;
    int currentButton = -1;
    System::TimeSpan lastJumpTime;
    System::Action<> onClick;
    bool jumpsEnable = true;
    bool buttonCommonJumpCached = false;
    bool buttonExtraJumpCached = false;
    bool hooked = false;
};

}  // namespace Code
