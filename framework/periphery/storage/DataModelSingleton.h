#pragma once

#include <memory>
#include <string>
#include <utility>

#include "framework/periphery/storage/DataModel.h"
#include "framework/periphery/storage/DataSourceFactoryExtensions.h"
#include "framework/periphery/storage/DataSourceHubExtensions.h"
#include "framework/periphery/storage/DataSourceUtilities.h"
#include "framework/periphery/storage/IDataSourceHub.h"
#include "framework/periphery/storage/IStorageService.h"

namespace Modules::Atrium::Storage {

namespace Detail {
// The running storage service of the active application host; InvalidOperationException naming
// `model` when no host is active or its storage service has not started.
std::shared_ptr<IStorageService> ActiveStorageService(const System::Type& model);
// Removes the source from the hub of the active host, when a host is active and holds it.
void RemoveFromActiveHub(const std::shared_ptr<IDataSource<>>& source);
}  // namespace Detail

// A model with one process-wide instance per class T (T derives from DataModelSingleton<T>),
// kept in the storage of the active application host. Main thread.
//
// Instance, on first use: the source registered in the storage service's hub under T's name
// without namespace (a source of another model class there throws InvalidCastException), or
// else the factory's default source for T, added to the hub; that source is loaded and its model
// kept. Later uses answer the kept model. Close removes the model's source from the active
// host's hub, closes it with a save and forgets the instance, so the next Instance loads again.
template <class T>
class DataModelSingleton : public DataModel {
public:
    static std::shared_ptr<T> Instance() {
        if (instance_) return instance_;
        const std::shared_ptr<IStorageService> service = Detail::ActiveStorageService(System::TypeOf<T>());
        const std::string identifier = DataSourceUtilities::GetIdentifierFromType<T>();
        const std::shared_ptr<IDataSourceHub> hub = service->DataSources();
        std::shared_ptr<IDataSource<T>> source = GetDataSource<T>(*hub, identifier);
        if (!source) {
            source = CreateDefaultDataSource<T>(*service->DataSourceFactory(), identifier);
            hub->Add(source);
        }
        source->Load();
        instance_ = source->TypedDataModel();
        return instance_;
    }

    void Close() override {
        std::shared_ptr<T> kept;  // this model lives until Close returns
        if (instance_.get() == this) kept = std::move(instance_);
        Detail::RemoveFromActiveHub(DataSource());
        DataModel::Close();
    }

protected:
    DataModelSingleton() = default;

private:
    static inline std::shared_ptr<T> instance_;
};

}  // namespace Modules::Atrium::Storage
