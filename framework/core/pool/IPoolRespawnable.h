#pragma once

namespace Modules::General::Pool {

// A pooled object that can be brought back into play. The pool itself never calls it.
class IPoolRespawnable {
public:
    virtual ~IPoolRespawnable() = default;
    virtual void Respawn() = 0;
};

}  // namespace Modules::General::Pool
