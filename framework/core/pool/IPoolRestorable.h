#pragma once

namespace Modules::General::Pool {

// A component of a pooled object that resets itself when its unit goes back to the pool (when
// the unit's group restores components). Called on the main thread by UnitGroup.
class IPoolRestorable {
public:
    virtual ~IPoolRestorable() = default;
    virtual void Restore() = 0;
};

}  // namespace Modules::General::Pool
