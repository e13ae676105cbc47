#pragma once

#include <memory>
#include <string>

#include "framework/periphery/storage/DataModelClass.h"
#include "framework/periphery/storage/DataSourceUtilities.h"
#include "framework/periphery/storage/IDataSourceFactory.h"
#include "framework/periphery/storage/StorageScope.h"

// A factory's default sources for a model class known at compile time. Each throws
// InvalidCastException "Unable to reinterpret a data source ..." when the factory answers a
// source of another model class. An empty identifier becomes T's name without namespace.
namespace Modules::Atrium::Storage {

template <class T>
std::shared_ptr<IDataSource<T>> CreateDefaultDataSource(IDataSourceFactory& factory, std::string identifier = {}) {
    return DataSourceUtilities::AsDataSourceOf<T>(
        factory.CreateDefaultDataSource(DataModelClass::Of<T>(), std::move(identifier)));
}

template <class T>
std::shared_ptr<IDataSource<T>> CreateDefaultKeyValueDataSource(IDataSourceFactory& factory, std::string identifier,
                                                                std::string key) {
    return DataSourceUtilities::AsDataSourceOf<T>(
        factory.CreateDefaultKeyValueDataSource(DataModelClass::Of<T>(), std::move(identifier), std::move(key)));
}

template <class T>
std::shared_ptr<IDataSource<T>> CreateDefaultKeyValueDataSource(IDataSourceFactory& factory, std::string key) {
    return CreateDefaultKeyValueDataSource<T>(factory, std::string(), std::move(key));
}

template <class T>
std::shared_ptr<IDataSource<T>> CreateDefaultFileSystemDataSource(IDataSourceFactory& factory, std::string identifier,
                                                                  std::string path, StorageScope scope) {
    return DataSourceUtilities::AsDataSourceOf<T>(factory.CreateDefaultFileSystemDataSource(
        DataModelClass::Of<T>(), std::move(identifier), std::move(path), scope));
}

template <class T>
std::shared_ptr<IDataSource<T>> CreateDefaultFileSystemDataSource(IDataSourceFactory& factory, std::string path,
                                                                  StorageScope scope) {
    return CreateDefaultFileSystemDataSource<T>(factory, std::string(), std::move(path), scope);
}

}  // namespace Modules::Atrium::Storage
