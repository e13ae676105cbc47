/*
 * Builds the object trees of the result boxes in code and ties each to its template path. Register
 * pairs a path with a builder; the builder puts the box component and a camera on the root,
 * creates named children and stores references to them in the box's fields. The level-complete and
 * level-failed builders also load a look record and copy its timings, curves and colours into the
 * box. Order matters where one part points at another: the bar and the counter exist before the
 * flights that aim at them.
 */
#include "game/metagame/MetagameBoxTemplates.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/metagame/CoinsFlightController.h"
#include "game/metagame/ContentReceiveBox.h"
#include "game/metagame/LevelCompleteBox.h"
#include "game/metagame/LevelFailedBox.h"
#include "game/metagame/LevelResultFailBox.h"
#include "game/metagame/PrizeBoxTemplates.h"
#include "game/metagame/ShapeProgressController.h"
#include "game/metagame/TemplateParts.h"
#include "game/metagame/WalletCounters.h"
#include "game/shell/ButtonScaleBehaviour.h"
#include "game/shell/Localizator.h"
#include "game/shell/MessageBoxTemplates.h"
#include "game/shell/VideoButton.h"

namespace Code {

namespace {

using TemplateParts::AddCamera;
using TemplateParts::Child;
using TemplateParts::LoadLook;
using TemplateParts::Labels;
using TemplateParts::Part;
using TemplateParts::Ref;

// Makes a flight controller under parent that sends copies of one item template to target. The
// star flight and the coin flight both come from here with the same look, so changing a flight
// time in the settings changes both.
CoinsFlightController* AddFlight(Engine::GameObject& parent, const std::string& name, const char* item,
                                 Engine::Transform* target, const LevelCompleteBoxLook& look) {
    auto* flight = Part<CoinsFlightController>(parent, name);
    // The item is named by path and not built here, so the path has to be one that Register gives
    // to the engine's templates.
    flight->coinPrefab = Engine::AssetRef<Engine::Template>(item);
    flight->targetRoot = Ref(target);
    flight->flightOutTime = look.flightOutTime;
    flight->flightTime = look.flightTime;
    flight->scaleTime = look.flightScaleTime;
    flight->movementRandomSide = look.movementRandomSide;
    // Both curves run straight from 0 at time 0 to 1 at time 1; unlike the times above, they are
    // fixed here and not read from the look.
    flight->flightOutCure = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    flight->flightCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    return flight;
}

// Both stages are built into one tree. The lists starsConfigObjects and bucksConfigObjects each
// hold the object of one stage, while the shared parts, such as the header, the shape panel, the
// counter and the buttons, hang directly from the root.
void BuildLevelComplete(Engine::GameObject& root) {
    // The template path is also the path of the settings, so changing the constant moves both.
    const LevelCompleteBoxLook look = LoadLook<LevelCompleteBoxLook>(MetagameBoxTemplates::kLevelComplete);
    auto* box = root.AddComponent<LevelCompleteBox>();
    AddCamera(root, *box);
    Labels labels(root);
    // The record's values reach the box only through these copies. A new tunable needs a field in
    // the look, its name in the settings record macro and a line here; without the line the box
    // keeps its own default.
    box->initialAnimationDelay = look.initialAnimationDelay;
    box->confettiDelay = look.confettiDelay;
    box->starsAppearanceDelay = look.starsAppearanceDelay;
    box->starsAnimationDuration = look.starsAnimationDuration;
    box->starsAnimationTimeOffset = look.starsAnimationTimeOffset;
    box->baseElementAnimationDuration = look.baseElementAnimationDuration;
    box->baseElementAnimationTimeOffset = look.baseElementAnimationTimeOffset;
    box->progressAnimationStarsTimeOffset = look.progressAnimationStarsTimeOffset;
    box->noThanksButtonDelay = look.noThanksButtonDelay;
    box->claimDelay = look.claimDelay;
    box->autoCloseDelay = look.autoCloseDelay;
    box->starsScaleCurve = look.starsScaleCurve;
    box->scaleAnimationCurve = look.scaleAnimationCurve;
    box->defaultHeaderColor = look.defaultHeaderColor;
    box->defaultBackColor = look.defaultBackColor;
    box->extraHeaderColor = look.extraHeaderColor;
    box->extraBackColor = look.extraBackColor;

    box->backgroundImage = Ref(Part<Engine::Image>(root, "Background"));
    Engine::GameObject* header = Child(root, "Header");
    // The header's transform and image belong to one object and the title is added under it, so
    // scaling headerLabelRoot carries both.
    box->headerLabelRoot = Ref(header->transform());
    box->headerImage = Ref(header->AddComponent<Engine::Image>());
    box->_texts.push_back(Ref(labels.Add(*header, "Title", "label_level_complete")));
    for (int i = 0; i < 3; ++i) {
        // The slots are named Star0 to Star2 and pushed in that order, so an index into stars
        // matches the number in the name.
        Engine::GameObject* slot = Child(root, "Star" + std::to_string(i));
        LevelCompleteBox::LevelCompleteStar star;
        star.back = Ref(slot->AddComponent<Engine::Image>());
        star.icon = Ref(Part<Engine::Image>(*slot, "Icon"));
        star.particle = Ref(Part<Engine::ParticleSystem>(*slot, "Particle"));
        box->stars.push_back(star);
    }
    for (int i = 0; i < 2; ++i) box->confettiParticles.push_back(Ref(Part<Engine::ParticleSystem>(root, "Confetti" + std::to_string(i))));
    box->transitionalConfetti = Ref(Part<Engine::ParticleSystem>(root, "TransitionalConfetti"));
    box->totalScoreTextValue = Ref(Part<Engine::Text>(root, "TotalScore"));

    // The stars stage: its panel holds the next-shape bar, which the stars fly to.
    Engine::GameObject* starsStage = Child(root, "StarsStage");
    box->starsConfigObjects.push_back(Ref(starsStage));
    // The panel is a child of the root and not of StarsStage, so switching the objects in
    // starsConfigObjects does not switch it; the box handles it through shapeProgressRoot.
    Engine::GameObject* panel = Child(root, "ShapeProgress");
    box->shapeProgressRoot = Ref(panel->transform());
    Engine::GameObject* barObject = Child(*panel, "Bar");
    auto* bar = barObject->AddComponent<ShapeProgressController>();
    bar->shapeImage = Ref(Part<Engine::Image>(*barObject, "Shape"));
    bar->progressImage = Ref(Part<Engine::Image>(*barObject, "Progress"));
    bar->shapeFadedImage = Ref(Part<Engine::Image>(*barObject, "ShapeFaded"));
    bar->maskImage = Ref(Part<Engine::Image>(*barObject, "Mask"));
    bar->text = Ref(Part<Engine::Text>(*barObject, "Text"));
    bar->receiveCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // These two values and the curve above are fixed here; the look record has no fields for the
    // bar.
    bar->receiveScale = 1.2f;
    bar->receiveDuration = 0.5f;
    // The target is the bar object itself, not the panel around it, so the stars land on the bar
    // even if it is moved inside the panel. The flight sits under the stars stage and goes on and
    // off with it.
    box->starsFlightController = Ref(AddFlight(*starsStage, "StarsFlight", MetagameBoxTemplates::kFlyingStar,
                                               barObject->transform(), look));

    // The coins stage, with the box's one coins counter.
    Engine::GameObject* coinsStage = Child(root, "CoinsStage");
    box->bucksConfigObjects.push_back(Ref(coinsStage));
    Engine::GameObject* reward = Child(*coinsStage, "Reward");
    box->rewardRoot = Ref(reward->transform());
    box->bucksIconRoot = Ref(Child(*reward, "CoinIcon")->transform());
    box->bucksRewardText = Ref(Part<Engine::Text>(*reward, "RewardText"));
    // Like the shape panel, the counter hangs from the root, so it does not depend on CoinsStage
    // being active.
    Engine::GameObject* counterObject = Child(root, "CoinsCounter");
    auto* counter = counterObject->AddComponent<BucksCounterController>();
    counter->text = Ref(Part<Engine::Text>(*counterObject, "Text"));
    counter->gainAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    counter->gainAnimationDuration = 0.4f;
    // The counter object is both parent and target of its flight, so the coins end at the counter
    // wherever it is placed.
    counter->flightController =
        Ref(AddFlight(*counterObject, "CoinsFlight", MetagameBoxTemplates::kFlyingCoin, counterObject->transform(), look));

    // The video button and its three faces.
    Engine::GameObject* videoObject = Child(root, "VideoButton");
    // Button, image, scale behaviour and VideoButton share this one object, while the three faces
    // are children of it. A face can therefore be swapped without touching the click handling.
    auto* videoButton = videoObject->AddComponent<Engine::Button>();
    box->videoButtonBack = Ref(videoObject->AddComponent<Engine::Image>());
    box->videoButtonScaleBehaviour = Ref(videoObject->AddComponent<ButtonScaleBehaviour>());
    Engine::GameObject* bucksFace = Child(*videoObject, "VideoBucksFace");
    box->videoButtonBucksConfig = Ref(bucksFace->transform());
    box->bucksVideoRewardText = Ref(Part<Engine::Text>(*bucksFace, "Value"));
    Engine::GameObject* freeFace = Child(*videoObject, "FreeBucksFace");
    box->freeButtonBucksConfig = Ref(freeFace->transform());
    box->bucksFreeRewardText = Ref(Part<Engine::Text>(*freeFace, "Value"));
    Engine::GameObject* starsFace = Child(*videoObject, "VideoStarsFace");
    box->videoButtonStarsConfig = Ref(starsFace->transform());
    box->videoButtonStarsIconRoot = Ref(Child(*starsFace, "StarsIcon")->transform());
    // Mind the two similar names: the local videoButton is the engine's Button, while
    // box->videoButton receives this VideoButton component, which reaches the engine button
    // through buttonSelf.
    auto* video = videoObject->AddComponent<VideoButton>();
    video->buttonSelf = Ref(videoButton);
    video->videoIcon = Ref(Part<Engine::Image>(*videoObject, "VideoIcon"));
    box->videoButton = Ref(video);
    // Three separate sprites, so the backs are non-null and differ from each other by pointer.
    box->freeVideoButtonBack = std::make_shared<Engine::Sprite>();
    box->defaultVideoButtonBack = std::make_shared<Engine::Sprite>();
    box->extraVideoButtonBack = std::make_shared<Engine::Sprite>();

    Engine::GameObject* noThanks = Child(root, "NoThanks");
    box->noThanksButton = Ref(noThanks->AddComponent<Engine::Button>());
    // The group sits on the same object as the button, above the label, so one alpha value covers
    // the button and its text together.
    box->noThanksCanvasGroup = Ref(noThanks->AddComponent<Engine::CanvasGroup>());
    box->noThanksImage = Ref(noThanks->AddComponent<Engine::Image>());
    // A plain Text with no label key, unlike the title, which goes through labels.
    box->noThanksLabel = Ref(Part<Engine::Text>(*noThanks, "Label"));
}

void BuildLevelFailed(Engine::GameObject& root) {
    const LevelFailedBoxLook look = LoadLook<LevelFailedBoxLook>(MetagameBoxTemplates::kLevelFailed);
    auto* box = root.AddComponent<LevelFailedBox>();
    AddCamera(root, *box);
    Labels labels(root);
    // The title and the continue label are kept in texts; the no-thanks label below is not, so
    // code that walks texts does not reach it.
    box->texts.push_back(Ref(labels.Add(root, "Title", "label_level_failed")));
    box->counterImage = Ref(Part<Engine::Image>(root, "Counter"));
    Engine::GameObject* resume = Child(root, "Continue");
    box->continueButton = Ref(resume->AddComponent<Engine::Button>());
    box->texts.push_back(Ref(labels.Add(*resume, "Label", "label_continue")));
    Engine::GameObject* noThanks = Child(root, "NoThanks");
    box->noThanksButton = Ref(noThanks->AddComponent<Engine::Button>());
    box->noThanksGroup = Ref(noThanks->AddComponent<Engine::CanvasGroup>());
    labels.Add(*noThanks, "Label", "label_no_thanks");
    // One sprite per countdown step: the default count of 5 gives indices 0 to 4. A count of zero
    // or less leaves the list empty.
    for (int i = 0; i < look.counterSpritesCount; ++i) box->counterSprites.push_back(std::make_shared<Engine::Sprite>());
    box->counterBounceCurve = look.counterBounceCurve;
    box->counterBounceDuration = look.counterBounceDuration;
    box->noThanksDelay = look.noThanksDelay;
    box->noThanksFadeDuration = look.noThanksFadeDuration;
}

// This box has no look record: it needs just the score text and the OK button, and its two labels
// are not stored in the box.
void BuildLevelResultFail(Engine::GameObject& root) {
    auto* box = root.AddComponent<LevelResultFailBox>();
    AddCamera(root, *box);
    Labels labels(root);
    labels.Add(root, "Title", "label_level_failed");
    box->totalScoreTextValue = Ref(Part<Engine::Text>(root, "TotalScore"));
    Engine::GameObject* ok = Child(root, "Ok");
    box->okButton = Ref(ok->AddComponent<Engine::Button>());
    labels.Add(*ok, "Label", "label_ok");
}

void BuildContentReceive(Engine::GameObject& root) {
    auto* box = root.AddComponent<ContentReceiveBox>();
    // Set here on the template, so a box made from it starts out as a popup; the other three
    // builders leave the flag at its default.
    box->IsPopup = true;
    AddCamera(root, *box);
    Labels labels(root);
    labels.Add(root, "Title", "label_new_item");
    box->_icon = Ref(Part<Engine::Image>(root, "Icon"));
    Engine::GameObject* get = Child(root, "Get");
    box->_get = Ref(get->AddComponent<Engine::Button>());
    labels.Add(*get, "Label", "label_get");
}

}  // namespace

// The type argument has to be the component that the paired builder adds to the root. A new box
// needs a path constant, a builder and a line here.
void MetagameBoxTemplates::Register() {
    MessageBoxTemplates::Register<LevelCompleteBox>(kLevelComplete, BuildLevelComplete);
    MessageBoxTemplates::Register<LevelFailedBox>(kLevelFailed, BuildLevelFailed);
    MessageBoxTemplates::Register<LevelResultFailBox>(kLevelResultFail, BuildLevelResultFail);
    MessageBoxTemplates::Register<ContentReceiveBox>(kContentReceive, BuildContentReceive);
    // The flying items are a bare image on the root. They are registered under the same constants
    // that AddFlight receives, which is how a flight finds its item.
    Engine::Templates::Register(kFlyingCoin, [](Engine::GameObject& root) { root.AddComponent<Engine::Image>(); });
    Engine::Templates::Register(kFlyingStar, [](Engine::GameObject& root) { root.AddComponent<Engine::Image>(); });
    // The prize boxes have their own registration, called from here so that one call covers both
    // groups.
    PrizeBoxTemplates::Register();
}

}  // namespace Code
