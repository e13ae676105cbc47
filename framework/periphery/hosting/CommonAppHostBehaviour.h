#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace Modules::Atrium::Hosting {

class CommonAppHost;

// The component on the host's kept scene object "AtriumAppHost": the application's pause and
// resume go to the host's pause and resume, its own destruction to the host's quit. What those
// passes throw (the aggregate of a pause, say) goes to the engine's error log. Main thread.
class CommonAppHostBehaviour final : public Engine::Component {
public:
    std::shared_ptr<CommonAppHost> appHost;

protected:
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
};

}  // namespace Modules::Atrium::Hosting
