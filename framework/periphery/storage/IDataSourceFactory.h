#pragma once

#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// Makes the default data source of a model.
class IDataSourceFactory {
public:
    virtual ~IDataSourceFactory() = default;
};

}  // namespace Modules::Atrium::Storage

CREAMLINE_DECLARE_TYPE(Modules::Atrium::Storage::IDataSourceFactory);
