/*
 * Gives UI tests a fixed screen and builds canvases and rectangles at plain pixel positions. The
 * screen facts are set through static calls and outlive a test object, so SetUp installs them
 * after the base fixture and TearDown resets them before it. The Make helpers build on each other:
 * a canvas's transform serves as the parent for MakeRect, which MakeImage extends with a
 * component.
 */
#pragma once

#include <string>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace Testing {

// A 1000 x 2000 screen with helpers to build UI trees.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Screen::Facts facts;
        facts.width = 1000;
        facts.height = 2000;
        Engine::Screen::Set(facts);
    }
    void TearDown() override {
        Engine::Screen::Reset();
        EngineFixture::TearDown();
    }

    static Engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
        auto* canvas = go->AddComponent<Engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }
    // A child rectangle with its lower-left corner at `min` (parent rectangle space, measured
    // from the parent's lower-left corner) and the given size.
    static Engine::RectTransform* MakeRect(const std::string& name, Engine::Transform* parent, Engine::Vector2 min,
                                           Engine::Vector2 size) {
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
        auto* rt = static_cast<Engine::RectTransform*>(go->transform());
        // With both anchors and the pivot at zero, sizeDelta is the size itself and
        // anchoredPosition is the lower-left corner. Min (100, 100) with size (50, 50) therefore
        // covers 100..150 on both axes, however large the parent is.
        rt->SetAnchorMin(Engine::Vector2::zero);
        rt->SetAnchorMax(Engine::Vector2::zero);
        rt->SetPivot(Engine::Vector2::zero);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(min);
        return rt;
    }
    static Engine::Image* MakeImage(const std::string& name, Engine::Transform* parent, Engine::Vector2 min,
                                    Engine::Vector2 size) {
        return MakeRect(name, parent, min, size)->gameObject()->AddComponent<Engine::Image>();
    }
};

}  // namespace Testing
