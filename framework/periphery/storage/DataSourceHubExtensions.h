#pragma once

#include <memory>
#include <string_view>

#include "framework/periphery/storage/DataSourceUtilities.h"
#include "framework/periphery/storage/IDataSourceHub.h"

// Typed lookups in a hub. Main thread.
namespace Modules::Atrium::Storage {

// The source registered under `identifier` as a source of T models; null when nothing is
// registered; InvalidCastException "Unable to reinterpret a data source of type {0} as data
// source of type {1}" when the registered source holds another model class.
template <class T>
std::shared_ptr<IDataSource<T>> GetDataSource(const IDataSourceHub& hub, std::string_view identifier) {
    return DataSourceUtilities::AsDataSourceOf<T>(hub.GetDataSource(identifier));
}

// The source registered under T's name without namespace.
template <class T>
std::shared_ptr<IDataSource<T>> GetDataSource(const IDataSourceHub& hub) {
    return GetDataSource<T>(hub, DataSourceUtilities::GetIdentifierFromType<T>());
}

}  // namespace Modules::Atrium::Storage
