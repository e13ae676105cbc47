#pragma once

#include <cstdint>
#include <unordered_map>

namespace System {
class Type;
}

namespace Modules::Atrium::Ioc {

// The types whose constructor plans are being built in one pass; finds circular dependencies.
class CallSiteChain {
public:
    // InvalidOperationException with the resolution path when the type is already in the chain.
    void Add(const System::Type& type);
    void Remove(const System::Type& type);

private:
    std::int32_t order = 0;
    std::unordered_map<const System::Type*, std::int32_t> services;
};

}  // namespace Modules::Atrium::Ioc
