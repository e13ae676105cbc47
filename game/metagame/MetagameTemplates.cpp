/*
 * Builds the sweet-shop scene, its main screen, the interior objects and the interior upgrade box
 * in code, linking their parts through Ref fields. Register hands the scene, screen and box
 * builders to the engine's registries, while InteriorTemplate adds an interior's builder later,
 * when its path is first asked for. Placement comes from settings assets, loaded inside the
 * scene's builder or captured by an interior's. Small helpers make the child objects, models,
 * buttons and labels that the builders assemble. The screen's builder copies two widgets out of
 * other templates, so those must be in the registry by the time it runs.
 */
#include "game/metagame/MetagameTemplates.h"

#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/metagame/ConstructionPlaceholder.h"
#include "game/metagame/InteriorObjectAsset.h"
#include "game/metagame/InteriorUpgradeAnimation.h"
#include "game/metagame/InteriorUpgradeBox.h"
#include "game/metagame/MetagameController.h"
#include "game/metagame/MetagamePersBubble.h"
#include "game/metagame/MetagamePiggyBubble.h"
#include "game/metagame/MetagameRoomConstructor.h"
#include "game/metagame/MetagameRoomUI.h"
#include "game/metagame/PersCharacter.h"
#include "game/metagame/OptionsPanel.h"
#include "game/metagame/OptionsPanelTemplate.h"
#include "game/metagame/RateUsConfiguration.h"
#include "game/metagame/RateUsCoolDown.h"
#include "game/metagame/ScenePivot.h"
#include "game/metagame/StartGameplayButton.h"
#include "game/shell/AnimationBool.h"
#include "game/shell/ButtonScaleBehaviour.h"
#include "game/shell/CustomButton.h"
#include "game/shell/Localizator.h"
#include "game/shell/MessageBoxTemplates.h"
#include "game/shell/NewIconHelper.h"
#include "game/shell/WatchVideoBubble.h"
#include "game/shell/WidgetTemplates.h"

