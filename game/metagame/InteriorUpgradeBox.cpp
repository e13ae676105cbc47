/*
 * Builds the interior object to present, shows it with a timed tween sequence and closes again
 * after a tap or a delay. Init starts it all: it puts the object under objectRoot, then runs the
 * show, whose completion starts a second sequence that waits and calls CloseWithAnimation. The
 * fullscreen button leads to that same method, and the closing flag lets the first of the two win.
 * The show and the wait have the box as their target, so one Kill(this) clears either before the
 * hide sequence fades everything out, runs onClose and closes the box.
 */
#include "game/metagame/InteriorUpgradeBox.h"

#include <algorithm>
#include <utility>

#include "engine/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/metagame/InteriorObjectAsset.h"
#include "game/metagame/MetagameRoomConstructor.h"
#include "game/metagame/MetagameTemplates.h"
#include "game/metagame/RewardBoxSupport.h"
#include "game/shell/ContentItem.h"
#include "game/shell/ContentManager.h"

namespace Code {

namespace {

// Changes the alpha alone and keeps the colour; a null graphic is passed over, so callers can hand
// in optional references unchecked.
void SetAlpha(Engine::Graphic* graphic, float alpha) {
    if (graphic == nullptr) return;
    Engine::Color color = graphic->color();
    color.a = alpha;
    graphic->SetColor(color);
}

// A curve of no keys is no ease: the tween keeps its own.
Engine::Tween::Tween Eased(Engine::Tween::Tween tween, const Engine::AnimationCurve& curve) {
    if (curve.length() > 0) tween.SetEase(curve);
    return tween;
}

// A layer set on a parent does not reach its children, so the whole tree below is walked and set
// object by object.
void SetLayerRecursively(Engine::Transform* transform, int layer) {
    transform->gameObject()->SetLayer(layer);
    for (int i = 0; i < transform->childCount(); ++i) SetLayerRecursively(transform->GetChild(i), layer);
}

}  // namespace

// The shown object and the tweens belong to the live box.
InteriorUpgradeBox::InteriorUpgradeBox(const InteriorUpgradeBox& other)
    : UIMessageBox(other),
      background(other.background),
      objectRoot(other.objectRoot),
      raysRoot(other.raysRoot),
      fullscreenButton(other.fullscreenButton),
      puffEffect(other.puffEffect),
      tapToContinue(other.tapToContinue),
      raysAnimation(other.raysAnimation),
      tapToContinueFadeDuration(other.tapToContinueFadeDuration),
      tapToContinueShowDelay(other.tapToContinueShowDelay),
      autoCloseDelay(other.autoCloseDelay),
      fadeDuration(other.fadeDuration),
      scaleUpCurve(other.scaleUpCurve),
      scaleUpDuration(other.scaleUpDuration),
      scaleDownCurve(other.scaleDownCurve),
      scaleDownDuration(other.scaleDownDuration),
      rotationCurve(other.rotationCurve),
      rotationAngle(other.rotationAngle),
      oneRotationDuration(other.oneRotationDuration),
      raysScaleDuration(other.raysScaleDuration) {}

void InteriorUpgradeBox::OnCreate() {
    UIMessageBox::OnCreate();
    // The authored alpha is noted before the text is hidden below; read afterwards it would be 0
    // and the later fade-in would lead nowhere.
    if (tapToContinue) tapToContinueAlpha = tapToContinue->color().a;
    SetAlpha(background.Get(), 0.0f);
    SetAlpha(tapToContinue.Get(), 0.0f);
}

void InteriorUpgradeBox::OnStart() {
    UIMessageBox::OnStart();
    if (Engine::Button* button = fullscreenButton.Get()) {
        button->onClick.AddListener(
            System::Action<>::Bind<&InteriorUpgradeBox::CloseWithAnimation>(Engine::Ref<InteriorUpgradeBox>(this)));
        // Taps stay off until the background has faded in; the first callback of PlayShow turns
        // them on.
        button->SetInteractable(false);
    }
}

void InteriorUpgradeBox::OnDestroy() {
    if (Engine::Button* button = fullscreenButton.Get())
        button->onClick.RemoveListener(System::Action<>::Bind<&InteriorUpgradeBox::CloseWithAnimation>(this));
    if (interiorObject) Destroy(interiorObject.Get());
    Engine::Tween::Kill(this);
    UIMessageBox::OnDestroy();
}

void InteriorUpgradeBox::Init(int levelValue, System::Action<> onCloseValue) {
    level = levelValue;
    onClose = std::move(onCloseValue);
    // The object has to stand under objectRoot before the show begins, because the show scales and
    // turns that root and not the object.
    SetUpItem();
    PlayShow();
}

void InteriorUpgradeBox::SetUpItem() {
    std::vector<MetagameRoomConstructor::Element> entries = MetagameRoomConstructor::SortedInteriorElements();
    // Drops what lies above the grade, so the last entry left is the one shown. With orders 1, 2
    // and 4 and level 3, the entries 1 and 2 stay and 2 is taken; this relies on the list coming
    // in ascending order.
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [this](const auto& element) { return element.Info.Order > level; }),
                  entries.end());
    const ContentManager* content = RewardBoxSupport::TheContent();
    // With no entry, content or root the box still plays its show, just without an object.
    if (entries.empty() || content == nullptr || !objectRoot) return;
    std::shared_ptr<ContentItem> item = content->LoadItem(entries.back());
    std::shared_ptr<const Engine::Template> source = item ? MetagameTemplates::InteriorTemplate(item->Asset.Path()) : nullptr;
    if (source == nullptr) {
        Engine::Debug::LogError("[InteriorUpgradeBox] the item '" + entries.back().Info.Name + "' has no template to show");
        return;
    }
    Engine::GameObject* made = Engine::Object::Instantiate(*source, objectRoot.Get());
    if (made == nullptr) return;
    if (auto* asset = made->GetComponent<InteriorObjectAsset>(); asset != nullptr && asset->PreviewModel) {
        // The preview is made before the first object is destroyed, since the asset that names it
        // is a component of that object.
        Engine::GameObject* preview = Engine::Object::Instantiate(*asset->PreviewModel, objectRoot.Get());
        Engine::Object::DestroyImmediate(made);
        made = preview;
        if (made == nullptr) return;
    }
    interiorObject = Engine::Ref<Engine::GameObject>(made);
    SetLayerRecursively(made->transform(), Engine::LayerMask::NameToLayer(kLayer));
    auto* filter = made->GetComponentInChildren<Engine::MeshFilter>(true);
    // Without a mesh there is nothing to measure, so the object keeps the size and place it was
    // made with.
    if (filter == nullptr || !filter->sharedMesh()) return;
    const Engine::Bounds bounds = filter->sharedMesh()->bounds();
    const Engine::Vector3 size = bounds.size();
    const float largest = std::max({size.x, size.y, size.z});
    if (largest <= 0.0f) return;
    // The longest side becomes 1 and the others keep their proportion: a mesh of 2 x 4 x 1 gets
    // the scale 0.25 and fills 0.5 x 1 x 0.25.
    const float scale = 1.0f / largest;
    made->transform()->SetLocalScale({scale, scale, scale});
    // Moves the centre of the mesh onto the root, so it turns about its middle. The centre is in
    // unscaled mesh units, hence the factor: a centre at height 2 with scale 0.25 gives the offset
    // -0.5.
    made->transform()->SetLocalPosition(bounds.center * -scale);
}

