/*
 * Turns the authored table of keys and texts into a flat key-to-text map for one language. Apply
 * fills the items and language lists, OnCreate then chooses a language, and Init builds
 * localizedKeys_, the map TryLocalize reads. Changing the items, by Apply or an import, does not
 * touch that map until Init runs again. A second map, localizedItems_, gives positions in items by
 * key for imports and must stay in step with the vector. Save and Load pass the items through a
 * JSON object and a temporary Files.
 */
#include "game/shell/Localization.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "game/shell/ExtensionsBaseLocalization.h"
#include "game/shell/ExtensionsBaseText.h"
#include "game/shell/Files.h"
#include "game/shell/FilesTemplateData.h"
#include "game/shell/LocalizationTemplateData.h"

namespace Tarv {

namespace {

using Engine::SystemLanguage;

std::string Coloured(SystemLanguage language) {
    return ExtensionsBase::FormatString(Engine::ToString(language), "color:magenta");
}

// Keeps the order of the names and any repeats; a bad name costs only its own entry.
std::vector<SystemLanguage> ParseLanguages(const std::vector<std::string>& names) {
    std::vector<SystemLanguage> languages;
    for (const std::string& name : names) {
        if (auto language = Engine::ParseSystemLanguage(name)) {
            languages.push_back(*language);
        } else {
            Engine::Debug::LogError("Localization: '" + name + "' names no language; it is skipped");
        }
    }
    return languages;
}

// The file store's authored settings, or none (logged) when its asset is missing.
std::shared_ptr<FilesTemplateData> FilesSettings() {
    auto data = Engine::Resources::Load<FilesTemplateData>(Files::kTemplatePath);
    if (!data)
        Engine::Debug::LogError(std::string("Localization: no file store template at '") +
                                Files::kTemplatePath + "'; nothing is exported or imported");
    return data;
}

}  // namespace

void Localization::RegisterTemplate() {
    Engine::Templates::Register(kTemplatePath, [](Engine::GameObject& root) {
        // A template's creation hooks wait for its builder, so the values are in before the
        // language is chosen.
        Localization* localization = root.AddComponent<Localization>();
        if (auto data = Engine::Resources::Load<LocalizationTemplateData>(kTemplatePath)) {
            localization->Apply(*data);
        } else {
            Engine::Debug::LogError(std::string("Localization: the settings asset '") + kTemplatePath +
                                    "' is missing or broken; every key shows itself");
        }
    });
}

void Localization::Apply(const LocalizationTemplateData& data) {
    // An unknown editor language becomes English without a log entry, unlike a bad name in the two
    // lists below.
    editorLanguage = GetSystemLanguage(data.editorLanguage);
    availableLanguages = ParseLanguages(data.availableLanguages);
    displayLanguages = ParseLanguages(data.displayLanguages);
    items.clear();
    // The index holds positions in the old items, so it is dropped here and FindItem builds it
    // anew.
    localizedItems_.reset();
    for (const auto& entry : data.items) {
        Jotter::JsonObject texts;
        for (const auto& [code, text] : entry.texts) texts.Set(code, text);
        // The item's constructor imports the texts by code, so authored and imported tables go
        // through the same parsing and the same error reports.
        items.emplace_back(entry.key, texts);
    }
}

// Builds the index on the first call. With the keys a, b, a it holds a at 2 and b at 1, since a
// later position overwrites an earlier one. Positions, unlike pointers, stay valid when items
// grows or the component is copied. The returned pointer does not: appending to items may move the
// elements, so use it before adding any.
LocalizedItem* Localization::FindItem(const std::string& key) {
    if (!localizedItems_) {
        localizedItems_.emplace();
        for (std::size_t i = 0; i < items.size(); ++i) localizedItems_->insert_or_assign(items[i].key, i);
    }
    auto found = localizedItems_->find(key);
    return found == localizedItems_->end() ? nullptr : &items[found->second];
}

void Localization::Reaction(Message message, const MessageParameters& parameters) {
    StaticBehaviour::Reaction(message, parameters);
    if (message != Message::ProfileLoaded) return;
    // With atStart false the desktop Windows rule no longer applies, so a player who started in
    // English there gets the device's language now.
    language = ChooseLanguage(false);
    Init(language);
}

Tarv::StaticType Localization::StaticType() const {
    return Tarv::StaticType::Localization;
}

// On failure value is still overwritten: "none" for an empty key, empty text for an unknown one.
// Callers must go by the result, because a known key may itself have an empty text.
bool Localization::TryLocalize(const std::string& key, std::string& value) {
    if (key.empty()) {
        value = "none";
        return false;
    }
    auto found = localizedKeys_.find(key);
    if (found == localizedKeys_.end()) {
        value.clear();
        return false;
    }
    value = found->second;
    return true;
}

void Localization::SetSystemLanguage(SystemLanguage newLanguage) {
    language = newLanguage;
    // The texts are rebuilt before the event, so subscribers that translate while handling
    // TranslateAll read the new language.
    Init(language);
    Event(Message::TranslateAll, {});
}

void Localization::Init(SystemLanguage forLanguage) {
    localizedKeys_.clear();
    bool available = std::find(availableLanguages.begin(), availableLanguages.end(), forLanguage) !=
                     availableLanguages.end();
    for (const LocalizedItem& item : items) {
        // A language outside availableLanguages is not looked up even if the item has a text for
        // it. With only English and French available, German gives English for every key. The
        // fallback depends on a value being present, not on its content, so an empty French text
        // is kept as it is. A key with neither text gets no entry, and TryLocalize answers false
        // for it.
        const TranslatedValue* value = available ? item.GetValue(forLanguage) : nullptr;
        if (value == nullptr) value = item.GetValue(SystemLanguage::English);
        if (value != nullptr) localizedKeys_.insert_or_assign(item.key, value->value);
    }
    std::string owner = gameObject() != nullptr ? gameObject()->name() : std::string();
    Engine::Debug::Log(owner + " inited: " + Coloured(forLanguage));
}

SystemLanguage Localization::GetSystemLanguage(const std::string& name) {
    return Engine::ParseSystemLanguage(name).value_or(SystemLanguage::English);
}

Jotter::JsonObject Localization::Serialize() const {
    // Compares every pair of items, so the cost grows with the square of the table and three items
    // with one key log three errors. The loop below reports the repeats again, this time with
    // their texts.
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = i + 1; j < items.size(); ++j)
            if (items[i].key == items[j].key)
                Engine::Debug::LogError("Localization/Serialize It Is contains equal keys in dictionary: " +
                                        items[i].key);
    Jotter::JsonObject result;
    for (const LocalizedItem& item : items) {
        if (result.Contains(item.key)) {
            std::string list;
            for (const TranslatedValue& v : item.values)
                list += (list.empty() ? "" : ", ") + ExtensionsBase::ToSmall(v.language) + ": " + v.value;
            Engine::Debug::LogError("Localization/Serialize double key! " + item.key + " value [" + list +
                                    "]");
        }
        result.Set(item.key, item.Serialize());
    }
    return result;
}

