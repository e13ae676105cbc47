/*
 * Exercises translation lookup, language changes, JSON export and import, and the components that
 * write translated texts into labels. Most tests call Make, which sets the device language,
 * registers a template holding a small table and instantiates it; Translate then answers from that
 * live instance without being handed it. Application and resource state is global, so the fixture
 * resets it around each test. The last test uses the authored template in place of the small
 * table.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "framework/core/json/JsonValue.h"
#include "game/metagame/LanguageStep.h"
#include "game/shell/ExtensionsBaseLocalization.h"
#include "game/shell/Localization.h"
#include "game/shell/LocalizationTemplateData.h"
#include "game/shell/Localizator.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::SystemLanguage;
using Jotter::JsonObject;
using Tarv::Localization;
using Tarv::LocalizedItem;
using Tarv::TranslatedValue;
namespace ExtensionsBase = Tarv::ExtensionsBase;

// Counts the TranslateAll messages the static sends.
class TranslateCounter : public Engine::Component, public Tarv::ISubscriber {
public:
    int translateAll = 0;
    std::string Description() const override { return "counter"; }
    void SetDescription(std::string) override {}
    void Reaction(Tarv::Message message, const Tarv::MessageParameters&) override {
        // Other message kinds are ignored, so the count speaks for retranslation alone.
        if (message == Tarv::Message::TranslateAll) ++translateAll;
    }
};

class LocalizationTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Resources::Reset();
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    }
    void TearDown() override {
        // The global state is undone before the base fixture is torn down, in the reverse of the
        // order in SetUp.
        Engine::Application::Reset();
        Engine::Resources::Reset();
        EngineFixture::TearDown();
    }

    // A static made from authored texts while the device speaks `device`.
    Localization* Make(SystemLanguage device, std::vector<std::string> available,
                       std::vector<Tarv::LocalizationEntryData> entries) {
        // This has to come before the instantiation below, because the new instance takes its
        // current language from the device while it is being created.
        Engine::Application::SetSystemLanguage(device);
        Tarv::LocalizationTemplateData data;
        data.availableLanguages = std::move(available);
        data.items = std::move(entries);
        // As the authored template does: the values go in before the creation hook runs.
        auto original = Engine::Templates::Register("Tests/Localization", [data](Engine::GameObject& root) {
            // The builder works on its own captured copy of the data, so it does not depend on the
            // locals of this call.
            root.AddComponent<Localization>()->Apply(data);
        });
        // The caller gets a plain pointer that owns nothing; the component belongs to the
        // instantiated object.
        return Engine::Object::Instantiate(*original)->GetComponent<Localization>();
    }
    // Each entry stands for one lookup case: a text in both languages, English alone, a language
    // that is neither the device's nor the fallback, and a key with a numbered suffix.
    static std::vector<Tarv::LocalizationEntryData> Table() {
        return {{"both", {{"EN", "Hello"}, {"FR", "Bonjour"}}},
                {"english", {{"EN", "Only English"}}},
                {"german", {{"DE", "Nur Deutsch"}}},
                {"variant.1", {{"EN", "The variant"}}}};
    }
};

TEST_F(LocalizationTest, TranslateChainFollowsTheDeviceLanguageWithEnglishFallback) {
    // With French active, "both" finds its FR text and "english" falls back to EN. "german" has
    // neither, so the key itself comes back, as it does for "missing". "variant" has no entry of
    // its own and gets the text of "variant.1"; as that is the sole variant, the answer is fixed.
    Make(SystemLanguage::French, {"English", "French"}, Table());
    const struct {
        const char* key;
        const char* expected;
    } cases[] = {
        {"both", "Bonjour"},        {"english", "Only English"}, {"german", "german"},
        {"variant", "The variant"}, {"missing", "missing"},      {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ExtensionsBase::Translate(c.key), c.expected) << c.key;
}

TEST_F(LocalizationTest, ALanguageThatIsNotAvailableShowsEnglish) {
    auto* localization = Make(SystemLanguage::French, {"English"}, Table());
    // The reported language stays French although the texts are English: the list of available
    // languages decides which texts are used, not what CurrentLanguage says.
    EXPECT_EQ(localization->CurrentLanguage(), SystemLanguage::French);
    EXPECT_EQ(ExtensionsBase::Translate("both"), "Hello");
}

TEST_F(LocalizationTest, TryLocalizeOfAnEmptyKeyAnswersNone) {
    auto* localization = Make(SystemLanguage::English, {"English"}, Table());
    std::string value;
    EXPECT_FALSE(localization->TryLocalize("", value));
    // The output is written even on failure, and with "none", whereas Translate returns an empty
    // key unchanged. Callers have to look at the returned flag rather than test for an empty
    // string.
    EXPECT_EQ(value, "none");
}

TEST_F(LocalizationTest, AnUnknownDeviceLanguageBecomesEnglish) {
    auto* localization = Make(SystemLanguage::Unknown, {"English", "French"}, Table());
    // Here the language itself is replaced, unlike an unavailable one, which is still reported and
    // merely shows English texts.
    EXPECT_EQ(localization->CurrentLanguage(), SystemLanguage::English);
}

TEST_F(LocalizationTest, SetSystemLanguageRebuildsTheTextsAndTellsTheTranslators) {
    auto* localization = Make(SystemLanguage::English, {"English", "French"}, Table());
    auto* counter = Engine::GameObject::Create("counter")->AddComponent<TranslateCounter>();
    // The counter subscribes after Make has finished, so the single message counted below comes
    // from the language change and not from the creation.
    localization->AddSubscriber(counter);
    localization->SetSystemLanguage(SystemLanguage::French);
    EXPECT_EQ(ExtensionsBase::Translate("both"), "Bonjour");
    EXPECT_EQ(counter->translateAll, 1);
}

TEST_F(LocalizationTest, LanguageStepWrapsAndHandlesUnlistedAndEmpty) {
    using L = SystemLanguage;
    const std::vector<L> three{L::English, L::French, L::German};
    // The step goes to the following list entry and wraps at the end: English at index 0 gives
    // French at 1, and German at 2 gives English again. Russian is not in the list and starts at
    // the first entry.
    EXPECT_EQ(Code::LanguageStep::Next(L::English, three), L::French);
    EXPECT_EQ(Code::LanguageStep::Next(L::German, three), L::English);
    EXPECT_EQ(Code::LanguageStep::Next(L::Russian, three), L::English);
    // An empty list has no next language, so callers must be ready for an empty optional.
    EXPECT_EQ(Code::LanguageStep::Next(L::English, {}), std::nullopt);

    // French is the second of the two available languages, so one step wraps round to English.
    auto* localization = Make(L::French, {"English", "French"}, Table());
    Code::LanguageStep::Apply(localization);
    EXPECT_EQ(localization->CurrentLanguage(), L::English);
    // A null instance is accepted; the check is simply that this call returns.
    Code::LanguageStep::Apply(nullptr);
}

TEST_F(LocalizationTest, CodesMapBothWays) {
    using L = SystemLanguage;
    // Codes cannot be derived from the enum names: Unknown and Catalan carry regional codes of
    // other languages, while Arabic uses its own name in lower case.
    EXPECT_EQ(ExtensionsBase::ToSmall(L::Unknown), "PT-BR");
    EXPECT_EQ(ExtensionsBase::ToSmall(L::Catalan), "ES-LATAM");
    EXPECT_EQ(ExtensionsBase::ToSmall(L::Arabic), "arabic");
    EXPECT_EQ(ExtensionsBase::ToLanguage("ZN"), L::ChineseSimplified);
    EXPECT_EQ(ExtensionsBase::ToLanguage("arabic"), L::Arabic);
    // A full language name is understood as well as a code; the table above files the same
    // language under "DE".
    EXPECT_EQ(ExtensionsBase::ToLanguage("GERMAN"), L::German);
    L out = L::English;
    EXPECT_FALSE(ExtensionsBase::TryToLanguage("zn", out)) << "codes compare exactly";
    EXPECT_FALSE(ExtensionsBase::TryToLanguage("klingon", out));
}

TEST_F(LocalizationTest, ExportLeavesOutPlaceholdersAndReportsDuplicates) {
    // A plain local object is enough here, since the export works from `items` and needs neither a
    // template nor Init.
    Localization localization;
    LocalizedItem first("a", Tarv::LocalizationType::Interface, {SystemLanguage::German});
    first.values.emplace_back(SystemLanguage::English, "keep todo");
    first.values.emplace_back(SystemLanguage::French, "ToDo later");
    first.values.emplace_back(SystemLanguage::English, "second english");
    LocalizedItem again;
    again.key = "a";
    again.values.emplace_back(SystemLanguage::Russian, "privet");
    localization.items = {first, again};

    JsonObject exported = localization.Serialize();
    ASSERT_EQ(exported.size(), 1u);
    const JsonObject& a = exported.Find("a")->AsObject();
    // The two items under "a" are not merged: the result holds just the Russian text of the later
    // one, and the English text of the first is gone.
    EXPECT_EQ(a.size(), 1u);
    EXPECT_EQ(a.Find("RU")->AsString(), "privet") << "the later item replaces the earlier";
    EXPECT_TRUE(log().ContainsError("Localization/Serialize It Is contains equal keys in dictionary: a"));
    EXPECT_TRUE(log().ContainsError("Localization/Serialize double key! a"));
    EXPECT_TRUE(log().ContainsError("Item second english lang EN has double translation! check It!"));

    // The first item is exported by itself because its own values can no longer be seen in the
    // combined result.
    JsonObject single = first.Serialize();
    EXPECT_EQ(single.Find("EN")->AsString(), "second english");
    EXPECT_FALSE(single.Contains("DE"));
    EXPECT_FALSE(single.Contains("FR"));
}

TEST_F(LocalizationTest, ImportUpdatesAppendsSkipsUnknownCodesAndWaitsForInit) {
    auto* localization = Make(SystemLanguage::English, {"English", "French"}, Table());
    JsonObject both;
    both.Set("EN", "Hi");
    // An unknown code is logged and skipped without giving up the rest of the item: "Hi" still
    // arrives.
    both.Set("xx-unknown", "??");
    JsonObject fresh;
    fresh.Set("FR", "Neuf");
    // A null in the JSON becomes an empty text, not an absent one, which matters for the English
    // lookup further down.
    fresh.Set("EN", nullptr);
    JsonObject imported;
    imported.Set("both", both);
    imported.Set("fresh", fresh);
    localization->Deserealize(imported);

    EXPECT_TRUE(log().ContainsError("'both' under the code 'xx-unknown'"));
    // The import changes `items`, but lookups read the texts built earlier from them, so the old
    // greeting stays until they are rebuilt.
    EXPECT_EQ(ExtensionsBase::Translate("both"), "Hello") << "texts wait for the next Init";
    ASSERT_NE(localization->FindItem("fresh"), nullptr);
    EXPECT_EQ(localization->items.back().key, "fresh");
    localization->Init(SystemLanguage::English);
    EXPECT_EQ(ExtensionsBase::Translate("both"), "Hi");
    // The imported null counts as a translation that is present and empty, so the lookup stops
    // there instead of returning the key.
    EXPECT_EQ(ExtensionsBase::Translate("fresh"), "");
    localization->SetSystemLanguage(SystemLanguage::French);
    EXPECT_EQ(ExtensionsBase::Translate("fresh"), "Neuf");
}

TEST_F(LocalizationTest, TranslatorsShowTheirKeysWithoutAStaticAndFollowLanguageChanges) {
    auto* object = Engine::GameObject::Create("screen");
    auto* label = Engine::GameObject::Create("label", object->transform())->AddComponent<Engine::Text>();
    auto* translator = object->AddComponent<Tarv::Localizator>();
    // The entry is added before the first frame, which is when the translator writes its texts.
    translator->labels.push_back({"both", Engine::Ref<Engine::Text>(label), {}});
    StepFrames(1);
    EXPECT_EQ(label->text(), "both");

    auto* localization = Make(SystemLanguage::English, {"English", "French"}, Table());
    // The static exists before this translator has its first frame, so the same label now receives
    // a translation instead of the key.
    auto* second = Engine::GameObject::Create("screen2")->AddComponent<Tarv::Localizator>();
    second->labels.push_back({"both", Engine::Ref<Engine::Text>(label), {}});
    StepFrames(1);
    EXPECT_EQ(label->text(), "Hello");
    localization->SetSystemLanguage(SystemLanguage::French);
    // No frame is stepped after the language change: the subscribed translator rewrites the label
    // inside SetSystemLanguage.
    EXPECT_EQ(label->text(), "Bonjour");
}

TEST_F(LocalizationTest, RichTextTranslatorReportsALabelListedTwiceOnceAndTranslatesBoth) {
    Make(SystemLanguage::English, {"English"}, Table());
    auto* object = Engine::GameObject::Create("screen");
    auto* label = Engine::GameObject::Create("label", object->transform())->AddComponent<Engine::Text>();
    auto* translator = object->AddComponent<Tarv::LocalizatorRichText>();
    translator->labels.push_back({"both", Engine::Ref<Engine::Text>(label)});
    translator->labels.push_back({"english", Engine::Ref<Engine::Text>(label)});
    translator->labels.push_back({"absent", {}});
    StepFrames(1);
    // The repeated label gives one error, and the entry without a label gives two, one naming the
    // object and one naming the key: 1 + 2 = 3.
    EXPECT_EQ(log().Count(Engine::LogType::Error), 3u);
    EXPECT_TRUE(log().ContainsError("Label label is already localized!!! on object screen"));
    EXPECT_TRUE(log().ContainsError("Label screen is null!!!"));
    EXPECT_TRUE(log().ContainsError("Text field for key 'absent' was not found! FIX IT!"));
    // Entries are applied in list order, so the second text for the shared label overwrites
    // "Hello".
    EXPECT_EQ(label->text(), "Only English");
}

}  // namespace

namespace {

// The authored table in assets: every key the code translates has an English text, and the
// static made from the registered template picks the device language.
TEST_F(LocalizationTest, TheAuthoredTemplateHoldsTheKeysTheCodeTranslates) {
    Engine::Application::SetSystemLanguage(SystemLanguage::French);
    Localization::RegisterTemplate();
    // Find is dereferenced at once, so the template has to be registered before this line.
    auto* localization = Engine::Object::Instantiate(*Engine::Templates::Find(Localization::kTemplatePath))
                             ->GetComponent<Localization>();
    ASSERT_NE(localization, nullptr);
    EXPECT_EQ(localization->CurrentLanguage(), SystemLanguage::French);
    for (const char* key : {"label_level", "label_hold_to_decorate", "label_tap_to_finalize",
                            "label_continue", "label_no_thanks", "label_no_video"}) {
        LocalizedItem* item = localization->FindItem(key);
        ASSERT_NE(item, nullptr) << key;
        EXPECT_NE(item->GetValue(SystemLanguage::English), nullptr) << key;
    }
    // This also shows that the authored data lists French as available; otherwise the English text
    // would come back despite the device language.
    EXPECT_EQ(ExtensionsBase::Translate("label_continue"), "Continuer");
    EXPECT_EQ(log().Count(Engine::LogType::Error), 0u);
}

}  // namespace
