#pragma once

namespace Modules::General::Obsolete {

// Told by an ObjectPool when its object is taken out (OnCreateFromPool on the object and its
// active children, then OnPop on the object) and when it is given back (OnReturnToPool, then
// OnPush). Main thread.
class IPoolCallback {
public:
    virtual ~IPoolCallback() = default;
    virtual void OnCreateFromPool() = 0;
    virtual void OnReturnToPool() = 0;
    virtual void OnPop() = 0;
    virtual void OnPush() = 0;
};

}  // namespace Modules::General::Obsolete
