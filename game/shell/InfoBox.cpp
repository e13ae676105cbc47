#include "game/shell/InfoBox.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/ui/Text.h"
#include "game/shell/ExtensionsBaseLocalization.h"

namespace Code {

namespace {
bool PrimaryPointerReleased() {
    if (Engine::Input::GetMouseButtonUp(0)) return true;
    for (const Engine::Touch& touch : Engine::Input::touches())
        if (touch.phase == Engine::TouchPhase::Ended) return true;
    return false;
}
}  // namespace

void InfoBox::Init(const std::string& description) {
    if (text) text->SetText(Tarv::ExtensionsBase::Translate(description));
}

void InfoBox::OnEnable() {
    UIMessageBox::OnEnable();
    shownFrame_ = Engine::Time::frameCount();
}

void InfoBox::OnUpdate() {
    UIMessageBox::OnUpdate();
    // The press that opened the box ends in the frame it was shown; that release is not ours.
    if (Engine::Time::frameCount() == shownFrame_) return;
    if (PrimaryPointerReleased()) Close();
}

}  // namespace Code
