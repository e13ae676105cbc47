#pragma once

#include <string>
#include <typeindex>
#include <vector>
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

class IUserPropertySetter {
public:
    virtual ~IUserPropertySetter() = default;
    virtual void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) = 0;
};

// On the back end of that class only.
class ITypedUserPropertySetter {
public:
    virtual ~ITypedUserPropertySetter() = default;
    virtual void SetUserProperty(std::type_index serviceType, const std::string& propertyName,
                                 const std::string& propertyValue) = 0;
};

// On the back ends of those classes.
class IMultipleTypedUserPropertySetter {
public:
    virtual ~IMultipleTypedUserPropertySetter() = default;
    virtual void SetUserProperty(const std::vector<std::type_index>& serviceTypes, const std::string& propertyName,
                                 const std::string& propertyValue) = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_TYPE(Modules::General::Abstraction::IUserPropertySetter, "Modules.General.Abstraction.IUserPropertySetter") {
    b.Interface();
}
CREAMLINE_TYPE(Modules::General::Abstraction::ITypedUserPropertySetter, "Modules.General.Abstraction.ITypedUserPropertySetter") {
    b.Interface();
}
CREAMLINE_TYPE(Modules::General::Abstraction::IMultipleTypedUserPropertySetter, "Modules.General.Abstraction.IMultipleTypedUserPropertySetter") {
    b.Interface();
}
