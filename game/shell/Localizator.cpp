/*
 * Connects the labels of a screen to the localization static. On start each component subscribes
 * and translates its labels once; after that every TranslateAll translates them again, until
 * OnDestroy unsubscribes. The static is looked up at each use and may be absent, in which case
 * only the subscription is skipped.
 */
#include "game/shell/Localizator.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/shell/StaticBehaviour.h"
#include "game/shell/StaticContainer.h"

namespace Tarv {

namespace {

// The localization static as a sender, or none (then the labels show their keys).
StaticBehaviour* LocalizationSender() {
    return StaticContainer::Get(Tarv::StaticType::Localization);
}

std::string ObjectName(const Engine::Component& component) {
    return component.gameObject() != nullptr ? component.gameObject()->name() : std::string();
}

}  // namespace

void Localizator::Reaction(Message message, const MessageParameters&) {
    if (message != Message::TranslateAll) return;
    for (const LocalizationLabel& label : labels) label.Localize();
}

void Localizator::OnStart() {
    ComponentBase::OnStart();
    if (StaticBehaviour* sender = LocalizationSender()) sender->AddSubscriber(this);
    // Translated here as well, because a TranslateAll sent before this component subscribed never
    // reached it.
    for (const LocalizationLabel& label : labels) label.Localize();
}

void Localizator::OnDestroy() {
    ComponentBase::OnDestroy();
    // Looked up again instead of remembered from OnStart, since the static may be gone by the time
    // this object is destroyed.
    if (StaticBehaviour* sender = LocalizationSender()) sender->RemoveSubscriber(this);
}

void LocalizatorRichText::Reaction(Message message, const MessageParameters&) {
    if (message != Message::TranslateAll) return;
    for (const LocalizationLabelRichText& label : labels) label.Localize();
}

void LocalizatorRichText::OnStart() {
    ComponentBase::OnStart();
    if (StaticBehaviour* sender = LocalizationSender()) sender->AddSubscriber(this);
    // This pass only reports and fills tranlated; the translating loop below still takes every
    // entry. With the labels A, A and an absent one, tranlated ends as A alone, A is translated
    // twice and keeps the text of its second key, and the absent one is logged here and again by
    // Localize.
    for (const LocalizationLabelRichText& label : labels) {
        if (!label.text) {
            Engine::Debug::LogError("Label " + ObjectName(*this) + " is null!!!");
            continue;
        }
        if (std::find(tranlated.begin(), tranlated.end(), label.text) != tranlated.end()) {
            Engine::Debug::LogError("Label " + ObjectName(*label.text) +
                                    " is already localized!!! on object " + ObjectName(*this));
            continue;
        }
        tranlated.push_back(label.text);
    }
    for (const LocalizationLabelRichText& label : labels) label.Localize();
}

void LocalizatorRichText::OnDestroy() {
    ComponentBase::OnDestroy();
    if (StaticBehaviour* sender = LocalizationSender()) sender->RemoveSubscriber(this);
}

}  // namespace Tarv
