#pragma once

namespace Modules::Atrium::Hosting {

// Hears the application's launch, resume, pause and quit from the lifecycle dispatcher, on the
// main thread.
class IAppLifecycleHandler {
public:
    virtual ~IAppLifecycleHandler() = default;

    virtual void OnAppLaunch() = 0;
    virtual void OnAppResume() = 0;
    virtual void OnAppPause() = 0;
    virtual void OnAppQuit() = 0;
};

}  // namespace Modules::Atrium::Hosting
