#pragma once

#include <memory>
#include <optional>

#include "engine/java/JavaClass.h"
#include "framework/periphery/hosting/CommonAppHost.h"

namespace Modules::Atrium::Hosting {

// The host on Android: its platform start calls the static "run" of the native class
// org.atrium.foundation.apphost.AppHost (no arguments, result unused).
class CommonAppHostAndroid final : public CommonAppHost {
public:
    static constexpr const char* AppHostClassName = "org.atrium.foundation.apphost.AppHost";

    // A new host, registered in its container.
    static std::shared_ptr<CommonAppHostAndroid> Create(Parts parts);

    explicit CommonAppHostAndroid(Parts parts);

protected:
    System::Task<> RunAsyncImpl() override;

private:
    std::optional<Engine::JavaClass> appHostClass_;  // made at the first run
};

}  // namespace Modules::Atrium::Hosting

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Hosting::CommonAppHostAndroid);
