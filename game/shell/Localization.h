#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/SystemLanguage.h"
#include "framework/core/json/JsonValue.h"
#include "game/shell/ILocalization.h"
#include "game/shell/LocalizedItem.h"
#include "game/shell/StaticBehaviour.h"

namespace Tarv {

struct LocalizationTemplateData;

// The localization static (Localization, 10): the translation table, the current language chosen
// from the device at every start (never stored), and the texts of that language with an English
// fallback per key. A language change rebuilds the texts and sends TranslateAll to the label
// translators. The table can be exported to and imported from the file store's Localization file;
// the game never does so on its own. Made by the main scene's instantiator from its template
// ("SystemInstantiator/Localization"). Main thread only.
class Localization : public StaticBehaviour, public ILocalization {
public:
    static constexpr const char* kTemplatePath = "SystemInstantiator/Localization";

    Localization() = default;
    Localization(const Localization&) = default;

    Engine::SystemLanguage language = Engine::SystemLanguage::English;
    Engine::SystemLanguage editorLanguage = Engine::SystemLanguage::Russian;
    std::vector<LocalizedItem> items;
    std::vector<Engine::SystemLanguage> displayLanguages;
    std::vector<Engine::SystemLanguage> availableLanguages;
    int width = 128;
    int countOnPage = 32;

    // Registers the template kTemplatePath: an object "Localization" with this component and the
    // values of the settings asset kTemplatePath (a missing asset is logged; the table is empty).
    static void RegisterTemplate();
    // Takes the authored values; a text under a code that names no language is skipped with an
    // error naming the key and the code.
    void Apply(const LocalizationTemplateData& data);

    int Width() const { return width; }
    int CountOnPage() const { return countOnPage; }
    const std::vector<Engine::SystemLanguage>& AvailableLanguages() const { return availableLanguages; }
    const std::vector<Engine::SystemLanguage>& DisplayLanguages() const { return displayLanguages; }
    const std::vector<LocalizedItem>& Items() const { return items; }
    // The item of `key` (the later one of equal keys), or none.
    LocalizedItem* FindItem(const std::string& key);

    // ProfileLoaded chooses the language again.
    void Reaction(Message message, const MessageParameters& parameters) override;
    Tarv::StaticType StaticType() const override;

    // An empty key answers false with "none".
    bool TryLocalize(const std::string& key, std::string& value) override;
    std::vector<Engine::SystemLanguage> GetAvailableLanguages() const override { return availableLanguages; }
    // Makes `language` current, rebuilds the texts and sends TranslateAll.
    void SetSystemLanguage(Engine::SystemLanguage newLanguage) override;
    Engine::SystemLanguage CurrentLanguage() const override { return language; }

    // Rebuilds the texts of `forLanguage` (English where it is not available or has no text).
    void Init(Engine::SystemLanguage forLanguage);
    // The language named exactly `name`, or English.
    static Engine::SystemLanguage GetSystemLanguage(const std::string& name);

    // The export form: one member per key, in item order, each the item's texts by code.
    Jotter::JsonObject Serialize() const;
    // Updates items by key or appends new ones; the current texts are not rebuilt.
    void Deserealize(const Jotter::JsonObject& imported);
    // Export to and import from the file store's Localization file.
    void Save() const;
    void Load();

protected:
    void OnCreate() override;

private:
    // Editor language inside the editor, else the device's (English on desktop Windows at start).
    Engine::SystemLanguage ChooseLanguage(bool atStart) const;

    // Positions in `items` by key, built on first use.
    std::optional<std::map<std::string, std::size_t>> localizedItems_;
    std::map<std::string, std::string> localizedKeys_;
};

}  // namespace Tarv