namespace Code {

namespace {

// Deduces T from the pointer, so the links below need not spell out the component type.
template <class T>
Engine::Ref<T> Ref(T* value) {
    return Engine::Ref<T>(value);
}

// The position is local to the parent, so moving the parent carries the child along.
Engine::GameObject* Child(Engine::GameObject& parent, const std::string& name, Engine::Vector3 position = {}) {
    Engine::GameObject* child = Engine::GameObject::Create(name, parent.transform());
    child->transform()->SetLocalPosition(position);
    return child;
}

// Does not return null: a failed load gives a default-built T, which lets callers dereference the
// result at once. For MetagameSceneData that means the camera at (0, 4, -8) and an empty slot
// list, hence a room with no placeholders.
template <class T>
std::shared_ptr<const T> LoadOrDefault(const char* path) {
    if (auto loaded = Engine::Resources::Load<T>(path)) return loaded;
    Engine::Debug::LogError(std::string("[MetagameTemplates] the settings asset '") + path +
                            "' is missing; its defaults are used");
    return std::make_shared<const T>();
}

// A look or box: a hidden cube of its own material.
Engine::GameObject* Model(Engine::GameObject& parent, const std::string& name, int materials = 1) {
    Engine::GameObject* model = Child(parent, name);
    model->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Primitives::GetMesh(Engine::PrimitiveType::Cube));
    std::vector<std::shared_ptr<Engine::Material>> shared;
    // Each pass makes a new material, so models do not share one and a colour set on one look
    // leaves the others alone.
    for (int i = 0; i < materials; ++i) shared.push_back(std::make_shared<Engine::Material>("Creamline/Character"));
    model->AddComponent<Engine::MeshRenderer>()->SetSharedMaterials(std::move(shared));
    // Models start inactive, so a new character shows none of its looks until one is switched on.
    model->SetActive(false);
    return model;
}

// The Animator sits on the "Rig" child, not beside PersCharacter. The looks are added later by the
// caller as siblings of the rig.
PersCharacter* Character(Engine::GameObject& parent, const std::string& name, Engine::Vector3 position) {
    Engine::GameObject* object = Child(parent, name, position);
    Child(*object, "Rig")->AddComponent<Engine::Animator>();
    return object->AddComponent<PersCharacter>();
}

// Everything hangs from one root that carries the controller, so the scene's parts are reached
// through the controller's fields. The root, "Interior" and "Pivots" are given no offset, so the
// positions in the data can be read as places in the scene.
void BuildScene(const MetagameSceneData& data) {
    Engine::GameObject* root = Engine::GameObject::Create("MetagameController");
    auto* controller = root->AddComponent<MetagameController>();

    Engine::GameObject* interior = Child(*root, "Interior");
    controller->roomConstructor = Ref(interior->AddComponent<MetagameRoomConstructor>());
    // One marker is made per slot, in the data's order; an empty list leaves the interior bare.
    // The subcategory goes into both the object's name and the component, and the component's copy
    // is the one code can read as data.
    for (const InteriorSlotData& slot : data.slots) {
        Engine::GameObject* marker = Child(*interior, "Placeholder " + slot.subcategory, slot.position);
        marker->transform()->SetLocalRotation(Engine::Quaternion::Euler(slot.rotation));
        marker->AddComponent<ConstructionPlaceholder>()->subcategory = slot.subcategory;
    }

    Engine::GameObject* cameraObject = Child(*root, "MetagameCamera", data.cameraPosition);
    cameraObject->transform()->SetLocalRotation(Engine::Quaternion::Euler(data.cameraRotation));
    controller->camera = Ref(cameraObject->AddComponent<Engine::Camera>());

    Engine::GameObject* pivots = Child(*root, "Pivots");
    // The controller holds just the parent of the pivots. Each pivot is told apart by its
    // PivotSubject, so a new pivot needs its own subject and not merely a new name.
    controller->pivots = Ref(pivots);
    Child(*pivots, "ClientBubblePivot", data.clientBubblePivot)->AddComponent<ScenePivot>()->PivotSubject =
        ScenePivot::Subject::MetaPersBubble;
    Child(*pivots, "PiggyBubblePivot", data.piggyBubblePivot)->AddComponent<ScenePivot>()->PivotSubject =
        ScenePivot::Subject::MetaPiggyBubble;

    // The client gets four hidden looks and no modelOnStart, so that field keeps PersCharacter's
    // own default, unlike the barman's below.
    PersCharacter* client = Character(*root, "Client", data.clientPosition);
    Engine::GameObject& clientObject = *client->gameObject();
    client->modelBoy = Ref(Model(clientObject, "Boy"));
    client->modelBoy2 = Ref(Model(clientObject, "Boy2"));
    client->modelGirl = Ref(Model(clientObject, "Girl"));
    client->modelGirl2 = Ref(Model(clientObject, "Girl2"));
    controller->Pers = Ref(client);

    PersCharacter* barman = Character(*root, "Barman", data.barmanPosition);
    Engine::GameObject& barmanObject = *barman->gameObject();
    barman->modelBarman = Ref(Model(barmanObject, "BarmanModel"));
    barman->modelOnStart = PersCharacter::Model::Barman;
    // The box object itself stays active and carries the Animator, while its four looks are hidden
    // children. Animating the box therefore moves whichever look is switched on.
    Engine::GameObject* box = Child(barmanObject, "DeliveryBox");
    box->AddComponent<Engine::Animator>();
    barman->modelBox = Ref(box);
    // The common box has two material slots where the other looks have one, so code that colours
    // it must handle both.
    barman->modelBoxCommon = Ref(Model(*box, "BoxCommon", 2));
    barman->modelBoxPlastic = Ref(Model(*box, "BoxPlastic"));
    barman->modelBoxMetall = Ref(Model(*box, "BoxMetall"));
    barman->modelBoxFastfood = Ref(Model(*box, "BoxFastfood"));
    controller->Barman = Ref(barman);

    // Plain places for the in-scene billboards.
    controller->_metagamePlacementVideo = Ref(Child(*root, "MetagameVideoBillboard", data.videoBillboardPosition));
    controller->_metagamePlacementBanner = Ref(Child(*root, "MetagameBannerBillboard", data.bannerBillboardPosition));
}

// Makes the text and records its key in the caller's list. The text gets no words here: the list
// must end up in a Localizator, as BuildScreen does, for the key to have an effect.
Engine::Text* Label(Engine::GameObject& parent, std::vector<Tarv::LocalizationLabel>& labels, const std::string& key) {
    auto* text = Child(parent, "Label")->AddComponent<Engine::Text>();
    labels.push_back(Tarv::LocalizationLabel{key, Ref(text), {}});
    return text;
}

// The Image goes on the same object before the Button, so the button has a graphic from the start.
// No click handler is attached here.
Engine::Button* PlainButton(Engine::GameObject& parent, const std::string& name) {
    Engine::GameObject* object = Child(parent, name);
    object->AddComponent<Engine::Image>();
    return object->AddComponent<Engine::Button>();
}

// Differs from PlainButton in carrying an Animator and a CustomButton, which the two start faces
// need.
CustomButton* StartButtonFace(Engine::GameObject& parent, const std::string& name) {
    Engine::GameObject* object = Child(parent, name);
    object->AddComponent<Engine::Image>();
    object->AddComponent<Engine::Animator>();
    return object->AddComponent<CustomButton>();
}

// Fills the screen's public links on the given root. Clicks are not bound here; the builder's job
// ends with the parts existing and being reachable from the screen.
void BuildScreen(Engine::GameObject& root) {
    auto* screen = root.AddComponent<MetagameRoomUI>();
    // Shares the root with the screen. The screen's own link to it is private, so it cannot be set
    // from here like the others.
    root.AddComponent<RateUsCoolDown>();

    // Both faces are children of one start object. The screen links to the StartGameplayButton
    // alone and reaches the ordinary and extra-level faces through it.
    Engine::GameObject* startObject = Child(root, "StartButton");
    auto* start = startObject->AddComponent<StartGameplayButton>();
    start->ButtonStartCommonLevel = Ref(StartButtonFace(*startObject, "ButtonStartCommonLevel"));
    start->ButtonStartExtraLevel = Ref(StartButtonFace(*startObject, "ButtonStartExtraLevel"));
    screen->startButton = Ref(start);
    // Collects the labels of the start, shop and upgrade buttons so that a single Localizator on
    // the root can serve them all.
    std::vector<Tarv::LocalizationLabel> labels;
    Label(*start->ButtonStartCommonLevel->gameObject(), labels, "label_play");
    Label(*start->ButtonStartExtraLevel->gameObject(), labels, "label_bonus_level");

    Engine::Button* shop = PlainButton(root, "ShopButton");
    screen->shopButton = Ref(shop);
    auto* newItems = Child(*shop->gameObject(), "NewItemsIcon")->AddComponent<NewIconHelper>();
    // The icon is limited to these four asset types; a new type that should light it has to be
    // added to this list.
    newItems->listeningTypes = {ContentAsset::AssetType::Valve, ContentAsset::AssetType::CreamSkin,
                                ContentAsset::AssetType::Confiture, ContentAsset::AssetType::Shape};
    screen->newShopItemsIconHelper = Ref(newItems);
    screen->CanPurchaseIcon = Ref(Child(*shop->gameObject(), "CanPurchaseIcon"));
    Label(*shop->gameObject(), labels, "label_shop");

    Engine::Button* upgrade = PlainButton(root, "UpgradeButton");
    upgrade->gameObject()->AddComponent<Engine::Animator>();
    // Sits on the same object as the Animator added just above. The screen keeps a link to this
    // component, not to the Animator, so the button's affordable look is switched through it.
    auto* affordable = upgrade->gameObject()->AddComponent<AnimationBool>();
    affordable->triggerName = "Active";
    screen->upgradeButton = Ref(upgrade);
    screen->upgradeButtonAnimationBool = Ref(affordable);
    screen->upgradePrice = Ref(Child(*upgrade->gameObject(), "Price")->AddComponent<Engine::Text>());
    Label(*upgrade->gameObject(), labels, "label_upgrade");
    // The list is moved away here, so every Label call for this screen must come before this line.
    // A label added afterwards would land in the emptied local list and not reach the Localizator.
    root.AddComponent<Tarv::Localizator>()->labels = std::move(labels);

    screen->settingsButton = Ref(PlainButton(root, "SettingsButton"));
    Engine::Button* piggy = PlainButton(root, "CoinsBoxButton");
    screen->coinsBoxButton = Ref(piggy);
    screen->coinsBoxButtonScaleBehaviour = Ref(piggy->gameObject()->AddComponent<ButtonScaleBehaviour>());
    screen->changeLanguageButton = Ref(PlainButton(root, "ChangeLanguageButton"));

    Engine::GameObject* persObject = Child(root, "MetagamePersBubble");
    auto* persBubble = persObject->AddComponent<MetagamePersBubble>();
    // The template is looked up when this builder runs. If it is absent or cannot be copied,
    // persBubbleAdButton stays empty and the rest of the screen is still built, so users of that
    // link must allow for none.
    if (auto source = Engine::Templates::Find(WidgetTemplates::kWatchVideoBubble))
        if (Engine::GameObject* widget = Engine::Object::Instantiate(*source, persObject->transform()))
            persBubble->persBubbleAdButton = Ref(widget->GetComponent<WatchVideoBubble>());
    screen->metagamePersBubble = Ref(persBubble);

    Engine::GameObject* piggyObject = Child(root, "MetagamePiggyBubble");
    auto* piggyBubble = piggyObject->AddComponent<MetagamePiggyBubble>();
    // The button lives under a separate content object, so switching contentRoot off hides it
    // while the bubble component's own object stays active.
    Engine::GameObject* content = Child(*piggyObject, "Content");
    piggyBubble->contentRoot = Ref(content);
    piggyBubble->button = Ref(PlainButton(*content, "Button"));
    screen->metagamePiggyBubble = Ref(piggyBubble);

    // The options panel hides itself when made.
    Engine::GameObject* options = Child(root, "OptionsPanelPlace");
    // An absent template is logged and leaves optionsPanel empty, with the place object still
    // there. A failed copy also leaves the link empty.
    if (auto source = Engine::Templates::Find(OptionsPanelTemplate::kPath)) {
        if (Engine::GameObject* panel = Engine::Object::Instantiate(*source, options->transform()))
            screen->optionsPanel = Ref(panel->GetComponent<OptionsPanel>());
    } else {
        Engine::Debug::LogError(std::string("[MetagameTemplates] no options panel template at '") +
                                OptionsPanelTemplate::kPath + "'");
    }
    screen->SetRateUsConfiguration(LoadOrDefault<RateUsConfiguration>(RateUsConfiguration::kPath));

    // These two are linked as whole objects, not as Button components, so switching one off
    // removes its image and its button together.
    screen->_mediationDebuggerButton = Ref(PlainButton(root, "MediationDebuggerButton")->gameObject());
    screen->_addBucksButton = Ref(PlainButton(root, "AddBucksButton")->gameObject());
    auto* uiCamera = Child(root, "UICamera")->AddComponent<Engine::Camera>();
    uiCamera->SetOrthographic(true);
    // The camera is set up but left disabled, so it draws nothing until something enables it.
    uiCamera->SetEnabled(false);
    screen->UICamera = Ref(uiCamera);
}

// The mesh size scales the "Body" child alone. The effect is a sibling under the root, so a body
// of size (2, 1, 1) does not stretch it, and the upgrade animation on the body leaves it alone
// too.
void BuildInteriorObject(Engine::GameObject& root, const InteriorObjectData& data) {
    auto* asset = root.AddComponent<InteriorObjectAsset>();
    Engine::GameObject* body = Child(root, "Body");
    body->transform()->SetLocalScale(data.meshSize);
    body->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Primitives::GetMesh(Engine::PrimitiveType::Cube));
    body->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<Engine::Material>("Creamline/Interior"));
    auto* animation = body->AddComponent<InteriorUpgradeAnimation>();
    animation->pivot = data.pivot;
    animation->CreatingScaleCurve = data.CreatingScaleCurve;
    animation->DestroyScaleCurve = data.DestroyScaleCurve;
    // With hasFX false no effect object is made and FX stays empty, so code that plays it must
    // check first.
    if (data.hasFX) asset->FX = Ref(Child(root, "UpgradeFX")->AddComponent<Engine::ParticleSystem>());
}

