#pragma once

#include <memory>
#include <string>

#include "runtime/Object.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

class DataModel;

// A source of one stored data model: IDataSource<> by run-time values, IDataSource<T> with the
// model typed. Sources are held by shared_ptr (a loaded model points back at its source through
// it). Main thread.
template <class T = void>
class IDataSource;

template <>
class IDataSource<void> : public System::Object, public std::enable_shared_from_this<IDataSource<void>> {
public:
    ~IDataSource() override = default;

    virtual const std::string& Identifier() const = 0;
    // The loaded model, or null.
    virtual std::shared_ptr<Storage::DataModel> DataModel() const = 0;
    virtual const System::Type& DataModelType() const = 0;
    virtual bool IsLoaded() const = 0;
    // Whether stored data exist.
    virtual bool IsExists() = 0;
    // Loads the stored model, or a new one when nothing is stored; nothing when one is loaded.
    virtual void Load() = 0;
    // False when no model is loaded or it could not be written.
    virtual bool Save() = 0;
    // Removes the stored data; a loaded model stays loaded.
    virtual void Delete() = 0;
    // Saves first when asked, then forgets the loaded model.
    virtual void Close(bool save) = 0;
};

template <class T>
class IDataSource : public IDataSource<void> {
public:
    // The loaded model as a T, or null.
    virtual std::shared_ptr<T> TypedDataModel() const = 0;
};

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::IDataSource<void>);
