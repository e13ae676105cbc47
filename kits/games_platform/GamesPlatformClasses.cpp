// The native library's games-platform classes on the stand-in phone, standing in front of the
// kit: each static method hands its arguments to the kit and the kit's answers to the callback
// proxy it was given (none given: the answer goes nowhere). Added to the phone's default classes
// when the program loads.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/JavaClassDefinition.h"
#include "engine/java/JavaClasses.h"
#include "engine/java/JavaProxy.h"
#include "kits/games_platform/GamesPlatform.h"

namespace Kits::GamesPlatform {
namespace {

using Engine::JavaArgs;
using Engine::JavaClassDefinition;
using Engine::JavaProxy;
using Engine::JavaValue;

// A macro rather than a constant, because adjacent string literals are joined at compile time and
// the signatures below are built that way.
#define CREAMLINE_GPX_CALLBACK "com.qxlibset.QxActivity.IQxLibSetCallback"

// Reads a Java argument as the callback proxy it carries. The pointer may be empty, and BoolTo and
// TextTo both handle that.
std::shared_ptr<JavaProxy> ProxyOf(const JavaValue& value) {
    return value.As<std::shared_ptr<JavaProxy>>();
}

// The returned function shares ownership of the proxy, so the proxy stays alive after the Java
// call that passed it has returned and is still there when the kit answers later.
GamesPlatform::BoolAnswer BoolTo(std::shared_ptr<JavaProxy> proxy) {
    // This gives an empty std::function, which throws when it is invoked, so whoever receives it
    // has to test it first.
    if (!proxy) return {};
    return [proxy = std::move(proxy)](bool value) { proxy->Invoke("OnCallback", {JavaValue(value)}); };
}

// Works as BoolTo does, but for answers that are text or none.
GamesPlatform::TextAnswer TextTo(std::shared_ptr<JavaProxy> proxy) {
    if (!proxy) return {};
    return [proxy = std::move(proxy)](std::optional<std::string> text) {
        // None and "" stay distinct on the Java side: none becomes a default JavaValue, which is
        // Java's null, while "" arrives as an empty string.
        proxy->Invoke("OnCallback", {text ? JavaValue(std::move(*text)) : JavaValue()});
    };
}

// Void methods return this empty value, so that their lambdas have the same result type as those
// that answer something.
JavaValue Nothing() {
    return {};
}

// Each signature string fixes the Java name and the parameter order, and the lambda after it reads
// args by position. When a signature changes, the indexes and the As types below it have to change
// with it.
JavaClassDefinition SocialClass() {
    JavaClassDefinition social("com.qxlibset.QxSocialGPX.QxSocialGPX");
    social
        .Static("void QxSocialGPXInit(String)",
                [](JavaArgs args) {
                    // Read as an optional so that a null client id reaches the kit as none instead
                    // of as text.
                    GamesPlatform::Init(args[0].As<std::optional<std::string>>());
                    return Nothing();
                })
        .Static("void QxSocialGPXSignOut()",
                [](JavaArgs) {
                    GamesPlatform::SignOut();
                    return Nothing();
                })
        .Static("String QxSocialGPXGetServerAuthCode()",
                [](JavaArgs) { return JavaValue(GamesPlatform::ServerAuthCode()); })
        .Static("boolean QxSocialGPXHasPermission(int)",
                [](JavaArgs args) { return JavaValue(GamesPlatform::HasPermission(args[0].As<std::int32_t>())); })
        .Static("void QxSocialGPXRequestPermission(int, " CREAMLINE_GPX_CALLBACK ")",
                [](JavaArgs args) {
                    // The Java call returns at once; the answer comes later through the proxy that
                    // BoolTo wrapped.
                    GamesPlatform::RequestPermission(args[0].As<std::int32_t>(), BoolTo(ProxyOf(args[1])));
                    return Nothing();
                })
        .Static("void QxSocialGPXShowAchievementsUI()",
                [](JavaArgs) {
                    GamesPlatform::ShowAchievements();
                    return Nothing();
                })
        .Static("void QxSocialGPXShowLeaderboardUI()",
                [](JavaArgs) {
                    GamesPlatform::ShowLeaderboards();
                    return Nothing();
                })
        .Static("void QxSocialGPXUnlockAchievement(String, " CREAMLINE_GPX_CALLBACK ")",
                [](JavaArgs args) {
                    GamesPlatform::UnlockAchievement(args[0].As<std::string>(), BoolTo(ProxyOf(args[1])));
                    return Nothing();
                })
        .Static("void QxSocialGPXSubmitScore(long, String, " CREAMLINE_GPX_CALLBACK ")",
                [](JavaArgs args) {
                    // Java's long has 64 bits and its int 32, hence int64_t here and int32_t for
                    // the int parameters of the other methods.
                    GamesPlatform::SubmitScore(args[0].As<std::int64_t>(), args[1].As<std::string>(),
                                               BoolTo(ProxyOf(args[2])));
                    return Nothing();
                })
        .Static("void QxSocialGPXLoadAchievements(" CREAMLINE_GPX_CALLBACK ")",
                [](JavaArgs args) {
                    GamesPlatform::LoadAchievements(TextTo(ProxyOf(args[0])));
                    return Nothing();
                })
        .Static("void QxSocialGPXLoadScores(String, int, int, int, " CREAMLINE_GPX_CALLBACK ")",
                [](JavaArgs args) {
                    // The positions follow the signature: board, type, span, rows, and the
                    // callback last, at index 4.
                    GamesPlatform::LoadScores(args[0].As<std::string>(), args[1].As<std::int32_t>(),
                                              args[2].As<std::int32_t>(), args[3].As<std::int32_t>(),
                                              TextTo(ProxyOf(args[4])));
                    return Nothing();
                });
    return social;
}

// Sign-in goes through a callback, while the three questions about the player are answered
// directly in the return value.
JavaClassDefinition LocalUserClass() {
    JavaClassDefinition user("com.qxlibset.QxSocialGPX.QxLocalUserGPX");
    user.Static("void QxLocalUserGPXAuthenticate(" CREAMLINE_GPX_CALLBACK ")",
                [](JavaArgs args) {
                    GamesPlatform::Authenticate(BoolTo(ProxyOf(args[0])));
                    return Nothing();
                })
        .Static("String QxLocalUserGPXGetCurrentPlayerJSON()",
                [](JavaArgs) {
                    std::optional<std::string> record = GamesPlatform::CurrentPlayerJson();
                    // While nobody is signed in there is no record, and the caller gets Java's
                    // null instead of an empty string.
                    return record ? JavaValue(std::move(*record)) : JavaValue();
                })
        .Static("boolean QxLocalUserGPXIsAuthenticated()",
                [](JavaArgs) { return JavaValue(GamesPlatform::IsAuthenticated()); })
        .Static("boolean QxLocalUserGPXIsUnderage()", [](JavaArgs) { return JavaValue(GamesPlatform::IsUnderage()); });
    return user;
}

// Loads, saves and deletes take no callback of their own here. Their Java methods carry only the
// request, so the callbacks have to be set beforehand for an answer to reach the game.
JavaClassDefinition SavedGamesClass() {
    JavaClassDefinition saved("com.qxlibset.QxSocialGPX.QxSavedGamesGPX");
    saved
        .Static("void QxSavedGamesGPXInit()",
                [](JavaArgs) {
                    GamesPlatform::SavedGamesInit();
                    return Nothing();
                })
        .Static("void QxSavedGamesGPXSetCallbacks(" CREAMLINE_GPX_CALLBACK ", " CREAMLINE_GPX_CALLBACK ")",
                [](JavaArgs args) {
                    // The order matters: the first proxy receives the booleans of saves, the
                    // second the texts of loads. Passing null for one of them leaves that side
                    // without a receiver.
                    GamesPlatform::SetSavedGamesCallbacks(BoolTo(ProxyOf(args[0])), TextTo(ProxyOf(args[1])));
                    return Nothing();
                })
        .Static("void QxSavedGamesGPXLoadGameProgress()",
                [](JavaArgs) {
                    GamesPlatform::LoadGameProgress();
                    return Nothing();
                })
        .Static("void QxSavedGamesGPXSaveGameProgress(String)",
                [](JavaArgs args) {
                    GamesPlatform::SaveGameProgress(args[0].As<std::string>());
                    return Nothing();
                })
        .Static("void QxSavedGamesGPXDeleteGameProgress()", [](JavaArgs) {
            GamesPlatform::DeleteGameProgress();
            return Nothing();
        });
    return saved;
}

// Everything in this file has internal linkage, so no other file can call it by name. This
// initializer, run when the program loads, is the one way in; the constant itself is never read.
[[maybe_unused]] const bool registered = [] {
    // A function is handed over instead of a finished list, so the definitions are built anew each
    // time it is called and not during static initialization.
    Engine::JavaClasses::AddDefaults([] {
        std::vector<JavaClassDefinition> classes;
        classes.push_back(SocialClass());
        classes.push_back(LocalUserClass());
        classes.push_back(SavedGamesClass());
        return classes;
    });
    return true;
}();

}  // namespace
}  // namespace Kits::GamesPlatform
