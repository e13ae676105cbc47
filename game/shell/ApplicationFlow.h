#pragma once

namespace Utils::Helpers {

// The hard restart of the application on Android, through the Java bridge: it schedules the
// application's own launch intent one second ahead with the alarm service, then finishes the
// activity and ends the process. Main thread (or another thread attached to the Java machine).
class ApplicationFlow {
public:
    // The engine's Java player class, whose static field "currentActivity" holds the activity.
    static constexpr const char* kPlayerClass = "org.creamline.engine.PlayerActivity";

    // True once the restart is scheduled and the process asked to end. False, with a warning,
    // off Android. A failing Java call propagates as its exception.
    static bool RestartApplication();
};

}  // namespace Utils::Helpers