void Localization::Deserealize(const Jotter::JsonObject& imported) {
    for (const auto& [key, member] : imported) {
        if (!member.IsObject()) {
            Engine::Debug::LogError("Localization: the imported key '" + key +
                                    "' holds no object; it is skipped");
            continue;
        }
        // FindItem also builds the index when there is none yet, which the direct use of
        // localizedItems_ below relies on.
        if (LocalizedItem* existing = FindItem(key)) {
            existing->Deserealize(member.AsObject());
            continue;
        }
        items.emplace_back(key, member.AsObject());
        // Recorded at once so that later lookups find the new item: appended to a table of 5, it
        // sits at position 5, which is size() - 1 after the append.
        localizedItems_->insert_or_assign(key, items.size() - 1);
    }
}

void Localization::Save() const {
    auto settings = FilesSettings();
    if (!settings) return;
    Files files;
    files.Apply(*settings);
    files.PutIntoFile(FileType::Localization, Serialize());
}

void Localization::Load() {
    auto settings = FilesSettings();
    if (!settings) return;
    Files files;
    files.Apply(*settings);
    // When the store returns nothing, the table stays as it was.
    if (auto imported = files.GetFromFile(FileType::Localization)) Deserealize(*imported);
}

void Localization::OnCreate() {
    StaticBehaviour::OnCreate();
    std::string owner = gameObject() != nullptr ? gameObject()->name() : std::string();
    // Logged before the choice, so this shows the language the component held until now, English
    // by default.
    Engine::Debug::Log(owner + " AWAKE: " + Coloured(language));
    language = ChooseLanguage(true);
    Init(language);
    // A device that reports no known language ends in English whatever was chosen above, the
    // editor language included. This goes through SetSystemLanguage, so it rebuilds the texts a
    // second time and sends TranslateAll.
    if (Engine::Application::GetSystemLanguage() == SystemLanguage::Unknown)
        SetSystemLanguage(SystemLanguage::English);
}

// The Windows rule comes first, so at start it also wins over the editor language when the editor
// runs on Windows. The result may be Unknown when the device reports that; Init then falls back to
// English texts.
SystemLanguage Localization::ChooseLanguage(bool atStart) const {
    if (atStart && Engine::Application::Platform() == Engine::RuntimePlatform::Windows)
        return SystemLanguage::English;
    if (Engine::Application::IsEditor()) return editorLanguage;
    return Engine::Application::GetSystemLanguage();
}

}  // namespace Tarv
