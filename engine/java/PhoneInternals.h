#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaClassDefinition.h"
#include "engine/java/Phone.h"

// What the phone's Java classes and the class registry reach of the phone. Internal to the bridge.
namespace Engine::Detail {

// Fresh definitions of the phone's classes and interfaces (the default registration).
std::vector<JavaClassDefinition> PhoneClasses();
// Hooks the phone and the registry to the engine's reset, once, from the main thread.
void EnsurePhoneResetHook();

void RecordPhoneCall(std::string_view method);
Phone::Facts PhoneFacts();
int PhoneNetworkStatus();
// The callbacks the native library keeps (a later one replaces the earlier).
void SetVisibilityCallback(std::shared_ptr<JavaProxy> callback);
void SetReachabilityCallback(std::shared_ptr<JavaProxy> callback);
void ShowPhonePopup(Phone::Popup popup);
void ShowPhoneToast(std::string text);
void SetPhoneDebug(bool enabled);

}  // namespace Engine::Detail
