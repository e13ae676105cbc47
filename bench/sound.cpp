// The sound module under load, on the authored catalogue: 1,000 play and stop requests a frame
// across the UI, InGame and Music keys with the sound pool at its limit of 25 playbacks, against
// the same number of plain engine source operations (enable, clip, play, disable); and the
// per-frame reclaim pass over 256 playing sources, against a bare walk of those sources.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Player.h"
#include "engine/core/Templates.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/assetlinks/GUIDMapper.h"
#include "framework/core/singletons/EngineSingleton.h"
#include "framework/sound/EngineAudioSourceWrapper.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundSourceContainer.h"
#include "framework/sound/SoundTemplates.h"
#include "runtime/MainThread.h"

namespace {

using Modules::Sound::SoundManager;
using Clock = std::chrono::steady_clock;

constexpr int kRequests = 1000;
constexpr float kDt = 1.0f / 60.0f;

struct World {
    SoundManager* manager = nullptr;
    std::vector<std::string> sounds;  // UI and InGame keys
    std::vector<std::string> music;

    World() {
        Engine::Debug::SetEchoToStderr(false);
        System::MainThread::Record();
        Engine::Prefs::Install(std::make_shared<Engine::MemoryPrefsStore>());
        Engine::Player::Reset();
        Modules::General::GUIDMapper::Reset();
        Modules::General::EngineSingleton<SoundManager>::ResetState();
        Modules::Sound::SoundTemplates::Register();
        auto made = Engine::Templates::Find(Modules::Sound::SoundTemplates::SoundManagerPath);
        if (made) manager = Engine::Object::Instantiate(*made)->GetComponent<SoundManager>();
        if (!manager) return;
        for (const auto& [category, keys] : manager->CatalogueKeys())
            for (const std::string& key : keys)
                (category == Modules::Sound::MusicCategory::Music ? music : sounds).push_back(key);
    }
    ~World() {
        Engine::Player::Reset();
        Modules::General::EngineSingleton<SoundManager>::ResetState();
        Engine::Prefs::Install(nullptr);
    }
};

double Ns(Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count(); }

// Each frame: a ring of 25 looping playbacks keeps the pool full; requests take turns to stop
// the oldest and play a new key in its place, to play one more (refused at the limit), and
// (every 50th) to start a music key. The frame then runs, with its reclaim pass.
void BM_PlayStopRequestsAtTheLimit(benchmark::State& state) {
    World world;
    if (!world.manager || world.sounds.empty() || world.music.empty()) {
        state.SkipWithError("the authored sound catalogue did not load");
        return;
    }
    SoundManager& m = *world.manager;
    std::vector<System::Guid> ring;
    for (int i = 0; i < 25; ++i) ring.push_back(m.PlaySound(world.sounds[i % world.sounds.size()], true, false));
    std::size_t oldest = 0;
    std::size_t key = 0;
    long request = 0;
    long extraServed = 0;
    Clock::duration requests{};
    Clock::duration frames{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kRequests; ++i, ++request) {
            const std::string& next = world.sounds[key++ % world.sounds.size()];
            switch (request % 3) {
                case 0:
                    m.StopSound(ring[oldest]);
                    break;
                case 1:
                    ring[oldest] = m.PlaySound(next, true, false);
                    oldest = (oldest + 1) % ring.size();
                    break;
                default:
                    if (request % 50 == 2)
                        m.PlayMusic(world.music[key % world.music.size()], true);
                    else if (!m.PlaySound(next, false, false).IsEmpty())
                        ++extraServed;
                    break;
            }
        }
        const auto t1 = Clock::now();
        Engine::Player::Step(kDt);
        frames += Clock::now() - t1;
        requests += t1 - t0;
    }
    if (extraServed != 0) state.SkipWithError("a play beyond the limit was served");

    // The same count of plain engine operations on 25 sources.
    std::vector<Engine::AudioSource*> sources;
    for (int i = 0; i < 25; ++i) {
        auto* s = Engine::GameObject::Create("raw")->AddComponent<Engine::AudioSource>();
        s->SetPlayOnAwake(false);
        sources.push_back(s);
    }
    auto clip = m.SoundConfigByKey(world.sounds[0])->Clip();
    Clock::duration raw{};
    for (int round = 0; round < static_cast<int>(state.iterations()); ++round) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kRequests; ++i) {
            Engine::AudioSource* s = sources[static_cast<std::size_t>(i) % sources.size()];
            if (i % 2 == 0) {
                s->SetEnabled(false);
            } else {
                s->SetEnabled(true);
                s->SetClip(clip);
                s->Play();
            }
        }
        raw += Clock::now() - t0;
    }
    const double n = static_cast<double>(state.iterations()) * kRequests;
    state.counters["ns_per_request"] = Ns(requests) / n;
    state.counters["raw_ns_per_op"] = Ns(raw) / n;
    state.counters["ratio"] = Ns(raw) > 0 ? Ns(requests) / Ns(raw) : 0.0;
    state.counters["frame_us"] = Ns(frames) / static_cast<double>(state.iterations()) / 1000.0;
}
BENCHMARK(BM_PlayStopRequestsAtTheLimit)->Unit(benchmark::kMillisecond);

// The reclaim pass of a pool holding 256 playing sources (their playbacks passed the limit),
// against a bare walk asking each source whether it plays.
void BM_ReclaimPassWith256Sources(benchmark::State& state) {
    World world;
    if (!world.manager) {
        state.SkipWithError("the authored sound catalogue did not load");
        return;
    }
    SoundManager& m = *world.manager;
    for (int i = 0; i < 256; ++i) m.PlaySound("CreamLoop", false, true);
    using Pool = Modules::Sound::SoundSourceContainer<Modules::Sound::EngineAudioSourceWrapper>;
    auto* pool = dynamic_cast<Pool*>(m.soundController->simpleSourceContainer());
    if (!pool || pool->PlayingCount() != 256) {
        state.SkipWithError("the pool does not hold 256 playbacks");
        return;
    }
    std::vector<Engine::AudioSource*> sources;
    for (const auto& wrapper : pool->ManagedSources()) sources.push_back(wrapper->boundSource());
    Clock::duration pass{};
    Clock::duration walk{};
    int playing = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        pool->CustomUpdate(kDt);
        const auto t1 = Clock::now();
        for (Engine::AudioSource* s : sources) playing += s->isPlaying() ? 1 : 0;
        walk += Clock::now() - t1;
        pass += t1 - t0;
        benchmark::DoNotOptimize(playing);
    }
    if (pool->PlayingCount() != 256) state.SkipWithError("playbacks were reclaimed while playing");
    const double n = static_cast<double>(state.iterations());
    state.counters["pass_ns"] = Ns(pass) / n;
    state.counters["walk_ns"] = Ns(walk) / n;
    state.counters["ratio"] = Ns(walk) > 0 ? Ns(pass) / Ns(walk) : 0.0;
}
BENCHMARK(BM_ReclaimPassWith256Sources);

}  // namespace
