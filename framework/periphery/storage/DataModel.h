#pragma once

#include <memory>

#include "runtime/Object.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

template <class T>
class IDataSource;
namespace Detail {
struct DataModelAccess;
}

// The base of every stored model: an object of the application's own class, registered with the
// type registry, whose public fields are its stored form. The data source that loaded a model is
// kept as a back-reference; it is never stored and does not keep the source alive (the source
// owns its model, not the other way round). Main thread.
class DataModel : public System::Object {
public:
    ~DataModel() override;

    // The source that loaded this model while that source lives; null otherwise.
    std::shared_ptr<IDataSource<void>> DataSource() const { return dataSource_.lock(); }
    // The source's Save; false when the model has no source.
    bool Save();
    // The source's Close(true) when the model has a source.
    virtual void Close();

protected:
    DataModel() = default;
    DataModel(const DataModel&) = default;
    DataModel& operator=(const DataModel&) = default;

    // Run by the framework after the model was read or made new, and before it is written.
    virtual void OnAfterLoad() {}
    virtual void OnBeforeSave() {}

private:
    friend struct Detail::DataModelAccess;

    std::weak_ptr<IDataSource<void>> dataSource_;
};

namespace Detail {

// What only the data sources do to a model.
struct DataModelAccess {
    static void AfterLoad(DataModel& model) { model.OnAfterLoad(); }
    static void BeforeSave(DataModel& model) { model.OnBeforeSave(); }
    static void Attach(DataModel& model, std::weak_ptr<IDataSource<void>> source) {
        model.dataSource_ = std::move(source);
    }
};

}  // namespace Detail

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::DataModel);
