#pragma once

#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// The data sources registered with the storage service.
class IDataSourceHub {
public:
    virtual ~IDataSourceHub() = default;
};

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::IDataSourceHub);
