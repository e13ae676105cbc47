/*
 * Makes the Android host, whose platform start is one static Java call through a class wrapper
 * kept for later runs.
 */
#include "framework/periphery/hosting/CommonAppHostAndroid.h"

#include <utility>

namespace Modules::Atrium::Hosting {

std::shared_ptr<CommonAppHostAndroid> CommonAppHostAndroid::Create(Parts parts) {
    auto host = std::make_shared<CommonAppHostAndroid>(std::move(parts));
    // Registration waits until a shared_ptr owns the host, since shared_from_this throws
    // bad_weak_ptr while the constructor is still running.
    host->Register(System::TypeOf<CommonAppHostAndroid>());
    return host;
}

CommonAppHostAndroid::CommonAppHostAndroid(Parts parts) : CommonAppHost(std::move(parts)) {}

System::Task<> CommonAppHostAndroid::RunAsyncImpl() {
    if (!appHostClass_) appHostClass_.emplace(AppHostClassName);
    appHostClass_->CallStatic("run");
    // The Java call has already returned here, so nothing is left to await.
    return System::Task<>::CompletedTask();
}

}  // namespace Modules::Atrium::Hosting

CREAMLINE_TYPE(Modules::Atrium::Hosting::CommonAppHostAndroid, "Modules.Atrium.Hosting.CommonAppHostAndroid") {
    b.Base<Modules::Atrium::Hosting::CommonAppHost>();
}
