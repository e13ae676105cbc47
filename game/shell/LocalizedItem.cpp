/*
 * Holds the texts of one key as a list and, once asked for, as a map by language. The list is what
 * lookups, searches and export read; the map is a copy made on demand. Deserealize is the way in
 * for authored and imported texts and writes to both, while a direct change to values after the
 * map is built does not reach it.
 */
#include "game/shell/LocalizedItem.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "game/shell/ExtensionsBaseLocalization.h"

namespace Tarv {

namespace {
// The text of an imported member: a JSON null is the empty text.
std::string TextForm(const Jotter::JsonValue& text) {
    // Whole numbers are tested before other numbers so that 3 becomes "3"; a fraction takes the
    // fixed six decimals of std::to_string, so 1.5 becomes "1.500000". Arrays and objects end as
    // empty text, like null.
    if (text.IsString()) return std::string(text.AsString());
    if (text.IsBool()) return text.AsBool() ? "True" : "False";
    if (text.IsInt() || text.IsLong()) return std::to_string(text.AsLong());
    if (text.IsNumber()) return std::to_string(text.AsDouble());
    return std::string();
}
}  // namespace

// The member key is set before the import, which names it in its errors.
LocalizedItem::LocalizedItem(std::string key, const Jotter::JsonObject& imported) : key(std::move(key)) {
    Deserealize(imported);
}

LocalizedItem::LocalizedItem(std::string key, LocalizationType type,
                             const std::vector<Engine::SystemLanguage>& languages)
    : key(std::move(key)) {
    (void)type;
    for (Engine::SystemLanguage language : languages) values.emplace_back(language);
}

// The pointer leads into values, so it is good only until that vector grows or is replaced.
const TranslatedValue* LocalizedItem::GetValue(Engine::SystemLanguage language) const {
    auto found = std::find_if(values.begin(), values.end(),
                              [language](const TranslatedValue& v) { return v.language == language; });
    return found == values.end() ? nullptr : &*found;
}

bool LocalizedItem::Contains(const std::string& text) const {
    for (const TranslatedValue& v : values)
        if (v.value.find(text) != std::string::npos) return true;
    return key.find(text) != std::string::npos;
}

const std::map<Engine::SystemLanguage, TranslatedValue>& LocalizedItem::LocalizedValues() {
    if (!localizedValues_) {
        localizedValues_.emplace();
        for (const TranslatedValue& v : values) localizedValues_->insert_or_assign(v.language, v);
    }
    return *localizedValues_;
}

Jotter::JsonObject LocalizedItem::Serialize() const {
    Jotter::JsonObject object;
    for (const TranslatedValue& v : values) {
        if (v.value.find("TODO") != std::string::npos || v.value.find("ToDo") != std::string::npos) continue;
        std::string code = ExtensionsBase::ToSmall(v.language);
        if (object.Contains(code))
            Engine::Debug::LogError("Item " + v.value + " lang " + code +
                                    " has double translation! check It!");
        object.Set(std::move(code), v.value);
    }
    return object;
}

void LocalizedItem::Deserealize(const Jotter::JsonObject& imported) {
    // Called for its effect: it makes sure the map exists before the loop writes to it through
    // localizedValues_.
    LocalizedValues();
    for (const auto& [code, text] : imported) {
        Engine::SystemLanguage language = Engine::SystemLanguage::English;
        if (!ExtensionsBase::TryToLanguage(code, language)) {
            Engine::Debug::LogError("Localization: the text of '" + key + "' under the code '" + code +
                                    "' names no language; it is skipped");
            continue;
        }
        std::string value = TextForm(text);
        auto existing = std::find_if(values.begin(), values.end(),
                                     [language](const TranslatedValue& v) { return v.language == language; });
        // Updates the first value of the language, the same one GetValue returns, so an import
        // shows even if the list holds that language twice.
        if (existing != values.end()) {
            existing->value = value;
        } else {
            values.emplace_back(language, value);
        }
        localizedValues_->insert_or_assign(language, TranslatedValue(language, value));
    }
}

}  // namespace Tarv