void BuildInteriorUpgradeBox(Engine::GameObject& root) {
    auto* box = root.AddComponent<InteriorUpgradeBox>();
    // All three curves ease from value 0 at time 0 to value 1 at time 1, passing 0.5 halfway. The
    // scale-down curve rises as well, so it does not itself fall from 1 to 0.
    box->scaleUpCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    box->scaleDownCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    box->rotationCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    box->background = Ref(Child(root, "Background")->AddComponent<Engine::Image>());
    box->raysRoot = Ref(Child(root, "Rays")->transform());
    box->objectRoot = Ref(Child(root, "ObjectRoot")->transform());
    box->fullscreenButton = Ref(PlainButton(root, "FullscreenButton"));
    box->puffEffect = Ref(Child(root, "Puff")->AddComponent<Engine::ParticleSystem>());
    Engine::GameObject* tap = Child(root, "TapToContinue");
    box->tapToContinue = Ref(tap->AddComponent<Engine::Text>());
    // The label refers to the same text as tapToContinue, so the localized words appear on the
    // object the box controls.
    tap->AddComponent<Tarv::Localizator>()->labels = {Tarv::LocalizationLabel{"label_tap_to_continue", box->tapToContinue, {}}};
}

}  // namespace

void MetagameTemplates::Register() {
    // The settings are loaded inside the builder, so a missing asset is logged when the scene is
    // built, not at registration, and each build asks Resources afresh.
    Engine::SceneManager::RegisterScene(kScene, [](Engine::Scene) { BuildScene(*LoadOrDefault<MetagameSceneData>(kSceneData)); });
    Engine::Templates::Register(kScreen, BuildScreen);
    MessageBoxTemplates::Register<InteriorUpgradeBox>(kInteriorUpgradeBox, BuildInteriorUpgradeBox);
}

// The registry is asked first, so the asset is loaded and the builder registered once per path;
// later calls for that path get the existing template. Without an asset the result is null, with
// no default object in its place, so callers must check it.
std::shared_ptr<const Engine::Template> MetagameTemplates::InteriorTemplate(const std::string& path) {
    if (auto found = Engine::Templates::Find(path)) return found;
    auto data = Engine::Resources::Load<InteriorObjectData>(path);
    if (!data) return nullptr;
    // The lambda holds the shared data by value, which keeps it alive for builds that happen after
    // this call has returned.
    return Engine::Templates::Register(path, [data](Engine::GameObject& root) { BuildInteriorObject(root, *data); });
}

}  // namespace Code
