/*
 * Runs a full restart of the environment against Java classes faked in the test and checks what it
 * does, in which order and how often progress was saved by then. The fakes add each noted call to
 * one list together with the save count at that moment, so a single comparison covers the call
 * order, the arguments and the save that has to come first. The second test leaves the hard way
 * unavailable and checks that the soft restart runs instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/java/JavaClassDefinition.h"
#include "engine/java/JavaClasses.h"
#include "engine/java/JavaObject.h"
#include "game/shell/ApplicationFlow.h"
#include "game/shell/Env.h"
#include "tests/game/shell/StarterFixture.h"

namespace {

using Engine::JavaArgs;
using Engine::JavaClassDefinition;
using Engine::JavaObject;
using Engine::JavaValue;
using Strings = std::vector<std::string>;

// Android's classes as the hard restart uses them, each call written to `calls` with the
// preferences saves counted so far.
class EnvRestartTest : public Testing::StarterFixture {
protected:
    // Must run before the restart, which finds these classes by name. The fakes hand back bare
    // objects of the next type in the chain, which is enough for the following call to be looked
    // up and noted.
    void RegisterAndroid() {
        // The save count is read when a fake is called, not when it is registered, so each entry
        // shows whether the save had happened by then. The lambda holds the fixture's pointer, so
        // the fakes must not be called after the fixture is gone.
        auto note = [this](std::string call) { calls.push_back(call + " (saves " + std::to_string(store->SaveCount()) + ")"); };
        auto object = [](const char* type) { return JavaValue(JavaObject::Make(type, std::any())); };
        JavaClassDefinition activity("android.app.Activity");
        activity
            .Method("Object getPackageManager()",
                    [=](JavaObject&, JavaArgs) {
                        note("getPackageManager");
                        return object("android.content.pm.PackageManager");
                    })
            .Method("Object getSystemService(String)",
                    [=](JavaObject&, JavaArgs args) {
                        note("getSystemService " + args[0].As<std::string>());
                        return object("android.app.AlarmManager");
                    })
            .Method("void finish()", [=](JavaObject&, JavaArgs) {
                note("finish");
                return JavaValue();
            });
        JavaClassDefinition packageManager("android.content.pm.PackageManager");
        packageManager.Method("Object getLaunchIntentForPackage(String)", [=](JavaObject&, JavaArgs args) {
            note("getLaunchIntentForPackage " + args[0].As<std::string>());
            return object("android.content.Intent");
        });
        JavaClassDefinition intent("android.content.Intent");
        intent.Method("Object setFlags(int)", [=](JavaObject&, JavaArgs args) {
            note("setFlags " + std::to_string(args[0].As<std::int32_t>()));
            return JavaValue(nullptr);
        });
        JavaClassDefinition pendingIntent("android.app.PendingIntent");
        // Only arguments 1 and 3 are written down, as they are the numbers; 0 and 2 are objects
        // with no text to compare.
        pendingIntent.Static("Object getActivity(Object, int, Object, int)", [=](JavaArgs args) {
            note("getActivity " + std::to_string(args[1].As<std::int32_t>()) + " " +
                 std::to_string(args[3].As<std::int32_t>()));
            return object("android.app.PendingIntent");
        });
        JavaClassDefinition alarm("android.app.AlarmManager");
        alarm.Method("void set(int, long, Object)", [=](JavaObject&, JavaArgs args) {
            note("set " + std::to_string(args[0].As<std::int32_t>()) + " " + std::to_string(args[1].As<std::int64_t>()));
            return JavaValue();
        });
        JavaClassDefinition system("java.lang.System");
        // A fixed clock makes the alarm time exact: 1700000000000 plus a delay of 1000 ms gives
        // the 1700000001000 expected in the call list.
        system.Static("long currentTimeMillis()", [](JavaArgs) { return JavaValue(std::int64_t{1700000000000}); });
        JavaClassDefinition process("android.os.Process");
        process.Static("int myPid()", [](JavaArgs) { return JavaValue(std::int32_t{4242}); })
            .Static("void killProcess(int)", [=](JavaArgs args) {
                note("killProcess " + std::to_string(args[0].As<std::int32_t>()));
                return JavaValue();
            });
        for (JavaClassDefinition* definition : {&activity, &packageManager, &intent, &pendingIntent, &alarm, &system, &process})
            Engine::JavaClasses::Register(*definition);
        // The static field is where the chain starts: it supplies the activity on which the
        // package manager, the alarm service and finish are called.
        JavaClassDefinition player(Utils::Helpers::ApplicationFlow::kPlayerClass);
        player.StaticField("Object currentActivity", object("android.app.Activity"));
        Engine::JavaClasses::Register(player);
    }
    Strings calls;
};

TEST_F(EnvRestartTest, AHardRestartSavesFirstThenSchedulesTheLaunchAndEndsTheProcess) {
    RegisterAndroid();
    Code::Env::Create(config);
    // Taken after Create and before the restart, so saves made while the environment is built
    // don't count. With 2 saves so far, every entry must end in "(saves 3)"; a save that came late
    // or twice would change at least one of them.
    const std::string saved = " (saves " + std::to_string(store->SaveCount() + 1) + ")";
    Code::Env::Instance()->FullRestart(true);
    const std::string id = Engine::Application::Identifier();
    // The order is part of the check: the alarm has to be set before finish and killProcess, as
    // nothing can be scheduled once the process is gone.
    EXPECT_EQ(calls, (Strings{"getPackageManager" + saved, "getLaunchIntentForPackage " + id + saved,
                              "setFlags 536870912" + saved, "getActivity 0 134217728" + saved,
                              "getSystemService alarm" + saved, "set 1 1700000001000" + saved, "finish" + saved,
                              "killProcess 4242" + saved}))
        << "one save, before the first call";
    // The logged text is the clock's digits followed by 1000, while the alarm call above received
    // the sum of the two.
    EXPECT_TRUE(log().ContainsError("alarm_manager set time 17000000000001000"));
    // The fake killProcess returns, unlike a real one, so the code behind it does run here. The
    // environment that is still present shows that it did not go on to a soft restart.
    EXPECT_NE(Code::Env::Instance(), nullptr) << "the process ends; no soft restart runs";
    EXPECT_FALSE(log().Contains(Engine::LogType::Log, "Soft restart..."));
}

// Both rows ask for a hard restart and must end in the soft one, but for different reasons: the
// first is on Android without the Java classes, as RegisterAndroid isn't called here, and the
// second is on another platform.
TEST_F(EnvRestartTest, AHardRestartThatCannotBeDoneFallsBackToTheSoftOne) {
    const struct {
        const char* name;
        Engine::RuntimePlatform platform;
        const char* logged;
    } cases[] = {
        {"no engine player class", Engine::RuntimePlatform::Android, "[Env] the hard restart failed ("},
        {"not Android", Engine::RuntimePlatform::LinuxEditor, "[ApplicationFlow] a hard restart is possible on Android only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Application::SetPlatform(c.platform);
        Code::Env::Create(config);
        Code::Env::Instance()->FullRestart(true);
        // A row gives only the text, so it passes whether the message was logged as an error or as
        // a warning.
        EXPECT_TRUE(log().ContainsError(c.logged) || log().Contains(Engine::LogType::Warning, c.logged));
        EXPECT_TRUE(log().Contains(Engine::LogType::Log, "Soft restart..."));
        // A soft restart takes the environment away and leaves it to a later Create to make the
        // next one.
        EXPECT_EQ(Code::Env::Instance(), nullptr);
        EXPECT_GE(store->SaveCount(), 1) << "progress was saved before trying";
        // Leaves a clean state for the next row: no environment that would make Create refuse, the
        // platform back on Android, and an empty log, so the "Soft restart..." of one row can't
        // satisfy the check of the next.
        Code::Env::Clear();
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        log().Clear();
    }
}

}  // namespace
