#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/SystemLanguage.h"
#include "framework/core/json/JsonValue.h"
#include "game/shell/LocalizationType.h"
#include "game/shell/TranslatedValue.h"

namespace Tarv {

// One localization key with its texts, one value a language (a later value of a language
// replaces an earlier one in the by-language view). Plain value; main thread only.
class LocalizedItem {
public:
    std::string key;
    std::vector<TranslatedValue> values;

    LocalizedItem() = default;
    // Made from an imported object of codes to texts (see Deserealize).
    LocalizedItem(std::string key, const Jotter::JsonObject& imported);
    // One placeholder value per language; the type is not kept.
    LocalizedItem(std::string key, LocalizationType type,
                  const std::vector<Engine::SystemLanguage>& languages);

    // The first value of `language`, or none.
    const TranslatedValue* GetValue(Engine::SystemLanguage language) const;
    // Whether some text, else the key, contains `text`.
    bool Contains(const std::string& text) const;
    // The values by language, built on first use.
    const std::map<Engine::SystemLanguage, TranslatedValue>& LocalizedValues();

    // {"<code>": "<text>", ...} in value order, leaving out placeholders ("TODO" or "ToDo").
    Jotter::JsonObject Serialize() const;
    // Updates or appends a value per member; a code that names no language is skipped with an
    // error naming the key and the code.
    void Deserealize(const Jotter::JsonObject& imported);

private:
    std::optional<std::map<Engine::SystemLanguage, TranslatedValue>> localizedValues_;
};

}  // namespace Tarv
