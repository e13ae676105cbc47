/*
 * Three independent contracts for setting a user property, given as a name and a text value. They
 * differ in how the receiving back ends are chosen: no selector, one class, or a list of classes.
 * With no common base, an object that offers one of them cannot be passed where another is
 * expected.
 */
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
    // The class is given as std::type_index(typeid(T)), so the caller needs no instance of the
    // back end.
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

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IUserPropertySetter);
CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::ITypedUserPropertySetter);
CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IMultipleTypedUserPropertySetter);
