// The event system's share of a frame over a UI of 4,000 objects, 200 of them raycast targets:
// an idle frame (no touch) with the event system against the same frame with it disabled, and
// a frame holding a touch. Allocations made inside the timed frames are counted through the
// global operator new and reported per frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "engine/Debug.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "runtime/MainThread.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// Kept out of line, so the compiler does not pair the inlined malloc and free as a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kGroups = 40;
constexpr int kPerGroup = 100;  // the group object and its 99 children
constexpr int kTargetEvery = 20;
constexpr float kDt = 1.0f / 60.0f;

Engine::RectTransform* Rect(const char* name, Engine::Transform* parent, Engine::Vector2 min, Engine::Vector2 size) {
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    auto* rt = static_cast<Engine::RectTransform*>(go->transform());
    rt->SetAnchorMin(Engine::Vector2::zero);
    rt->SetAnchorMax(Engine::Vector2::zero);
    rt->SetPivot(Engine::Vector2::zero);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(min);
    return rt;
}

// One canvas; 40 groups of 100 objects each (4,000), every 20th object an image (200 targets)
// laid out on a grid over a 1000 x 2000 screen.
struct Ui {
    Engine::EventSystem* system = nullptr;
    Engine::Vector2 onTarget;
    int targets = 0;

    Ui() {
        Engine::Debug::SetEchoToStderr(false);
        System::MainThread::Record();
        Engine::Player::Reset();
        Engine::Screen::Facts facts;
        facts.width = 1000;
        facts.height = 2000;
        Engine::Screen::Set(facts);
        system = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        auto* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        int index = 0;
        for (int g = 0; g < kGroups; ++g) {
            Engine::Vector2 origin(static_cast<float>(g % 4) * 250.0f, static_cast<float>(g / 4) * 200.0f);
            Engine::RectTransform* group = Rect("group", canvas->transform(), origin, Engine::Vector2(250, 200));
            for (int i = 0; i < kPerGroup; ++i, ++index) {
                Engine::RectTransform* rt = group;
                if (i > 0) {
                    Engine::Vector2 at(static_cast<float>(i % 10) * 25.0f, static_cast<float>(i / 10) * 20.0f);
                    rt = Rect("item", group, at, Engine::Vector2(25, 20));
                }
                if (index % kTargetEvery == kTargetEvery - 1) {
                    rt->gameObject()->AddComponent<Engine::Image>();
                    ++targets;
                }
            }
        }
        onTarget = Engine::Vector2(230.0f + 5.0f, 0.0f + 5.0f);  // group 0, item 19
        Engine::Player::Step(kDt);
    }
    ~Ui() {
        Engine::Player::Reset();
        Engine::Screen::Reset();
    }
};

struct FrameCost {
    std::chrono::steady_clock::duration time{};
    long allocations = 0;
};

void TimedStep(FrameCost& cost) {
    long before = allocations.load(std::memory_order_relaxed);
    auto t0 = std::chrono::steady_clock::now();
    Engine::Player::Step(kDt);
    auto t1 = std::chrono::steady_clock::now();
    cost.allocations += allocations.load(std::memory_order_relaxed) - before;
    cost.time += t1 - t0;
}

double Nanoseconds(const FrameCost& cost, double frames) {
    return std::chrono::duration<double, std::nano>(cost.time).count() / frames;
}

// Idle frames with and without the event system, in alternate batches (switching it off walks
// the scene, so each batch is long enough for that to wear off); the counters give each frame's
// time and allocations and the ratio of the times.
void BM_IdleFrameOverNoEventSystem(benchmark::State& state) {
    constexpr int kBatch = 256;
    Ui ui;
    if (ui.targets != 200) state.SkipWithError("the scene does not hold 200 targets");
    FrameCost with, without;
    for (auto _ : state) {
        ui.system->SetEnabled(true);
        for (int i = 0; i < kBatch; ++i) TimedStep(with);
        ui.system->SetEnabled(false);
        for (int i = 0; i < kBatch; ++i) TimedStep(without);
    }
    double n = static_cast<double>(state.iterations()) * kBatch;
    state.counters["with_ns"] = Nanoseconds(with, n);
    state.counters["without_ns"] = Nanoseconds(without, n);
    state.counters["ratio"] = without.time.count() > 0 ? Nanoseconds(with, n) / Nanoseconds(without, n) : 0.0;
    state.counters["with_allocs"] = static_cast<double>(with.allocations) / n;
    state.counters["without_allocs"] = static_cast<double>(without.allocations) / n;
}
BENCHMARK(BM_IdleFrameOverNoEventSystem);

// A touch held on a target: the event system raycasts and routes it every frame.
void BM_HeldTouchFrame(benchmark::State& state) {
    Ui ui;
    Engine::Input::SimulateTouchBegin(0, ui.onTarget);
    Engine::Player::Step(kDt);
    FrameCost held;
    for (auto _ : state) TimedStep(held);
    double n = static_cast<double>(state.iterations());
    state.counters["frame_ns"] = Nanoseconds(held, n);
    state.counters["allocs"] = static_cast<double>(held.allocations) / n;
}
BENCHMARK(BM_HeldTouchFrame);

// A tap on a target: the press frame and the release frame (enter, down, up, click, exit).
void BM_TapFrames(benchmark::State& state) {
    Ui ui;
    FrameCost tap;
    for (auto _ : state) {
        Engine::Input::SimulateTap(ui.onTarget);
        TimedStep(tap);
        TimedStep(tap);
        Engine::Player::Step(kDt);  // the ended touch leaves
    }
    double n = static_cast<double>(state.iterations());
    state.counters["two_frames_ns"] = Nanoseconds(tap, n);
    state.counters["allocs"] = static_cast<double>(tap.allocations) / n;
}
BENCHMARK(BM_TapFrames);

}  // namespace
