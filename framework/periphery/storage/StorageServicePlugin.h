#pragma once

#include <memory>

#include "framework/periphery/hosting/IAppHostPlugin.h"
#include "framework/periphery/storage/StorageServiceConfig.h"
#include "runtime/Task.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// The plug-in that brings the storage service into an application host, at layer PostInternal.
// Configure registers the platform's service in the host's container as the exclusive singleton
// IStorageService: StorageServiceAndroid when the engine's platform is Android,
// StorageServiceGeneric elsewhere (the Android one calls a native class no other platform has).
// Run resolves it, adds it to the host's lifecycle dispatcher at (PostInternal, -1000) (so it
// hears launch and resume first and pause and quit last of its layer, after every Application
// and PreApplication handler has heard the pause) and hands it this plug-in's configuration.
// A resolved service that is not a StorageServiceBase throws InvalidCastException. Main thread.
class StorageServicePlugin final : public Hosting::IAppHostPlugin {
public:
    static constexpr std::int32_t HandlerOrder = -1000;

    explicit StorageServicePlugin(std::shared_ptr<StorageServiceConfig> config);

    const std::shared_ptr<StorageServiceConfig>& Config() const noexcept { return config_; }

    Hosting::AppHostLayer Layer() const override { return Hosting::AppHostLayer::PostInternal; }
    void Setup(Hosting::IAppHostBuilder&) override {}
    System::Task<> ConfigureAsync(const std::shared_ptr<Hosting::IAppHost>& host) override;
    System::Task<> RunAsync(const std::shared_ptr<Hosting::IAppHost>& host) override;

private:
    std::shared_ptr<StorageServiceConfig> config_;
};

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::StorageServicePlugin);
