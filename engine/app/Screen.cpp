/*
 * Holds one Facts value behind a mutex and hands out copies, so a reader keeps no reference into
 * the shared state.
 */
#include "engine/app/Screen.h"

#include <mutex>

namespace Engine {

namespace {

std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

Screen::Facts& Data() {
    static Screen::Facts facts;
    return facts;
}

}  // namespace

Screen::Facts Screen::Current() {
    std::lock_guard lock(Mutex());
    return Data();
}

void Screen::Set(Facts facts) {
    std::lock_guard lock(Mutex());
    Data() = facts;
}

void Screen::Reset() { Set(Facts{}); }

// Each getter locks separately; to read a width and height that belong together, take one
// Current().
int Screen::Width() { return Current().width; }
int Screen::Height() { return Current().height; }
float Screen::Dpi() { return Current().dpi; }
ScreenOrientation Screen::Orientation() { return Current().orientation; }
Rect Screen::SafeArea() { return Current().safeArea; }

}  // namespace Engine
