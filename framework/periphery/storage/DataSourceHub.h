#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/periphery/storage/IDataSourceHub.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// The hub of IDataSourceHub over a list kept in the order sources were added. Main thread.
class DataSourceHub final : public IDataSourceHub {
public:
    bool Contains(std::string_view identifier) const override;
    bool Remove(std::string_view identifier) override;
    DataSourcePtr GetDataSource(std::string_view identifier) const override;
    DataSourcePtr operator[](std::string_view identifier) const override;
    void SaveAll() override;
    void CloseAll(bool save) override;
    void DeleteAll() override;

    void Add(DataSourcePtr source) override;
    bool Contains(const DataSourcePtr& source) const override;
    bool Remove(const DataSourcePtr& source) override;
    void Clear() override { dataSources_.clear(); }
    std::int32_t Count() const override { return static_cast<std::int32_t>(dataSources_.size()); }
    std::vector<DataSourcePtr> Sources() const override { return dataSources_; }

private:
    std::vector<DataSourcePtr>::const_iterator Find(std::string_view identifier) const;
    // Runs `operation` on every source, then throws the failures as one aggregate named `method`.
    template <class Operation>
    void ForEach(const char* method, Operation operation);

    std::vector<DataSourcePtr> dataSources_;
};

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::DataSourceHub);
