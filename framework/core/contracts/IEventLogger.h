/*
 * Defines event sending at three scopes: with no target named, to one back-end class, or to a list
 * of classes. The forms share the method name and parameter map and differ in their first
 * argument. The map holds text only, one value per key, in key order, so numbers must be converted
 * before sending.
 */
#pragma once

#include <map>
#include <string>
#include <typeindex>
#include <vector>
#include "runtime/Type.h"

namespace Modules::General::Abstraction {

// Parameters of an analytics-pipeline event.
using EventParameters = std::map<std::string, std::string>;

class IEventLogger {
public:
    virtual ~IEventLogger() = default;
    virtual void SendEvent(const std::string& eventName, const EventParameters& parameters) = 0;
};

// To the back end of that class only.
class ITypedEventLogger {
public:
    virtual ~ITypedEventLogger() = default;
    // A type_index stands for one exact class: the index of a base class does not equal that of a
    // class derived from it.
    virtual void SendEvent(std::type_index serviceType, const std::string& eventName,
                           const EventParameters& parameters) = 0;
};

// To the back ends of those classes.
class IMultipleTypedEventLogger {
public:
    virtual ~IMultipleTypedEventLogger() = default;
    virtual void SendEvent(const std::vector<std::type_index>& serviceTypes, const std::string& eventName,
                           const EventParameters& parameters) = 0;
};

}  // namespace Modules::General::Abstraction

CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IEventLogger);
CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::ITypedEventLogger);
CREAMLINE_DECLARE_TYPE(Modules::General::Abstraction::IMultipleTypedEventLogger);
