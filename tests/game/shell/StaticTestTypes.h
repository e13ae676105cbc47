/*
 * Small statics for the registry tests: one takes its type as a template argument, one records the
 * messages it receives, and one also serves as a localization with a single key.
 */
#pragma once

#include <vector>

#include "game/shell/ILocalization.h"
#include "game/shell/StaticBehaviour.h"

namespace Testing {

// A static of a chosen number.
template <Tarv::StaticType Type>
class NumberedStatic : public Tarv::StaticBehaviour {
public:
    Tarv::StaticType StaticType() const override { return Type; }
};

// A static that records what it is told as a subscriber.
class ListeningStatic : public Tarv::StaticBehaviour {
public:
    std::vector<Tarv::Message> reactions;

    Tarv::StaticType StaticType() const override { return Tarv::StaticType::Files; }
    void Reaction(Tarv::Message message, const Tarv::MessageParameters&) override {
        // Keeps the message alone, in order of arrival; the parameters are dropped.
        reactions.push_back(message);
    }
};

// A localization static that knows one key.
class OneKeyLocalization : public Tarv::StaticBehaviour, public Tarv::ILocalization {
public:
    Tarv::StaticType StaticType() const override { return Tarv::StaticType::Localization; }
    bool TryLocalize(const std::string& key, std::string& value) override {
        // For any other key the caller's value is left as it was, so only the result tells whether
        // it was filled.
        if (key != "label_level") return false;
        value = "Level";
        return true;
    }
    std::vector<Engine::SystemLanguage> GetAvailableLanguages() const override { return {language}; }
    void SetSystemLanguage(Engine::SystemLanguage next) override { language = next; }
    Engine::SystemLanguage CurrentLanguage() const override { return language; }

    // Both the current language and the one entry of the available list, so setting a language
    // changes the two together.
    Engine::SystemLanguage language = Engine::SystemLanguage::English;
};

}  // namespace Testing
