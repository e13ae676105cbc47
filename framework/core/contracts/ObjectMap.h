#pragma once

#include <nlohmann/json.hpp>

namespace Modules::General::Abstraction {

// A map from text to plain values (text, whole and real numbers, booleans), kept in insertion
// order: the extra data of ad events and the parameters of the game's analytics events. A null
// value stands for "no map given"; an empty map is ObjectMap::object().
using ObjectMap = nlohmann::ordered_json;

}  // namespace Modules::General::Abstraction
