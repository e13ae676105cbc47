/*
 * Restarts the Android application by booking a launch with the alarm service and then killing its
 * own process. The Java objects are fetched in a chain, each from an earlier one: activity,
 * package manager, launch intent, pending intent, alarm. The booking has to precede the kill,
 * because no code here runs after it.
 */
#include "game/shell/ApplicationFlow.h"

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/java/JavaClass.h"
#include "engine/java/JavaObject.h"

namespace Utils::Helpers {

namespace {
constexpr std::int32_t kFlagActivitySingleTop = 0x20000000;
constexpr std::int32_t kFlagCancelCurrent = 0x08000000;
constexpr std::int32_t kRealTimeClockAlarm = 1;
constexpr std::int64_t kRestartDelayMs = 1000;
}  // namespace

bool ApplicationFlow::RestartApplication() {
    if (Engine::Application::Platform() != Engine::RuntimePlatform::Android) {
        Engine::Debug::LogWarning("[ApplicationFlow] a hard restart is possible on Android only");
        return false;
    }
    using Object = std::shared_ptr<Engine::JavaObject>;
    const Engine::JavaClass player(kPlayerClass);
    Object activity = player.GetStatic<Object>("currentActivity");
    Object packageManager = activity->Call<Object>("getPackageManager");
    Object intent = packageManager->Call<Object>("getLaunchIntentForPackage", {Engine::Application::Identifier()});
    intent->Call<Object>("setFlags", {kFlagActivitySingleTop});
    // The pending intent lets the alarm service launch the activity later on the application's
    // behalf, when this process is gone. The cancel flag replaces an earlier matching pending
    // intent.
    Object pendingIntent = Engine::JavaClass("android.app.PendingIntent")
                               .CallStatic<Object>("getActivity", {activity, std::int32_t{0}, intent, kFlagCancelCurrent});
    Object alarmManager = activity->Call<Object>("getSystemService", {"alarm"});
    // The alarm type counts wall-clock milliseconds, so the base must come from the same clock: a
    // reading of 5000 sets the alarm for 6000.
    const std::int64_t now = Engine::JavaClass("java.lang.System").CallStatic<std::int64_t>("currentTimeMillis");
    alarmManager->Call<void>("set", {kRealTimeClockAlarm, now + kRestartDelayMs, pendingIntent});
    Engine::Debug::LogError("alarm_manager set time " + std::to_string(now) + std::to_string(kRestartDelayMs));
    activity->Call<void>("finish");
    const Engine::JavaClass process("android.os.Process");
    process.CallStatic<void>("killProcess", {process.CallStatic<std::int32_t>("myPid")});
    return true;
}

}  // namespace Utils::Helpers
