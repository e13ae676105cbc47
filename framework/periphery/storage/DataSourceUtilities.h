#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/periphery/storage/IDataSource.h"
#include "runtime/Object.h"
#include "runtime/Type.h"

// Naming and type checks shared by the data sources, the hub and the factory. Main thread.
namespace Modules::Atrium::Storage::DataSourceUtilities {

// T's registered name without namespace: the default identifier of T's sources.
template <class T>
std::string GetIdentifierFromType() {
    return System::TypeOf<T>().Name();
}

// identifier + ".dat".
std::string GetPathFromIdentifier(std::string_view identifier);

// InvalidCastException "The type if data '{0}' doesn't match expected type of data model '{1}'"
// with the registered full names of the stored and the expected class.
[[noreturn]] void ThrowModelMismatch(const System::Object& stored, const System::Type& expected);
// InvalidCastException "Unable to reinterpret a data source of type {0} as data source of type
// {1}" with the registered full names of the source's class and of the model class.
[[noreturn]] void ThrowSourceMismatch(const IDataSource<>& source, const System::Type& model);

// A stored object as a T: null stays null; an object of another class throws ThrowModelMismatch.
template <class T>
std::shared_ptr<T> ConvertToDataModel(const std::shared_ptr<System::Object>& object) {
    if (!object) return nullptr;
    if (std::shared_ptr<T> model = std::dynamic_pointer_cast<T>(object)) return model;
    ThrowModelMismatch(*object, System::TypeOf<T>());
}

// A source as a source of T models: null stays null; a source of another model throws
// ThrowSourceMismatch.
template <class T>
std::shared_ptr<IDataSource<T>> AsDataSourceOf(const std::shared_ptr<IDataSource<>>& source) {
    if (!source) return nullptr;
    if (auto typed = std::dynamic_pointer_cast<IDataSource<T>>(source)) return typed;
    ThrowSourceMismatch(*source, System::TypeOf<T>());
}

}  // namespace Modules::Atrium::Storage::DataSourceUtilities
