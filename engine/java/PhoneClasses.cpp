// The stand-in phone's Java classes: the makers' native library (com.qxlibset.*), the
// foundation's callback interfaces and the platform classes the game reads.

#include <array>
#include <utility>

#include "engine/app/Application.h"
#include "engine/java/JavaProxy.h"
#include "engine/java/PhoneInternals.h"

namespace Engine::Detail {
namespace {

// The signature strings further down spell this name out again, so a change here has to be
// repeated in each of them.
constexpr const char* kCallback = "com.qxlibset.QxActivity.IQxLibSetCallback";

// The native library's callback interface: one OnCallback per callback signature.
JavaClassDefinition LibraryCallback() {
    // Each entry becomes one overload of OnCallback. Phone.cpp delivers three of these shapes:
    // "()" for a popup button, "(boolean)" for visibility and "(int)" for reachability; dropping
    // one of them would leave that delivery without a declared method.
    static constexpr const char* kSignatures[] = {
        "()",
        "(String)",
        "(String, boolean)",
        "(String, int)",
        "(String, String)",
        "(String, String, boolean, boolean)",
        "(boolean)",
        "(int)",
        "(String, String, String, int)",
        "(String, String, int)",
        "(String, String, int, int)",
        "(int, boolean)",
        "(String[])",
        "(int, String, String)",
        "(int, String)",
        "(int, int, String)",
        "(int, int, String, String)",
        "(int, int, int, String)",
        "(int, int, int, String, String)",
    };
    JavaClassDefinition callback(kCallback);
    callback.AsInterface();
    // Joins the two parts without a space, so "(String, int)" gives "void OnCallback(String,
    // int)".
    for (const char* signature : kSignatures) callback.Method(std::string("void OnCallback") + signature);
    return callback;
}

// Takes the parameter list with its parentheses: "(boolean)" declares "void onComplete(boolean)".
// The method name differs from the library's OnCallback, the one name Phone's own deliveries
// invoke.
JavaClassDefinition FoundationCallback(const char* name, const char* parameters) {
    JavaClassDefinition callback(name);
    callback.AsInterface().Method(std::string("void onComplete") + parameters);
    return callback;
}

// A static method of the library that records its call before it answers.
template <class Body>
JavaClassDefinition::StaticBody Recorded(const char* method, Body body) {
    // The closure keeps the `method` pointer, not a copy of the text, so callers must pass a
    // string that lives as long as the class, such as a literal. Recording comes before the body,
    // so a call is listed even when the body throws, for instance on an argument of the wrong
    // kind.
    return [method, body = std::move(body)](JavaArgs args) -> JavaValue {
        RecordPhoneCall(method);
        return body(args);
    };
}

// Each entry pairs a Java signature with a lambda that reads its arguments by position. The two
// must change together: the span does not check its index, and As throws when the kind differs.
// Getters fetch the facts at call time, so a change through SetFacts shows in the next call.
JavaClassDefinition Activity() {
    JavaClassDefinition activity("com.qxlibset.QxActivity.QxActivity");
    activity
        .Static("boolean QxActivityIsNeedToUpdate()",
                Recorded("QxActivityIsNeedToUpdate",
                         [](JavaArgs) { return JavaValue(PhoneFacts().updateNeeded); }))
        .Static("void QxActivitySetCallbackChangeVisibleState(com.qxlibset.QxActivity.IQxLibSetCallback)",
                Recorded("QxActivitySetCallbackChangeVisibleState",
                         [](JavaArgs args) {
                             // Java's null reads as an empty pointer here, which unregisters the
                             // callback.
                             SetVisibilityCallback(args[0].As<std::shared_ptr<JavaProxy>>());
                             // A default JavaValue is null with the kind Void, which is how the
                             // void methods answer.
                             return JavaValue();
                         }))
        .Static("void QxActivitySetDebugEnable(boolean)", Recorded("QxActivitySetDebugEnable",
                                                                   [](JavaArgs args) {
                                                                       SetPhoneDebug(args[0].As<bool>());
                                                                       return JavaValue();
                                                                   }))
        .Static("void QxActivityShowToast(String)", Recorded("QxActivityShowToast",
                                                             [](JavaArgs args) {
                                                                 // A null text reads as "", so it still adds an entry
                                                                 // to the toasts.
                                                                 ShowPhoneToast(args[0].As<std::string>());
                                                                 return JavaValue();
                                                             }))
        .Static(
            "void QxActivityShowPopup(String, String, boolean, String[], "
            "com.qxlibset.QxActivity.IQxLibSetCallback, "
            "com.qxlibset.QxActivity.IQxLibSetCallback, com.qxlibset.QxActivity.IQxLibSetCallback, boolean)",
            Recorded("QxActivityShowPopup",
                     [](JavaArgs args) {
                         // Filled completely before it is handed over, so the state lock is not
                         // held while arguments are converted and a failed conversion leaves the
                         // popup on screen as it was.
                         Phone::Popup popup;
                         popup.title = args[0].As<std::string>();
                         popup.message = args[1].As<std::string>();
                         popup.cancelable = args[2].As<bool>();
                         // Kept as JavaStringArray rather than plain strings, so a null label
                         // stays distinct from an empty one.
                         popup.labels = args[3].As<JavaStringArray>();
                         // Arguments 4, 5 and 6 fill slots 0, 1 and 2 (positive, negative,
                         // neutral), and argument 7 is the bold flag. The loop bound is the
                         // array's size, so a fourth slot would read the flag as a button. A null
                         // argument leaves its slot empty, and PressPopupButton then answers false
                         // for that index.
                         for (std::size_t i = 0; i < popup.buttons.size(); ++i)
                             popup.buttons[i] = args[4 + i].As<std::shared_ptr<JavaProxy>>();
                         popup.boldAcceptButton = args[7].As<bool>();
                         ShowPhonePopup(std::move(popup));
                         return JavaValue();
                     }))
        .Static("boolean QxActivityGetIsReferrerInfoValid()",
                Recorded("QxActivityGetIsReferrerInfoValid",
                         [](JavaArgs) { return JavaValue(PhoneFacts().referrerValid); }))
        .Static("String QxActivityGetReferrerScheme()",
                Recorded("QxActivityGetReferrerScheme",
                         [](JavaArgs) { return JavaValue(PhoneFacts().referrerScheme); }))
        .Static("String QxActivityGetReferrerInfo()",
                Recorded("QxActivityGetReferrerInfo",
                         [](JavaArgs) { return JavaValue(PhoneFacts().referrerInfo); }))
        .Static("String QxActivityGetReferrerString()",
                Recorded("QxActivityGetReferrerString",
                         [](JavaArgs) { return JavaValue(PhoneFacts().referrerString); }))
        .Static("void QxActivityProcessReferrer()",
                Recorded("QxActivityProcessReferrer", [](JavaArgs) { return JavaValue(); }));
    return activity;
}

// Offers two ways to learn the network: a callback for changes and a status query for the present
// value. Both use the numbers of StatusOf, so a listener can treat them alike.
JavaClassDefinition NetworkReachability() {
    JavaClassDefinition reachability("com.qxlibset.QxNetworkReachability.QxNetworkReachability");
    reachability
        .Static("void QxNetworkReachabilityInit(com.qxlibset.QxActivity.IQxLibSetCallback)",
                Recorded("QxNetworkReachabilityInit",
                         [](JavaArgs args) {
                             // Registering sends nothing by itself; Java has to ask for the status
                             // to know where it starts. A second call replaces the first callback.
                             SetReachabilityCallback(args[0].As<std::shared_ptr<JavaProxy>>());
                             return JavaValue();
                         }))
        .Static("int QxNetworkReachabilityNetworkStatus()",
                Recorded("QxNetworkReachabilityNetworkStatus",
                         [](JavaArgs) { return JavaValue(PhoneNetworkStatus()); }));
    return reachability;
}

JavaClassDefinition Utilities() {
    JavaClassDefinition utilities("com.qxlibset.Utilities.Utilities");
    utilities
        .Static("int UtilitiesGetMetaDataInt(String)",
                Recorded("UtilitiesGetMetaDataInt",
                         [](JavaArgs args) {
                             // A missing key reads as 0, as the
                             // manifest's bundle answers.
                             Phone::Facts facts = PhoneFacts();
                             // The iterator points into the local copy `facts`, which must
                             // therefore be a named variable; searching a temporary would leave it
                             // dangling. With the default facts the splash scaling key gives 1 and
                             // any other key gives 0.
                             auto it = facts.metaData.find(args[0].As<std::string>());
                             return JavaValue(it == facts.metaData.end() ? 0 : it->second);
                         }))
        .Static("String UtilitiesGetStoreTwoAdvertisingId()",
                Recorded("UtilitiesGetStoreTwoAdvertisingId",
                         [](JavaArgs) { return JavaValue(PhoneFacts().storeTwoAdvertisingId); }));
    return utilities;
}

// RELEASE is a field, not a method, so its value is taken once, when the definition is built, and
// reading it adds nothing to the recorded calls. SetFacts writes later changes into the registered
// class.
JavaClassDefinition BuildVersion() {
    JavaClassDefinition version("android.os.Build$VERSION");
    // PhoneFacts takes the state lock, so the class list must not be built by code that already
    // holds it.
    version.StaticField("String RELEASE", JavaValue(PhoneFacts().release));
    return version;
}

}  // namespace

// Builds new definitions at each call. The method bodies hold no facts of their own and ask the
// phone when they run; the RELEASE field is the one value fixed at this point.
std::vector<JavaClassDefinition> PhoneClasses() {
    std::vector<JavaClassDefinition> classes;
    classes.push_back(LibraryCallback());
    classes.push_back(
        FoundationCallback("org.atrium.foundation.callbacks.EngineBooleanCallback", "(boolean)"));
    // These interfaces differ in name and parameter list alone. Java code finds them by full name,
    // so the text must match exactly.
    classes.push_back(FoundationCallback("org.atrium.foundation.callbacks.EngineInt32Callback", "(int)"));
    classes.push_back(FoundationCallback("org.atrium.foundation.callbacks.EngineStringCallback", "(String)"));
    classes.push_back(FoundationCallback("org.atrium.foundation.callbacks.EngineVoidCallback", "()"));
    // Declares the same onComplete(String) as the string callback; it is a separate class because
    // the name differs.
    classes.push_back(FoundationCallback("org.atrium.foundation.callbacks.EngineJsonCallback", "(String)"));
    // From here on come the classes with static members; those before are interfaces, which have
    // no bodies here and are implemented by proxies.
    classes.push_back(Activity());
    classes.push_back(NetworkReachability());
    classes.push_back(Utilities());
    classes.push_back(BuildVersion());
    // The foundation's application host: "run" is recorded and answers nothing.
    classes.push_back(JavaClassDefinition("org.atrium.foundation.apphost.AppHost")
                          .Static("void run()", Recorded("run", [](JavaArgs) { return JavaValue(); })));
    // The foundation's storage service: the app's internal files folder and its cache folder are
    // the data folder and its cache folder.
    classes.push_back(JavaClassDefinition("org.atrium.foundation.storage.StorageService")
                          .Static("String getInternalStoragePath()",
                                  Recorded("getInternalStoragePath",
                                           [](JavaArgs) { return JavaValue(Application::PersistentDataPath()); }))
                          .Static("String getCacheStoragePath()",
                                  Recorded("getCacheStoragePath",
                                           [](JavaArgs) { return JavaValue(Application::TemporaryCachePath()); })));
    return classes;
}

}  // namespace Engine::Detail
