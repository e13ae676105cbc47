/*
 * Builds the shell's widgets in code: a builder reads the settings at its template's path, sizes
 * the root, adds children and components, then gives the behaviour component its values and
 * references. The constant a builder is registered under is also the path of its settings, so the
 * two change together. Read falls back to default values, which lets a builder run to its end
 * without its asset. Rect and Child do the layout for the builders, and BuildSpinner serves both
 * its own template and the spinner inside the video button.
 */
#include "game/shell/WidgetTemplates.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/AdsButtonLoader.h"
#include "game/shell/ButtonHaptic.h"
#include "game/shell/ButtonScaleBehaviour.h"
#include "game/shell/CakesPanel.h"
#include "game/shell/CustomButton.h"
#include "game/shell/Spinner.h"
#include "game/shell/VideoButton.h"
#include "game/shell/WatchVideoBubble.h"
#include "game/shell/WidgetTemplateData.h"
#include "kits/haptics/HapticPatterns.h"

namespace Code {

namespace {

using Engine::GameObject;
using Engine::RectTransform;

// The authored values at `path`, or the defaults with an error in the log.
template <class Data>
Data Read(const char* path) {
    // Returned by value, so a builder keeps its own Data after the loaded handle goes out of scope
    // here.
    if (auto data = Engine::Resources::Load<Data>(path)) return *data;
    Engine::Debug::LogError(fmt::format("WidgetTemplates: the settings asset '{}' is missing or broken; the "
                                        "widget keeps its defaults",
                                        path));
    // The member defaults of Data are the fallback, so a settings type must start with values a
    // widget can be built from.
    return Data{};
}

// Returns the transform for a builder that has to wire it into a component, as the bubble does
// with its own.
RectTransform* Rect(GameObject& object, Engine::Vector2 size, Engine::Vector2 position = {}) {
    auto* rect = object.UseTransform<RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

// The object is created with a RectTransform and under its parent, so size and position are set
// when it is already parented.
GameObject* Child(GameObject& parent, const char* name, Engine::Vector2 size, Engine::Vector2 position = {}) {
    GameObject* child = GameObject::CreateWith<RectTransform>(name, parent.transform());
    Rect(*child, size, position);
    return child;
}

// Takes its settings as a parameter because BuildVideoButton also calls it, on a child object.
// Both callers read kSpinner, so a change to that asset reaches the standalone spinner and the one
// in the button.
void BuildSpinner(GameObject& root, const SpinnerTemplateData& data) {
    Rect(root, data.size);
    root.AddComponent<Engine::Image>();
    root.AddComponent<Spinner>()->speed = data.speed;
}

void BuildClocksSpinner(GameObject& root) {
    const auto data = Read<ClocksSpinnerTemplateData>(WidgetTemplates::kClocksSpinner);
    Rect(root, data.size);
    root.AddComponent<Engine::Image>();
    auto* spinner = root.AddComponent<ClocksSpinner>();
    spinner->curve = data.curve;
    spinner->speed = data.speed;
    spinner->onStartDelay = data.onStartDelay;
}

// Builds the children first and adds VideoButton last, since its references need the finished
// button, spinner, text and images.
void BuildVideoButton(GameObject& root) {
    const auto data = Read<VideoButtonTemplateData>(WidgetTemplates::kVideoButton);
    Rect(root, data.size);
    root.AddComponent<Engine::Image>();
    auto* button = root.AddComponent<CustomButton>();
    GameObject* content = Child(root, "Content", data.contentSizeDelta, data.contentPosition);
    // The label hangs under Content, not under the root, so it follows whatever moves Content.
    Child(*content, "Label", data.contentSizeDelta)->AddComponent<Engine::Text>();
    GameObject* icon = Child(root, "VideoIcon", data.iconSize, data.iconPosition);
    auto* iconImage = icon->AddComponent<Engine::Image>();
    GameObject* spinner = Child(root, "Spinner", data.iconSize, data.iconPosition);
    // Has to run before the GetComponent<Spinner> below, as this call puts the Spinner on the
    // child.
    BuildSpinner(*spinner, Read<SpinnerTemplateData>(WidgetTemplates::kSpinner));
    GameObject* counter = Child(root, "Counter", data.iconSize, data.iconPosition);
    auto* counterText = counter->AddComponent<Engine::Text>();
    // Shown by Init and the frames, as availability says.
    icon->SetActive(false);
    spinner->SetActive(false);
    counter->SetActive(false);

    auto* video = root.AddComponent<VideoButton>();
    video->buttonSelf = Engine::Ref<Engine::Button>(button);
    video->spinner = Engine::Ref<Spinner>(spinner->GetComponent<Spinner>());
    video->counter = Engine::Ref<Engine::Text>(counterText);
    video->videoIcon = Engine::Ref<Engine::Image>(iconImage);
    // transform() is cast down to the type the reference needs; Child created Content with a
    // RectTransform, so the cast finds one.
    video->content = Engine::Ref<RectTransform>(dynamic_cast<RectTransform*>(content->transform()));
    // The layout without the icon is only handed over here. Content itself starts with
    // contentPosition and contentSizeDelta.
    video->contentPositionWithoutIcon = data.contentPositionWithoutIcon;
    video->contentSizeDeltaWithoutIcon = data.contentSizeDeltaWithoutIcon;
}

// The picture and its button share the child object, while the behaviour sits on the root, which
// gets the same size.
void BuildWatchVideoBubble(GameObject& root) {
    const auto data = Read<WatchVideoBubbleTemplateData>(WidgetTemplates::kWatchVideoBubble);
    RectTransform* own = Rect(root, data.imageSize);
    GameObject* picture = Child(root, "Image", data.imageSize);
    auto* image = picture->AddComponent<Engine::Image>();
    auto* button = picture->AddComponent<Engine::Button>();
    auto* bubble = root.AddComponent<WatchVideoBubble>();
    bubble->ownTransform = Engine::Ref<RectTransform>(own);
    bubble->image = Engine::Ref<Engine::Image>(image);
    bubble->positionOffset = data.positionOffset;
    // Comes last, when the bubble already has its transform, image and offset.
    bubble->SetButton(button);
}

void BuildAdsButtonLoader(GameObject& root) {
    const auto data = Read<AdsButtonLoaderTemplateData>(WidgetTemplates::kAdsButtonLoader);
    Rect(root, data.loaderSize);
    GameObject* label = Child(root, "Label", data.loaderSize);
    label->AddComponent<Engine::Text>();
    GameObject* loader = Child(root, "Loader", data.loaderSize);
    auto* component = root.AddComponent<AdsButtonLoader>();
    component->loaderImage = Engine::Ref<Engine::Image>(loader->AddComponent<Engine::Image>());
    // Only the label is listed; the loader's own object stays out of the list.
    component->objectsToDisable.emplace_back(label->transform());
    component->rotationDuration = data.rotationDuration;
}

void BuildKeysPanel(GameObject& root) {
    const auto data = Read<KeysPanelTemplateData>(WidgetTemplates::kKeysPanel);
    // A negative count is taken as zero, which keeps the panel's width from going negative; the
    // loop below then adds nothing.
    const int icons = data.icons < 0 ? 0 : data.icons;
    Rect(root, Engine::Vector2(data.iconSpacing * static_cast<float>(icons), data.iconSpacing));
    auto* group = root.AddComponent<Engine::CanvasGroup>();
    // The panel starts fully transparent; the fade curves and durations are handed to CakesPanel
    // below.
    group->SetAlpha(0.0f);
    auto* panel = root.AddComponent<CakesPanel>();
    panel->canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
    // Centres the row on the panel. With a spacing of 100 and 3 icons the panel is 300 wide, first
    // is -100 * 2 / 2 = -100, and the icons stand at -100, 0 and 100. A single icon stands at 0.
    const float first = -data.iconSpacing * static_cast<float>(icons - 1) / 2.0f;
    for (int i = 0; i < icons; ++i) {
        const Engine::Vector2 place(first + data.iconSpacing * static_cast<float>(i), 0.0f);
        const Engine::Vector2 size(data.iconSpacing, data.iconSpacing);
        // The formatted name is a temporary that lasts until Child returns. Names count from 1, so
        // i = 0 makes Key1 and KeyEffect1.
        GameObject* icon = Child(root, fmt::format("Key{}", i + 1).c_str(), size, place);
        // The icon starts at no size, ready for the scale-up. Its effect is a child of the root,
        // not of the icon, so this zero scale does not reach it.
        icon->transform()->SetLocalScale(Engine::Vector3::zero);
        panel->cakesIcons.emplace_back(icon->AddComponent<Engine::Image>());
        GameObject* effect = Child(root, fmt::format("KeyEffect{}", i + 1).c_str(), size, place);
        // Each pass adds one icon and one effect, so the same index in both lists means the same
        // key.
        panel->cakesEffects.emplace_back(effect->AddComponent<Engine::ParticleSystem>());
    }
    panel->cakeScaleUpCurve = data.cakeScaleUpCurve;
    panel->cakeScaleUpDuration = data.cakeScaleUpDuration;
    panel->cakeScaleDownCurve = data.cakeScaleDownCurve;
    panel->cakeScaleDownDuration = data.cakeScaleDownDuration;
    panel->cakesTimeOffset = data.cakesTimeOffset;
    panel->fadeInCurve = data.fadeInCurve;
    panel->fadeInDuration = data.fadeInDuration;
    panel->fadeOutCurve = data.fadeOutCurve;
    panel->fadeOutDuration = data.fadeOutDuration;
}

// The haptic kind of an outbox name; false for "none", empty or a name of no kind (logged).
bool HapticKind(const std::string& name, Kits::Haptics::HapticTypes& kind) {
    using Kits::Haptics::HapticTypes;
    // Having no haptic is a valid setting, so this path logs nothing. On every false return kind
    // is left as the caller had it.
    if (name.empty() || name == Kits::Haptics::KindName(HapticTypes::None)) return false;
    // The kinds are listed by hand: one missing here would have its name logged as unknown. The
    // match is exact, letter case included.
    for (HapticTypes candidate : {HapticTypes::Selection, HapticTypes::Success, HapticTypes::Warning,
                                  HapticTypes::Failure, HapticTypes::LightImpact, HapticTypes::MediumImpact,
                                  HapticTypes::HeavyImpact}) {
        if (Kits::Haptics::KindName(candidate) == name) {
            kind = candidate;
            return true;
        }
    }
    Engine::Debug::LogError(fmt::format("WidgetTemplates: '{}' names no haptic kind; the button pulses nothing", name));
    return false;
}

void BuildButton(GameObject& root) {
    const auto data = Read<ButtonTemplateData>(WidgetTemplates::kButton);
    Rect(root, data.size);
    root.AddComponent<Engine::Image>();
    root.AddComponent<CustomButton>();
    Child(root, "Label", data.size)->AddComponent<Engine::Text>();
    auto* scale = root.AddComponent<ButtonScaleBehaviour>();
    scale->pointerDownScaleData = data.pointerDownScaleData.Get();
    scale->pointerUpScaleData = data.pointerUpScaleData.Get();
    scale->scaleUpIdleData = data.scaleUpIdleData.Get();
    scale->scaleDownIdleData = data.scaleDownIdleData.Get();
    scale->enableIdleAnimation = data.enableIdleAnimation;
    scale->disableIfNotInteractable = data.disableIfNotInteractable;
    // ButtonHaptic is added only for a name that matches a kind, so a button set to none has no
    // such component at all.
    if (Kits::Haptics::HapticTypes kind{}; HapticKind(data.haptic, kind))
        root.AddComponent<ButtonHaptic>()->hapticType = kind;
}

}  // namespace

void WidgetTemplates::Register() {
    // BuildSpinner needs its settings as a second argument, so a lambda reads them first; the
    // other builders already have the expected signature. Settings are read when a builder runs,
    // not at registration.
    Engine::Templates::Register(kSpinner, [](GameObject& root) {
        BuildSpinner(root, Read<SpinnerTemplateData>(kSpinner));
    });
    Engine::Templates::Register(kClocksSpinner, BuildClocksSpinner);
    Engine::Templates::Register(kVideoButton, BuildVideoButton);
    Engine::Templates::Register(kWatchVideoBubble, BuildWatchVideoBubble);
    Engine::Templates::Register(kAdsButtonLoader, BuildAdsButtonLoader);
    Engine::Templates::Register(kKeysPanel, BuildKeysPanel);
    Engine::Templates::Register(kButton, BuildButton);
}

}  // namespace Code
