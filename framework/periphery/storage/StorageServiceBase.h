#pragma once

#include <memory>
#include <string>

#include "framework/periphery/lifecycle/IAppLifecycleHandler.h"
#include "framework/periphery/storage/IStorageService.h"
#include "framework/periphery/storage/StorageServiceConfig.h"
#include "runtime/Task.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// The storage service as the storage plug-in runs it: its hub and factory come from the
// plug-in's configuration (RunAsync), and as a lifecycle handler it saves every registered data
// source when the application is paused (the hub's aggregate error, when some fail, goes to the
// host's pause pass). Launch, resume and quit do nothing. Scope roots are the platform's
// (GetScopeLocation). Main thread.
class StorageServiceBase : public IStorageService, public Hosting::IAppLifecycleHandler {
public:
    static constexpr const char* RoamingDirectory = "Roaming";
    static constexpr const char* LocalDirectory = "Local";
    static constexpr const char* CacheDirectory = "Cache";

    std::shared_ptr<IDataSourceHub> DataSources() override { return dataSources_; }
    std::shared_ptr<IDataSourceFactory> DataSourceFactory() override { return dataSourceFactory_; }

    void OnAppLaunch() override {}
    void OnAppResume() override {}
    void OnAppPause() override;
    void OnAppQuit() override {}

    // Takes the configuration's hub and factory; answers a completed task.
    virtual System::Task<> RunAsync(const StorageServiceConfig& config);

protected:
    StorageServiceBase() = default;

    // NotImplementedException "Unable to determine a root path for storage scope '${0}'".
    [[noreturn]] static void ThrowNoRoot(StorageScope scope);

private:
    std::shared_ptr<IDataSourceHub> dataSources_;
    std::shared_ptr<IDataSourceFactory> dataSourceFactory_;
};

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::StorageServiceBase);
