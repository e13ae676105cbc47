#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/periphery/storage/DataModel.h"
#include "framework/periphery/storage/DataSourceUtilities.h"
#include "framework/periphery/storage/IDataSource.h"
#include "runtime/Object.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// The model handling every data source shares; a kind of source reads and writes the stored
// form (LoadDataModel, SaveDataModel), checks whether it exists and deletes it.
//
// Load keeps the stored model, or a new T when nothing is stored: the stored object must be a T
// (ConvertToDataModel), its OnAfterLoad runs, and only then does it point back at this source.
// Save runs the model's OnBeforeSave and writes it. Main thread.
template <class T>
class DataSource : public IDataSource<T> {
    static_assert(std::is_base_of_v<Storage::DataModel, T>, "a data model derives from DataModel");
    static_assert(std::is_default_constructible_v<T>, "a data model has a public parameterless constructor");

public:
    const std::string& Identifier() const override { return identifier_; }
    std::shared_ptr<Storage::DataModel> DataModel() const override { return model_; }
    std::shared_ptr<T> TypedDataModel() const override { return model_; }
    const System::Type& DataModelType() const override { return System::TypeOf<T>(); }
    bool IsLoaded() const override { return model_ != nullptr; }

    void Load() override {
        if (model_) return;
        std::shared_ptr<T> model = DataSourceUtilities::ConvertToDataModel<T>(LoadDataModel());
        if (!model) model = std::make_shared<T>();
        Detail::DataModelAccess::AfterLoad(*model);
        Detail::DataModelAccess::Attach(*model, this->weak_from_this());
        model_ = std::move(model);
    }

    bool Save() override {
        if (!model_) return false;
        const std::shared_ptr<T> model = model_;
        Detail::DataModelAccess::BeforeSave(*model);
        return SaveDataModel(model);
    }

    void Close(bool save) override {
        if (!model_) return;
        if (save) Save();
        model_ = nullptr;
    }

protected:
    // An empty identifier becomes T's name without namespace.
    explicit DataSource(std::string identifier)
        : identifier_(identifier.empty() ? DataSourceUtilities::GetIdentifierFromType<T>() : std::move(identifier)) {}

    // The stored object, or null when nothing is stored (or it cannot be read).
    virtual std::shared_ptr<System::Object> LoadDataModel() = 0;
    // A stored object checked as Load checks it, with its OnAfterLoad run, for a caller that does
    // not keep it; null stays null.
    static std::shared_ptr<T> Peeked(const std::shared_ptr<System::Object>& stored) {
        std::shared_ptr<T> model = DataSourceUtilities::ConvertToDataModel<T>(stored);
        if (model) Detail::DataModelAccess::AfterLoad(*model);
        return model;
    }
    virtual bool SaveDataModel(const std::shared_ptr<T>& model) = 0;

private:
    std::string identifier_;
    std::shared_ptr<T> model_;
};

}  // namespace Modules::Atrium::Storage
