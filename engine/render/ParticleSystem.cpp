/*
 * Simulates particles as a plain list of ages. playing_ and paused_ are never both set, and
 * emitting_ can drop before playing_ so that a one-time system lives on until its list is empty.
 * OnUpdate and Simulate both go through Advance, which ages the particles first, then spends the
 * step on the start delay and the emission cycles, calling Spawn for whole particles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::OnEnable() {
    Component::OnEnable();
    if (main_.playOnAwake && !playing_) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        // Resuming keeps the cycle time, delay and emission debt; a fresh start below resets them.
        if (ps->paused_) {
            ps->paused_ = false;
            ps->playing_ = true;
            continue;
        }
        if (ps->playing_) continue;
        ps->playing_ = true;
        ps->emitting_ = true;
        ps->time_ = 0.0f;
        ps->emitDebt_ = 0.0f;
        ps->delayLeft_ = std::max(0.0f, ps->main_.startDelay);
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->playing_ = false;
        ps->paused_ = false;
        ps->emitting_ = false;
        ps->time_ = 0.0f;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->ages_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (!ps->playing_) continue;
        ps->playing_ = false;
        ps->paused_ = true;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->ages_.clear();
        ps->emitDebt_ = 0.0f;
    }
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Spawn(int count) {
    // With 995 of 1000 alive, a request for 20 adds 5 and the rest is lost. The floor of 0 covers
    // a maxParticles lowered below the live count.
    int room = std::max(0, main_.maxParticles - particleCount());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) ages_.push_back(0.0f);
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (restart) {
            ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
            ps->Play(false);
        }
        // Advance multiplies by simulationSpeed, so dividing here makes `seconds` simulated time:
        // 3 seconds at speed 2 become 1.5 and then 3 again.
        ps->Advance(seconds / std::max(ps->main_.simulationSpeed, 1e-6f));
        // Simulate leaves the system paused where it got to.
        if (ps->playing_) {
            ps->playing_ = false;
            ps->paused_ = true;
        }
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren || !gameObject()) return playing_ || !ages_.empty();
    for (const ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
        if (ps->playing_ || !ps->ages_.empty()) return true;
    return false;
}

void ParticleSystem::OnUpdate() {
    Component::OnUpdate();
    Advance(main_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Advance(float dt) {
    if (paused_ || !(dt > 0.0f)) return;
    float step = dt * std::max(0.0f, main_.simulationSpeed);
    // Age and drop the particles.
    float lifetime = main_.startLifetime;
    for (float& age : ages_) age += step;
    std::erase_if(ages_, [lifetime](float age) { return age >= lifetime; });
    // Stopped systems get this far, so their leftover particles still age out.
    if (!playing_) return;
    if (delayLeft_ > 0.0f) {
        // A delay of 0.1 and a step of 0.25 leave 0.15 for emission in the same call.
        float used = std::min(delayLeft_, step);
        delayLeft_ -= used;
        step -= used;
        if (step <= 0.0f) return;
    }
    // Without a floor, a looping system of duration 0 would take steps of 0 and the loop below
    // would never end.
    float duration = std::max(main_.duration, 0.05f);
    while (step > 0.0f && playing_) {
        // The step is split at the cycle's end: at 4.9 of 5 seconds, a looping system spends 0.1
        // of a 0.3 step here and 0.2 in the next cycle.
        float inCycle = emitting_ ? std::min(step, duration - time_) : step;
        if (emitting_ && emission_.enabled && emission_.rateOverTime > 0.0f) {
            emitDebt_ += emission_.rateOverTime * inCycle;
            // Fractions carry over: at rate 10 and steps of 0.016, the debt reaches 1.12 on the
            // seventh step, one particle is born and 0.12 stays. The small addition keeps rounding
            // from delaying a whole particle.
            int whole = static_cast<int>(std::floor(emitDebt_ + 1e-4f));
            emitDebt_ -= static_cast<float>(whole);
            Spawn(whole);
        }
        if (emitting_) {
            time_ += inCycle;
            if (time_ >= duration - 1e-6f) {
                if (main_.loop) {
                    time_ = 0.0f;
                } else {
                    emitting_ = false;
                    time_ = duration;
                }
            }
        }
        step -= inCycle;
        if (!emitting_) {
            // A finished one-time system plays on until its last particle is gone.
            if (ages_.empty()) playing_ = false;
            break;
        }
    }
}

}  // namespace Engine
