#pragma once

namespace System {

// An object that releases its resources when Dispose is called. Detect it with dynamic_cast, or
// for a type-erased object with Type::AsDisposable.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace System
