#pragma once

#include <memory>

#include "framework/periphery/hosting/CommonAppHost.h"

namespace Modules::Atrium::Hosting {

// The host on platforms without the native host class: its platform start does nothing.
class CommonAppHostDummy final : public CommonAppHost {
public:
    // A new host, registered in its container.
    static std::shared_ptr<CommonAppHostDummy> Create(Parts parts);

    explicit CommonAppHostDummy(Parts parts);

protected:
    System::Task<> RunAsyncImpl() override;
};

}  // namespace Modules::Atrium::Hosting

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Hosting::CommonAppHostDummy);
