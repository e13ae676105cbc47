/*
 * Makes the host for platforms without a native start; it differs from its base only in the type
 * it registers and in a platform start that completes at once.
 */
#include "framework/periphery/hosting/CommonAppHostDummy.h"

#include <utility>

namespace Modules::Atrium::Hosting {

std::shared_ptr<CommonAppHostDummy> CommonAppHostDummy::Create(Parts parts) {
    auto host = std::make_shared<CommonAppHostDummy>(std::move(parts));
    // Done after make_shared, because a host under construction has no shared_ptr to give out.
    host->Register(System::TypeOf<CommonAppHostDummy>());
    return host;
}

CommonAppHostDummy::CommonAppHostDummy(Parts parts) : CommonAppHost(std::move(parts)) {}

System::Task<> CommonAppHostDummy::RunAsyncImpl() { return System::Task<>::CompletedTask(); }

}  // namespace Modules::Atrium::Hosting

CREAMLINE_TYPE(Modules::Atrium::Hosting::CommonAppHostDummy, "Modules.Atrium.Hosting.CommonAppHostDummy") {
    b.Base<Modules::Atrium::Hosting::CommonAppHost>();
}
