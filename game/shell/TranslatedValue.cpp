/*
 * Fills a text for one language, with a visible placeholder when none is given, and writes it as a
 * one-field JSON object.
 */
#include "game/shell/TranslatedValue.h"

#include <utility>

#include "game/shell/ExtensionsBaseLocalization.h"

namespace Tarv {

// Inside the parentheses, language is the parameter, which hides the field.
TranslatedValue::TranslatedValue(Engine::SystemLanguage language)
    : language(language), value("TODO: " + std::string(Engine::ToString(language))) {}

TranslatedValue::TranslatedValue(Engine::SystemLanguage language, std::string value)
    : language(language), value(std::move(value)) {}

Jotter::JsonObject TranslatedValue::Serialize() const {
    Jotter::JsonObject object;
    object.Set(ExtensionsBase::ToSmall(language), value);
    return object;
}

}  // namespace Tarv
