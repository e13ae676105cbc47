/*
 * Counts play time in a routine that OnCreate starts once the stored total is loaded.
 */
#include "game/shell/GameTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/prefs/Prefs.h"

namespace Code {

namespace {
Engine::Ref<GameTimer>& LiveTimer() {
    static Engine::Ref<GameTimer> live;
    return live;
}
}  // namespace

GameTimer* GameTimer::Instance() {
    return LiveTimer().Get();
}

void GameTimer::OnCreate() {
    Component::OnCreate();
    LiveTimer() = Engine::Ref<GameTimer>(this);
    // Must precede Count, which saves PlayTime at once: a stored 41 becomes 42 immediately, while
    // starting from 0 would overwrite the total with 1.
    PlayTime = Engine::Prefs::GetInt(kPrefsKey, 0);
    StartRoutine(Count());
    Engine::Object::DontDestroyOnLoad(gameObject());
}


Engine::Routine GameTimer::Count() {
    while (true) {
        ++PlayTime;
        Engine::Prefs::SetInt(kPrefsKey, PlayTime);
        co_await Engine::WaitSecondsRealtime(1.0f);
    }
}

}  // namespace Code