void InteriorUpgradeBox::PlayShow() {
    SetAlpha(background.Get(), 0.0f);
    if (objectRoot) objectRoot->SetLocalScale(Engine::Vector3::zero);
    if (raysRoot) raysRoot->SetLocalScale(Engine::Vector3::zero);
    // The callbacks hold a handle and not the raw pointer, and look it up again when they run, as
    // the box may be gone by then.
    const Engine::Ref<InteriorUpgradeBox> self(this);
    Engine::Tween::Sequence show = Engine::Tween::NewSequence();
    show.SetTarget(this).SetLink(this);
    if (background) show.Append(Engine::Tween::DOFade(background.Get(), 1.0f, fadeDuration));
    show.AppendCallback([self] {
        if (InteriorUpgradeBox* box = self.Get(); box != nullptr && box->fullscreenButton)
            box->fullscreenButton->SetInteractable(true);
    });
    if (objectRoot) show.Append(Eased(Engine::Tween::DOScale(objectRoot.Get(), 1.0f, scaleUpDuration), scaleUpCurve));
    if (raysRoot) show.Append(Engine::Tween::DOScale(raysRoot.Get(), 1.0f, raysScaleDuration));
    show.AppendCallback([self] {
        if (InteriorUpgradeBox* box = self.Get(); box != nullptr && box->raysAnimation) box->raysAnimation->DOPlay();
    });
    // Insert takes times from the start of the sequence, so the end of the appended steps is
    // summed by hand: by default 0.2 + 0.2 + 0.2 = 0.6 s. Another appended step would have to be
    // added here too.
    float shownAt = fadeDuration + scaleUpDuration + raysScaleDuration;
    if (objectRoot) {
        const float leg = oneRotationDuration * 0.5f;
        show.Insert(shownAt, Eased(Engine::Tween::DOLocalRotate(objectRoot.Get(), {0.0f, rotationAngle, 0.0f}, leg),
                                   rotationCurve)
                                 .SetLoops(2, Engine::Tween::LoopType::Yoyo));
        // The first turn is two legs of 0.375 s, out to 20 degrees and back, and ends at 1.35 s by
        // default. The opposite turn starts there and is back at rest at 2.1 s.
        show.Insert(shownAt + oneRotationDuration,
                    Eased(Engine::Tween::DOLocalRotate(objectRoot.Get(), {0.0f, -rotationAngle, 0.0f}, leg), rotationCurve)
                        .SetLoops(2, Engine::Tween::LoopType::Yoyo));
    }
    if (tapToContinue)
        show.Insert(shownAt + tapToContinueShowDelay,
                    Engine::Tween::DOFade(tapToContinue.Get(), tapToContinueAlpha, fadeDuration));
    // The wait starts when the last turn or fade has ended, so by default the box closes itself
    // about 5.1 s after the show began.
    show.OnComplete([self] {
        InteriorUpgradeBox* box = self.Get();
        if (box == nullptr || box->closing) return;
        Engine::Tween::Sequence wait = Engine::Tween::NewSequence();
        wait.SetTarget(box).SetLink(box);
        wait.AppendInterval(box->autoCloseDelay);
        wait.AppendCallback([self] {
            if (InteriorUpgradeBox* waiting = self.Get()) waiting->CloseWithAnimation();
        });
    });
}

