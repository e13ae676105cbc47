#pragma once

// The tag type that names the native class com.qxlibset.Utilities.Utilities, for
// QxAndroidJavaSingletone<HelperClasses::Utilities> (its class name comes from the type's name).
// Used by the services that call that class; any thread the bridge allows.
namespace Modules::General::HelperClasses {
struct Utilities {};
}  // namespace Modules::General::HelperClasses
