/*
 * Builds the object trees of five prize boxes in code and registers one builder for each box type.
 * A builder receives the root object, loads the look record by the same path it is registered
 * under, adds the box component with its camera, and copies the look's values into the box. It
 * then creates the named children and stores references to them in the box's fields, so the box
 * starts with its parts wired. The animator controllers speak to the boxes through trigger and
 * event names, so a name changed here must be changed in the class that sets or receives it too.
 */
#include "game/metagame/PrizeBoxTemplates.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "game/metagame/ChestItem.h"
#include "game/metagame/ChestsBox.h"
#include "game/metagame/CoinsPiggyBox.h"
#include "game/metagame/CoinsPiggyRewardBox.h"
#include "game/metagame/LotteryBox.h"
#include "game/metagame/LotteryCard.h"
#include "game/metagame/Safe.h"
#include "game/metagame/SingleChestBox.h"
#include "game/shell/AnimationEventsListener.h"
#include "game/shell/CakesPanel.h"
#include "game/metagame/TemplateParts.h"
#include "game/metagame/WalletCounters.h"
#include "game/shell/MessageBoxTemplates.h"
#include "game/shell/VideoButton.h"

namespace Code {

namespace {

using namespace TemplateParts;
using Mode = Engine::AnimatorConditionMode;
using Type = Engine::AnimatorControllerParameterType;

// Deal, hide and shuffle in turn, a flip per card position from any state, and the close; each
// raising the box's events.
std::shared_ptr<Engine::AnimatorController> LotteryController(const LotteryBoxLook& look) {
    // The main line runs Waiting, Deal, Dealt, Hide, Hidden, Shuffle, Rest. The one-second looping
    // states are resting places that hold until the next trigger, while the timed states leave by
    // themselves at the end of their clip.
    auto controller = std::make_shared<Engine::AnimatorController>("LotteryBox");
    for (const char* trigger : {"Start", "Hide", "Shuffle", "Close"}) controller->AddParameter(trigger, Type::Trigger);
    controller->AddParameter("Idle", Type::Bool);
    controller->AddState("Waiting", 1.0f, true);
    // An event at time 0 marks the start of the clip and one at the full length marks its end.
    // With the default dealLength of 0.8, Animator_BeforeShown comes at 0 s and Animator_Shown at
    // 0.8 s. The end event takes its time from the same look value as the state, so the two stay
    // together when the length is tuned.
    controller->AddState("Deal", look.dealLength)
        .AddEvent(0.0f, "Animator_BeforeShown")
        .AddEvent(look.dealLength, "Animator_Shown");
    controller->AddState("Dealt", 1.0f, true);
    // Hide has an end event only, unlike the other timed states of this controller.
    controller->AddState("Hide", look.hideLength).AddEvent(look.hideLength, "Animator_Hidden");
    controller->AddState("Hidden", 1.0f, true);
    controller->AddState("Shuffle", look.shuffleLength)
        .AddEvent(0.0f, "Animator_BeforeShuffled")
        .AddEvent(look.shuffleLength, "Animator_Shuffled");
    controller->AddState("Rest", 1.0f, true);
    controller->AddState("IdleLoop", 1.0f, true);
    controller->AddState("Close", look.closeLength)
        .AddEvent(0.0f, "Animator_BeforeClosed")
        .AddEvent(look.closeLength, "Animator_Closed");
    controller->AddState("Closed", 1.0f, true);
    controller->SetDefaultState("Waiting");
    controller->AddTransition("Waiting", "Deal").When(Mode::If, "Start");
    controller->AddTransition("Deal", "Dealt").AfterExitTime(1.0f);
    // Hide is reachable from Dealt alone and Shuffle from Hidden alone, so the triggers must come
    // in that order for the sequence to advance.
    controller->AddTransition("Dealt", "Hide").When(Mode::If, "Hide");
    controller->AddTransition("Hide", "Hidden").AfterExitTime(1.0f);
    controller->AddTransition("Hidden", "Shuffle").When(Mode::If, "Shuffle");
    controller->AddTransition("Shuffle", "Rest").AfterExitTime(1.0f);
    // Idle is a bool and not a trigger, so the loop lasts as long as the value is true and falls
    // back to Rest once it is false.
    controller->AddTransition("Rest", "IdleLoop").When(Mode::If, "Idle");
    controller->AddTransition("IdleLoop", "Rest").When(Mode::IfNot, "Idle");
    // Numbers start at 1 to match the card objects' names: the first card is "Card1", with the
    // trigger "Card1Rotate" and the state "Card1Flip".
    for (int i = 1; i <= LotteryBox::kMaxCards; ++i) {
        const std::string trigger = "Card" + std::to_string(i) + "Rotate";
        const std::string flip = "Card" + std::to_string(i) + "Flip";
        controller->AddParameter(trigger, Type::Trigger);
        controller->AddState(flip, look.flipLength)
            .AddEvent(0.0f, "Animator_BeforeFlip")
            .AddEvent(look.flipLength, "Animator_CardRotated");
        // A flip may start from any state, but it ends in Rest and not where it came from. A flip
        // taken in Dealt therefore leaves the hide and shuffle part behind, as no transition leads
        // from Rest back to it.
        auto& in = controller->AddAnyStateTransition(flip).When(Mode::If, trigger);
        // Without this, setting the trigger again during the flip would restart the clip and raise
        // Animator_BeforeFlip a second time.
        in.canTransitionToSelf = false;
        controller->AddTransition(flip, "Rest").AfterExitTime(1.0f);
    }
    // Closing is possible from any state, even halfway through a deal or a flip. As with the
    // flips, the state cannot re-enter itself, so a repeated trigger does not restart the closing
    // clip.
    controller->AddAnyStateTransition("Close").When(Mode::If, "Close").canTransitionToSelf = false;
    controller->AddTransition("Close", "Closed").AfterExitTime(1.0f);
    return controller;
}

// Shared by the lottery, chests and piggy builders, each of which calls it once. The straight
// curve from (0, 0) to (1, 1) makes the gain run at an even pace over 0.4 seconds.
void AddCoinsCounter(Engine::GameObject& root) {
    Engine::GameObject* counterObject = Child(root, "CoinsCounter");
    auto* counter = counterObject->AddComponent<BucksCounterController>();
    counter->text = Ref(Part<Engine::Text>(*counterObject, "Text"));
    counter->gainAnimationCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    counter->gainAnimationDuration = 0.4f;
}

// Returns the component and not the object, because callers store it as a reference; those that
// need the object for further components reach it through gameObject().
Engine::Button* AddButton(Engine::GameObject& parent, const std::string& name, Labels& labels, const std::string& key) {
    Engine::GameObject* object = Child(parent, name);
    auto* button = object->AddComponent<Engine::Button>();
    object->AddComponent<Engine::Image>();
    labels.Add(*object, "Label", key);
    return button;
}

// The label gets a fixed translation key here and is not handed back, so this suits boxes that do
// not change the button's text themselves.
VideoButton* AddVideoButton(Engine::GameObject& parent, Labels& labels, const std::string& key) {
    Engine::GameObject* videoObject = Child(parent, "VideoButton");
    auto* video = videoObject->AddComponent<VideoButton>();
    video->buttonSelf = Ref(videoObject->AddComponent<Engine::Button>());
    video->videoIcon = Ref(Part<Engine::Image>(*videoObject, "VideoIcon"));
    labels.Add(*videoObject, "Label", key);
    return video;
}

// A chest body whose animator appears when activated (raising the chest's appear event), idles,
// and opens on "Open".
Safe* AddSafe(Engine::GameObject& parent, float appearLength) {
    // The animator and the Safe component share this one object, and callers add whatever must
    // hear the clip's event to it as well.
    Engine::GameObject* body = Child(parent, "Safe");
    auto controller = std::make_shared<Engine::AnimatorController>("Safe");
    controller->AddParameter("Open", Type::Trigger);
    // The event sits at the very end of the clip, so with an appearLength of 0.3 it is raised 0.3
    // seconds after the body starts to appear.
    controller->AddState("Appear", appearLength).AddEvent(appearLength, "AnimationEvent");
    controller->AddState("Idle", 1.0f, true);
    controller->AddState("Open", 1.0f);
    controller->AddState("Opened", 1.0f, true);
    // Appear is the default state, so the body plays its entrance without any trigger.
    controller->SetDefaultState("Appear");
    controller->AddTransition("Appear", "Idle").AfterExitTime(1.0f);
    controller->AddTransition("Idle", "Open").When(Mode::If, "Open");
    // Lets a chest be opened before it has finished appearing. Opening that early cuts the Appear
    // clip short, so code that waits for the event at its end must not count on it in that case.
    controller->AddTransition("Appear", "Open").When(Mode::If, "Open");
    // Opened has no way out: within this controller a chest opens once and then stays open.
    controller->AddTransition("Open", "Opened").AfterExitTime(1.0f);
    auto* animator = body->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    auto* safe = body->AddComponent<Safe>();
    safe->chestAnimator = Ref(animator);
    return safe;
}

// Each call makes a new material, so recolouring one card's material leaves the other cards as
// they are, even though it is set as a shared material.
std::shared_ptr<Engine::Material> Tinted(const Engine::Color& color) {
    auto material = std::make_shared<Engine::Material>("Standard");
    material->SetColor("_MainColor", color);
    return material;
}

void BuildLottery(Engine::GameObject& root) {
    const LotteryBoxLook look = LoadLook<LotteryBoxLook>(PrizeBoxTemplates::kLottery);
    auto* box = root.AddComponent<LotteryBox>();
    AddCamera(root, *box);
    // Uses ownCamera, so it must come after AddCamera. The cards lie at z = 0, and the camera is
    // set 10 units in front of them.
    box->ownCamera->transform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
    Labels labels(root);
    box->noThanksDelay = look.noThanksDelay;
    box->delayBeforeHide = look.delayBeforeHide;
    box->activeColor = look.activeColor;
    box->inactiveColor = look.inactiveColor;
    labels.Add(root, "Title", "label_lottery");

    // The cards are 3D primitives under a common parent and not UI images, which is why their
    // looks are set through mesh renderers and materials.
    Engine::GameObject* table = Child(root, "Cards");
    for (int i = 0; i < LotteryBox::kMaxCards; ++i) {
        Engine::GameObject* object = Engine::Primitives::CreatePrimitive(Engine::PrimitiveType::Cube);
        object->SetName("Card" + std::to_string(i + 1));
        object->transform()->SetParent(table->transform(), false);
        // The row has a step of 1.5 and starts at -3, so five cards stand at -3, -1.5, 0, 1.5 and
        // 3, centred on the parent. The start value is fixed: another kMaxCards would need another
        // start to keep the row centred.
        object->transform()->SetLocalPosition(Engine::Vector3(-3.0f + 1.5f * static_cast<float>(i), 0.0f, 0.0f));
        // The width of 1.2 is kept below the step of 1.5, and the small depth turns the cube into
        // a flat card.
        object->transform()->SetLocalScale(Engine::Vector3(1.2f, 1.6f, 0.05f));
        auto* card = object->AddComponent<Card>();
        // The cube itself serves as the card's back, while the quad added below shows the item.
        card->BackRenderer = Ref(object->GetComponent<Engine::MeshRenderer>());
        card->BackRenderer->SetSharedMaterial(Tinted(look.activeColor));
        Engine::GameObject* face = Engine::Primitives::CreatePrimitive(Engine::PrimitiveType::Quad);
        face->SetName("Item");
        // Passing false keeps the quad's local values, so it takes on the card's position and
        // scale and turns with it when the card flips.
        face->transform()->SetParent(object->transform(), false);
        card->ItemRenderer = Ref(face->GetComponent<Engine::MeshRenderer>());
        // White leaves the item's own colours unchanged when the tint is multiplied in.
        card->ItemRenderer->SetSharedMaterial(Tinted(Engine::Color::white));
        card->CoinsIcon = Ref(Child(*object, "CoinsIcon"));
        card->CoinsIcon->AddComponent<Engine::Image>();
        card->CoinsText = Ref(Part<Engine::Text>(*object, "CoinsText"));
        card->Confetti = Ref(Part<Engine::ParticleSystem>(*object, "Confetti"));
        // The open pose is a half turn about the vertical axis.
        card->OpenRotation = Engine::Vector3(0.0f, 180.0f, 0.0f);
        // The order of this list is the left-to-right order on the table, so index 0 is "Card1".
        // Code that turns an index into a trigger name must add 1.
        box->cards.push_back(Ref(card));
    }

    Engine::GameObject* best = Child(root, "BestPrize");
    box->bestPrizeUi = Ref(best);
    labels.Add(*best, "Label", "label_best_prize");
    box->bestPrizeImage = Ref(Part<Engine::Image>(*best, "Icon"));

    box->videoButton = Ref(AddVideoButton(root, labels, "label_open_card"));

    Engine::GameObject* next = Child(root, "Continue");
    box->continueButton = Ref(next->AddComponent<Engine::Button>());
    box->continueImage = Ref(next->AddComponent<Engine::Image>());
    // No translation key is attached to this label, unlike the video button's, so its text has to
    // be set at run time.
    box->continueLabel = Ref(Part<Engine::Text>(*next, "Label"));

    // The coins a card pays go to the box's one coins counter.
    AddCoinsCounter(root);

    auto* animator = root.AddComponent<Engine::Animator>();
    // The animator sits on the root, next to the LotteryBox whose events the clips name.
    animator->SetRuntimeAnimatorController(LotteryController(look));
    box->animator = Ref(animator);
}

void BuildChests(Engine::GameObject& root) {
    const ChestsBoxLook look = LoadLook<ChestsBoxLook>(PrizeBoxTemplates::kChests);
    auto* box = root.AddComponent<ChestsBox>();
    AddCamera(root, *box);
    Labels labels(root);
    box->_chestsAppearanceOffset = look.chestsAppearanceOffset;
    box->_noThanksDelay = look.noThanksDelay;
    box->_noThanksFadeDuration = look.noThanksFadeDuration;
    box->_coinsHapticInterval = look.coinsHapticInterval;
    box->_coinsHapticCount = look.coinsHapticCount;
    labels.Add(root, "Title", "label_open_chests");

    Engine::GameObject* grid = Child(root, "Chests");
    // Each chest is a button with its own Safe body, prize parts and confetti, so the chests can
    // appear and open independently of one another.
    for (int i = 0; i < ChestsBox::kChestCount; ++i) {
        Engine::GameObject* object = Child(*grid, "Chest" + std::to_string(i + 1));
        auto* chest = object->AddComponent<ChestItem>();
        chest->Button = Ref(object->AddComponent<Engine::Button>());
        Safe* safe = AddSafe(*object, look.chestAppearLength);
        chest->_safe = Ref(safe);
        // The listener goes on the Safe's object and not on the chest's, because that is where the
        // animator raises the event at the end of Appear.
        chest->animationEventsListener = Ref(safe->gameObject()->AddComponent<AnimationEventsListener>());
        chest->_prizeIcon = Ref(Part<Engine::Image>(*object, "PrizeIcon"));
        // The prize icon and the coin amount start inactive, so a chest does not give away its
        // content before it is opened.
        chest->_prizeIcon->gameObject()->SetActive(false);
        chest->_coinsAmount = Ref(Part<Engine::Text>(*object, "CoinsAmount"));
        chest->_coinsAmount->gameObject()->SetActive(false);
        chest->coinsImage = Ref(Part<Engine::Image>(*object, "CoinsImage"));
        chest->confetti = Ref(Part<Engine::ParticleSystem>(*object, "Confetti"));
        box->_chests.push_back(Ref(chest));
    }

    Engine::GameObject* best = Child(root, "BestPrize");
    box->_bestPrizePanel = Ref(best);
    labels.Add(*best, "Label", "label_best_prize");
    box->_bestPrizeIcon = Ref(Part<Engine::Image>(*best, "Icon"));

    Engine::GameObject* keys = Child(root, "Keys");
    auto* panel = keys->AddComponent<CakesPanel>();
    panel->canvasGroup = Ref(keys->AddComponent<Engine::CanvasGroup>());
    // Three icons, "Key1" to "Key3", are stored in that order, so an icon's index is one less than
    // the number in its name.
    for (int i = 0; i < 3; ++i) panel->cakesIcons.push_back(Ref(Part<Engine::Image>(*keys, "Key" + std::to_string(i + 1))));
    box->_cakesPanel = Ref(panel);

    Engine::GameObject* ask = Child(root, "AskPanel");
    box->_askPanel = Ref(ask);
    labels.Add(*ask, "Text", "label_get_keys");
    box->_openForAd = Ref(AddVideoButton(*ask, labels, "label_three_keys"));
    // The button hangs under the root and not under AskPanel, so switching the panel off does not
    // take it away. It has a canvas group of its own, so it can be faded alone.
    Engine::Button* noThanks = AddButton(root, "NoThanks", labels, "label_no_thanks");
    box->_noThanks = Ref(noThanks);
    box->_noThanksGroup = Ref(noThanks->gameObject()->AddComponent<Engine::CanvasGroup>());

    Engine::GameObject* reward = Child(root, "RewardPanel");
    box->_rewardPanel = Ref(reward);
    labels.Add(*reward, "Title", "label_new_item");
    box->_rewardIcon = Ref(Part<Engine::Image>(*reward, "Icon"));
    box->_get = Ref(AddButton(*reward, "Get", labels, "label_get"));
    box->_particles = Ref(Child(*reward, "Particles"));
    box->_particles->AddComponent<Engine::ParticleSystem>();
    // The effect's object is inactive apart from its panel, so showing the panel does not start
    // the particles; they need a separate activation.
    box->_particles->SetActive(false);
    // The panel is switched off last, once its parts exist and are stored, and stays hidden until
    // a prize is revealed.
    reward->SetActive(false);

    // A coin chest is paid through the box's one coins counter.
    AddCoinsCounter(root);
}

// Unlike the lottery and the chests, this box gets no coins counter.
void BuildSingleChest(Engine::GameObject& root) {
    const SingleChestBoxLook look = LoadLook<SingleChestBoxLook>(PrizeBoxTemplates::kSingleChest);
    auto* box = root.AddComponent<SingleChestBox>();
    AddCamera(root, *box);
    Labels labels(root);
    box->_noThanksDelay = look.noThanksDelay;
    box->_noThanksFadeDuration = look.noThanksFadeDuration;
    box->_iconFirstJumpOffset = look.iconFirstJumpOffset;
    box->_iconSecondJumpOffset = look.iconSecondJumpOffset;
    box->_iconFirstJumpDuration = look.iconFirstJumpDuration;
    box->_iconSecondJumpDuration = look.iconSecondJumpDuration;
    box->_iconJumpDelay = look.iconJumpDelay;
    box->_iconScaleDuration = look.iconScaleDuration;
    box->_shineScaleDuration = look.shineScaleDuration;
    box->_shineScaleDelay = look.shineScaleDelay;
    labels.Add(root, "Title", "label_chest");

    Engine::GameObject* chest = Child(root, "Chest");
    box->_chest = Ref(chest);
    // The appear length is fixed here because SingleChestBoxLook has no field for it; 0.3 is also
    // the default that ChestsBoxLook uses.
    box->_safe = Ref(AddSafe(*chest, 0.3f));
    Engine::GameObject* shine = Child(*chest, "Shine");
    shine->AddComponent<Engine::Image>();
    auto* shineSpin = shine->AddComponent<Engine::Tween::TweenAnimation>();
    shineSpin->kind = Engine::Tween::TweenAnimation::Kind::LocalRotate;
    // A full turn in 4 seconds is 90 degrees per second. The end angle of 360 looks the same as
    // the start, so the endless repeat shows no jump.
    shineSpin->endValue = Engine::Vector3(0.0f, 0.0f, 360.0f);
    shineSpin->duration = 4.0f;
    shineSpin->loops = -1;
    // Neither the shine nor the icon's bounce plays by itself; the box holds both tweens and has
    // to start them.
    shineSpin->autoPlay = false;
    box->_shineAnimation = Ref(shineSpin);
    Engine::GameObject* icon = Child(*chest, "Icon");
    box->_icon = Ref(icon->AddComponent<Engine::Image>());
    auto* bounce = icon->AddComponent<Engine::Tween::TweenAnimation>();
    bounce->kind = Engine::Tween::TweenAnimation::Kind::Scale;
    bounce->endValue = Engine::Vector3(1.05f, 1.05f, 1.0f);
    bounce->duration = 0.6f;
    bounce->loops = -1;
    // Yoyo runs the scale back down instead of snapping to the start, so one full bounce to 1.05
    // and back takes 1.2 seconds.
    bounce->loopType = Engine::Tween::LoopType::Yoyo;
    bounce->autoPlay = false;
    box->_iconIdleAnimation = Ref(bounce);
    // These names count from 0, "Particles0" and "Particles1", unlike the cards, chests and keys,
    // which count from 1.
    for (int i = 0; i < 2; ++i) box->_particleSystems.push_back(Ref(Part<Engine::ParticleSystem>(*chest, "Particles" + std::to_string(i))));

    Engine::GameObject* bubble = Child(root, "BubblePlate");
    box->bubblePlate = Ref(bubble);
    bubble->AddComponent<Engine::Image>();
    box->bubbleIcon = Ref(Part<Engine::Image>(*bubble, "Icon"));

    Engine::GameObject* ask = Child(root, "AskPanel");
    box->_askPanel = Ref(ask);
    box->_openForAd = Ref(AddVideoButton(*ask, labels, "label_open"));
    // Carries the same text key as the video button beside it. Both are built active, so which of
    // them the player sees is decided outside this builder.
    box->_freeOpenButton = Ref(AddButton(*ask, "FreeOpen", labels, "label_open"));
    Engine::Button* noThanks = AddButton(root, "NoThanks", labels, "label_no_thanks");
    box->_noThanks = Ref(noThanks);
    box->_noThanksGroup = Ref(noThanks->gameObject()->AddComponent<Engine::CanvasGroup>());

    Engine::GameObject* reward = Child(root, "RewardPanel");
    box->_rewardPanel = Ref(reward);
    labels.Add(*reward, "Title", "label_new_item");
    box->_get = Ref(AddButton(*reward, "Get", labels, "label_get"));
    reward->SetActive(false);
}

void BuildCoinsPiggy(Engine::GameObject& root) {
    const CoinsPiggyBoxLook look = LoadLook<CoinsPiggyBoxLook>(PrizeBoxTemplates::kCoinsPiggy);
    auto* box = root.AddComponent<CoinsPiggyBox>();
    AddCamera(root, *box);
    Labels labels(root);
    box->progressBarMax = look.progressBarMax;
    box->closingDelay = look.closingDelay;
    box->progressDuration = look.progressDuration;
    box->bigConfettiDelay = look.bigConfettiDelay;
    box->afterBigConfettiDelay = look.afterBigConfettiDelay;
    box->idleBounceDuration = look.idleBounceDuration;
    box->idleIntensiveBounceDuration = look.idleIntensiveBounceDuration;
    box->idleBounceTarget = look.idleBounceTarget;
    box->piggyCoinsBounceDuration = look.piggyCoinsBounceDuration;
    box->piggyCoinsBounceTarget = look.piggyCoinsBounceTarget;
    labels.Add(root, "Title", "label_piggy_bank");

    Engine::GameObject* piggy = Child(root, "Piggy");
    piggy->AddComponent<Engine::Image>();
    // The box receives the transform and not the image, since the bounce values copied above act
    // on scale.
    box->piggyIcon = Ref(piggy->transform());
    box->weakShine = Ref(Child(root, "WeakShine"));
    box->strongShine = Ref(Child(root, "StrongShine"));
    box->progressBar = Ref(Part<Engine::Image>(root, "Progress"));
    // A fill fraction has an effect only on an image of the Filled type; with another type the bar
    // would be drawn whole at any progress.
    box->progressBar->type = Engine::ImageType::Filled;
    box->progressLabel = Ref(Part<Engine::Text>(root, "ProgressLabel"));
    box->coinsRoot = Ref(Child(root, "CoinsRoot")->transform());
    box->confetti = Ref(Part<Engine::ParticleSystem>(root, "Confetti"));
    box->chillConfetti = Ref(Child(root, "ChillConfetti"));
    box->chillConfetti->AddComponent<Engine::ParticleSystem>();
    for (int i = 0; i < 2; ++i) box->bigConfetti.push_back(Ref(Part<Engine::ParticleSystem>(root, "BigConfetti" + std::to_string(i))));

    Engine::GameObject* get = Child(root, "Get");
    box->getButton = Ref(get->AddComponent<Engine::Button>());
    box->getButtonLabel = Ref(Part<Engine::Text>(*get, "Label"));
    // Built by hand and not with AddVideoButton, because this box keeps the label itself and no
    // fixed key is bound to it.
    Engine::GameObject* videoObject = Child(root, "VideoButton");
    auto* video = videoObject->AddComponent<VideoButton>();
    video->buttonSelf = Ref(videoObject->AddComponent<Engine::Button>());
    video->videoIcon = Ref(Part<Engine::Image>(*videoObject, "VideoIcon"));
    box->videoButton = Ref(video);
    box->videoButtonLabel = Ref(Part<Engine::Text>(*videoObject, "Label"));
    box->closeButton = Ref(Part<Engine::Button>(root, "Close"));

    // The paid coins fly from coinsRoot to the box's one coins counter.
    AddCoinsCounter(root);
}

// This box has no translated labels and no coins counter: its coins fly to a plain target point
// inside the box.
void BuildCoinsPiggyReward(Engine::GameObject& root) {
    const CoinsPiggyRewardBoxLook look = LoadLook<CoinsPiggyRewardBoxLook>(PrizeBoxTemplates::kCoinsPiggyReward);
    auto* box = root.AddComponent<CoinsPiggyRewardBox>();
    AddCamera(root, *box);
    box->backgroundTargetAlpha = look.backgroundTargetAlpha;
    box->backgroundFadeInDuration = look.backgroundFadeInDuration;
    box->coinsAppearanceDelay = look.coinsAppearanceDelay;
    box->coinsAppearanceTimeOffset = look.coinsAppearanceTimeOffset;
    box->coinsScaleUpDuration = look.coinsScaleUpDuration;
    box->coinsFlightDuration = look.coinsFlightDuration;
    box->piggyScaleUpDuration = look.piggyScaleUpDuration;
    box->piggyScaleDownDuration = look.piggyScaleDownDuration;
    box->piggyBounceTargetScale = look.piggyBounceTargetScale;
    box->piggyBounceDuration = look.piggyBounceDuration;
    box->rewardLabelScaleUpDuration = look.rewardLabelScaleUpDuration;
    box->rewardLabelScaleDownDuration = look.rewardLabelScaleDownDuration;
    box->hideDelay = look.hideDelay;

    // Created ahead of the glow, the piggy and the coins, so that it lies behind them where
    // siblings are drawn in order.
    box->background = Ref(Part<Engine::Image>(root, "Background"));
    box->glow = Ref(Part<Engine::Image>(root, "Glow")->transform());
    Engine::GameObject* piggy = Child(root, "Piggy");
    piggy->AddComponent<Engine::Image>();
    box->piggyIcon = Ref(piggy->transform());
    box->coinsTarget = Ref(Child(root, "CoinsTarget")->transform());
    // The target is 250 units above the row of coins, which starts at y = -150.
    box->coinsTarget->SetLocalPosition(Engine::Vector3(0.0f, 100.0f, 0.0f));
    for (int i = 0; i < look.coinsCount; ++i) {
        Engine::Image* coin = Part<Engine::Image>(root, "Coin" + std::to_string(i));
        // The coins stand 50 apart from x = -100. With the default count of 5 the last is at 100
        // and the row is centred; with 7 it would reach 200 and lean to the right. A count of 0
        // leaves the box's coin list empty.
        coin->transform()->SetLocalPosition(Engine::Vector3(-100.0f + 50.0f * static_cast<float>(i), -150.0f, 0.0f));
        box->coins.push_back(Ref(coin->transform()));
    }
    // A plain text without a translation key, so its content has to be filled in at run time.
    box->rewardLabel = Ref(Part<Engine::Text>(root, "RewardLabel"));
    box->confettiEffect = Ref(Part<Engine::ParticleSystem>(root, "Confetti"));
    for (int i = 0; i < 2; ++i) box->bigConfetti.push_back(Ref(Part<Engine::ParticleSystem>(root, "BigConfetti" + std::to_string(i))));
}

}  // namespace

// Hands over the builder functions without running them, so no look is loaded and no object is
// made at this point. Each constant serves both as the registration path and as the path its
// builder loads the look from, so the two cannot drift apart.
void PrizeBoxTemplates::Register() {
    MessageBoxTemplates::Register<LotteryBox>(kLottery, BuildLottery);
    MessageBoxTemplates::Register<ChestsBox>(kChests, BuildChests);
    MessageBoxTemplates::Register<SingleChestBox>(kSingleChest, BuildSingleChest);
    MessageBoxTemplates::Register<CoinsPiggyBox>(kCoinsPiggy, BuildCoinsPiggy);
    MessageBoxTemplates::Register<CoinsPiggyRewardBox>(kCoinsPiggyReward, BuildCoinsPiggyReward);
}

}  // namespace Code
