#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/periphery/storage/IDataSource.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// The data sources registered with the storage service, at most one per identifier, enumerated
// in the order they were added. The operations over every source visit each one once, even when
// some fail, and then throw one AggregateException "One or more exceptions occurred in method
// '<name>'." holding the failures in the order they happened. Main thread.
class IDataSourceHub {
public:
    using DataSourcePtr = std::shared_ptr<IDataSource<>>;

    virtual ~IDataSourceHub() = default;

    virtual bool Contains(std::string_view identifier) const = 0;
    virtual bool Remove(std::string_view identifier) = 0;
    // The source registered under the identifier, or null.
    virtual DataSourcePtr GetDataSource(std::string_view identifier) const = 0;
    // KeyNotFoundException when nothing is registered under the identifier.
    virtual DataSourcePtr operator[](std::string_view identifier) const = 0;
    // Save, Close(save) or Delete of every source.
    virtual void SaveAll() = 0;
    virtual void CloseAll(bool save) = 0;
    virtual void DeleteAll() = 0;

    // Registers the source under its identifier: ArgumentNullException for null, ArgumentException
    // when a source is registered under that identifier already.
    virtual void Add(DataSourcePtr source) = 0;
    // Whether this very object is the source registered under its identifier.
    virtual bool Contains(const DataSourcePtr& source) const = 0;
    // Only when Contains(source).
    virtual bool Remove(const DataSourcePtr& source) = 0;
    virtual void Clear() = 0;
    virtual std::int32_t Count() const = 0;
    // The registered sources, in the order they were added.
    virtual std::vector<DataSourcePtr> Sources() const = 0;
};

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::IDataSourceHub);
