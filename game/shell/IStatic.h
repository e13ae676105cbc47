#pragma once

#include "game/shell/StaticType.h"

namespace Tarv {

// A static: an object registered under its number in the StaticContainer. Main thread only.
class IStatic {
public:
    virtual ~IStatic() = default;

    // True once the static's component has been destroyed.
    virtual bool IsEmpty() const = 0;
    virtual Tarv::StaticType StaticType() const = 0;
    // Registers the static under its number; DeleteInstance unregisters it.
    virtual void SaveInstance() = 0;
    virtual void DeleteInstance() = 0;
};

}  // namespace Tarv