void InteriorUpgradeBox::CloseWithAnimation() {
    // A tap and the automatic close can both arrive; the second returns here, so onClose is not
    // reached by two hide sequences.
    if (closing) return;
    closing = true;
    if (fullscreenButton) fullscreenButton->SetInteractable(false);
    // Ends the show or the wait first, otherwise its tweens would pull the same scales and alphas
    // against the hide. It must come before the hide sequence is made, which has the same target.
    Engine::Tween::Kill(this);
    if (raysAnimation) raysAnimation->DOPause();
    if (Engine::ParticleSystem* puff = puffEffect.Get()) {
        puff->Clear();
        puff->Play();
    }
    const Engine::Ref<InteriorUpgradeBox> self(this);
    Engine::Tween::Sequence hide = Engine::Tween::NewSequence();
    hide.SetTarget(this).SetLink(this);
    if (tapToContinue) hide.Insert(0.0f, Engine::Tween::DOFade(tapToContinue.Get(), 0.0f, fadeDuration));
    if (raysRoot) hide.Insert(0.0f, Engine::Tween::DOScale(raysRoot.Get(), 0.0f, raysScaleDuration));
    if (objectRoot)
        hide.Insert(0.0f, Eased(Engine::Tween::DOScale(objectRoot.Get(), 0.0f, scaleDownDuration), scaleDownCurve));
    // Appended, so the background starts to fade when the longest of the tweens above has ended:
    // 0.2 s, then another 0.2 s by default.
    if (background) hide.Append(Engine::Tween::DOFade(background.Get(), 0.0f, fadeDuration));
    hide.OnComplete([self] {
        InteriorUpgradeBox* box = self.Get();
        if (box == nullptr) return;
        // The callback is taken out of the member before it is called, so a later pass would find
        // it empty.
        if (System::Action<> closed = std::exchange(box->onClose, nullptr)) closed();
        box->Close();
    });
}

}  // namespace Code
