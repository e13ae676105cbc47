#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/shell/ComponentBase.h"
#include "game/shell/ISubscriber.h"
#include "game/shell/LocalizationLabel.h"

namespace Engine {
class Text;
}

namespace Tarv {

// Translates fixed labels of a screen when it starts and again on TranslateAll from the
// localization static, to which it subscribes while it exists. Without a localization static the
// labels show their keys. Main thread only.
class Localizator : public ComponentBase, public ISubscriber {
public:
    std::vector<LocalizationLabel> labels;
    std::string description;

    std::string Description() const override { return description; }
    void SetDescription(std::string value) override { description = std::move(value); }
    void Reaction(Message message, const MessageParameters& parameters) override;

protected:
    void OnStart() override;
    void OnDestroy() override;
};

// As Localizator, for rich-text labels; a label listed twice, or absent, is reported when it
// starts and the labels are still translated. Main thread only.
class LocalizatorRichText : public ComponentBase, public ISubscriber {
public:
    std::vector<LocalizationLabelRichText> labels;
    std::string description;
    // The labels accepted when it started.
    std::vector<Engine::Ref<Engine::Text>> tranlated;

    std::string Description() const override { return description; }
    void SetDescription(std::string value) override { description = std::move(value); }
    void Reaction(Message message, const MessageParameters& parameters) override;

protected:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace Tarv
