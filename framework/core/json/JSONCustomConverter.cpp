/*
 * Default Rebuild for converters without partial reading: problem stays untouched.
 */
#include "framework/core/json/JSONCustomConverter.h"

namespace Jotter {

std::any JSONCustomConverter::Rebuild(const JsonValue& obj, std::string&) const { return Deserialize(obj); }

}  // namespace Jotter
