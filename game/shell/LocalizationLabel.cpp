/*
 * Writes the translation of a key into its label; one kind silently tries a second label and does
 * nothing without either, the other logs an error naming the key.
 */
#include "game/shell/LocalizationLabel.h"

#include "engine/Debug.h"
#include "engine/ui/Text.h"
#include "game/shell/ExtensionsBaseLocalization.h"

namespace Tarv {

void LocalizationLabel::Localize() const {
    Engine::Text* target = text ? text.Get() : richTextLabel.Get();
    if (target != nullptr) target->SetText(ExtensionsBase::Translate(key));
}

void LocalizationLabelRichText::Localize() const {
    if (!text) {
        Engine::Debug::LogError("Text field for key '" + key + "' was not found! FIX IT!");
        return;
    }
    text->SetText(ExtensionsBase::Translate(key));
}

}  // namespace Tarv
