#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaValue.h"

namespace Engine {

class JavaProxy;

enum class PhoneNetwork { None, Cellular, WiFi };

// "none", "cellular", "wifi".
std::string_view ToString(PhoneNetwork network);
std::optional<PhoneNetwork> PhoneNetworkFromName(std::string_view name);

// The stand-in phone behind the Java bridge, and its control. Its native library and platform
// classes (the default registration of JavaClasses) answer as a healthy phone: the activity
// visible, reachable through Wi-Fi, a device id kept in the data folder, no update needed, no
// install referrer. The host and tests change each fact here.
//
// Callbacks the library was given (the activity's visibility callback, the reachability
// callback, popup buttons) are called on the phone's own thread, one at a time and in the order
// the facts changed, as a phone does. Every engine reset (Player::Reset) stops that thread
// (joined; what has not been delivered is dropped) and turns the phone back to its defaults.
// Every call is safe from any thread.
class Phone {
public:
    // The manifest meta-data entry in which the engine's Android build keeps the splash scaling
    // mode (0 own size, 1 fit, 2 fill).
    static constexpr const char* kSplashScalingKey = "engine.splash.scaling";

    struct Facts {
        std::string release = "12";  // android.os.Build$VERSION.RELEASE
        bool updateNeeded = false;
        std::map<std::string, int> metaData = {{kSplashScalingKey, 1}};
        std::string storeTwoAdvertisingId = "3f9c1e52-7a4b-4d86-9e21-6b0d5c8a47f3";
        bool referrerValid = false;
        std::string referrerScheme;
        std::string referrerInfo;
        std::string referrerString;
    };

    // A native popup as the activity was asked to show it; slots by button index (positive,
    // negative, neutral), empty slots null.
    struct Popup {
        std::string title;
        std::string message;
        bool cancelable = false;
        JavaStringArray labels;
        std::array<std::shared_ptr<JavaProxy>, 3> buttons;
        bool boldAcceptButton = false;
    };

    // Switches the phone on (the host, at start): its device id, read from the data folder or
    // made there on the first start, becomes the engine's device identifier
    // (SystemInfo::DeviceUniqueIdentifier) until the next reset.
    static void Start();
    // "device id <id>, network reachable via Wi-Fi, activity visible".
    static std::string Describe();
    // Joins the phone's thread; undelivered callbacks are dropped. Answers how many.
    static std::size_t Stop();
    // Stop, then every fact, callback, popup and record back to the start.
    static void Reset();

    // A change reaches the activity's visibility callback with the new visibility.
    static bool Visible();
    static void SetVisible(bool visible);
    // A change moves the engine's internet reachability along and reaches the reachability
    // callback with the status (0 none, 1 cellular, 2 Wi-Fi).
    static PhoneNetwork Network();
    static void SetNetwork(PhoneNetwork network);
    // 32 lower-case hex digits, kept in <persistent data>/phone/device_id. A file that cannot be
    // read is kept aside as device_id.corrupt and a new id made; one that cannot be written
    // leaves the id for this run only. Both are logged as errors.
    static std::string DeviceId();

    static Facts CurrentFacts();
    static void SetFacts(Facts facts);

    // The popup on screen, if any.
    static std::optional<Popup> ShownPopup();
    // The user presses a button of the popup on screen (0 positive, 1 negative, 2 neutral): the
    // popup closes and the button's callback runs. False when there is no such button.
    static bool PressPopupButton(int index);
    // The user dismisses the popup on screen (the back key, a tap beside it): only a cancelable
    // popup closes, and no button's callback runs. False when nothing closed.
    static bool DismissPopup();
    static std::vector<std::string> Toasts();
    static bool DebugEnabled();
    // The native library's static methods in the order they were called.
    static std::vector<std::string> Calls();
    static int CallCount(std::string_view method);

    // Runs `work` on the phone's thread after what was posted before (tests deliver their own
    // callbacks this way).
    static void Post(std::function<void()> work);
    // Waits until the phone's thread has run everything posted so far; on that thread it returns
    // at once.
    static void Flush();
    static bool IsPhoneThread();
    static bool IsRunning();
};

}  // namespace Engine
