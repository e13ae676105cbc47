#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class Text;
}

namespace Tarv {

// One translated label of a Localizator: the key and the plain label it fills, or the rich-text
// label when the plain one is absent.
struct LocalizationLabel {
    std::string key;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Text> richTextLabel;

    void Localize() const;
};

// One label of a LocalizatorRichText; an absent label is an error in the log.
struct LocalizationLabelRichText {
    std::string key;
    Engine::Ref<Engine::Text> text;

    const std::string& Key() const { return key; }
    Engine::Text* Text() const { return text.Get(); }
    void Localize() const;
};

}  // namespace Tarv
