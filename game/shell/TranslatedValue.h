#pragma once

#include <string>

#include "engine/app/SystemLanguage.h"
#include "framework/core/json/JsonValue.h"

namespace Tarv {

// One text of a localization key in one language. Plain value.
struct TranslatedValue {
    Engine::SystemLanguage language = Engine::SystemLanguage::English;
    std::string value = "Item";

    TranslatedValue() = default;
    // A placeholder for a missing translation: "TODO: <language name>".
    explicit TranslatedValue(Engine::SystemLanguage language);
    TranslatedValue(Engine::SystemLanguage language, std::string value);

    // {"<code>": "<text>"}.
    Jotter::JsonObject Serialize() const;
};

}  // namespace Tarv
