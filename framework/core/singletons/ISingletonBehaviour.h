#pragma once

namespace Modules::General {

class ISingletonBehaviour {
public:
    virtual ~ISingletonBehaviour() = default;
    // False takes a component out of singleton registration (no class of this system does so).
    virtual bool IsSingletonObject() const = 0;
};

}  // namespace Modules::General
