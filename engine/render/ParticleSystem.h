#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

// A particle emitter simulated by time: particles are counted, each living startLifetime
// seconds. While playing, the system emits rateOverTime particles a second (up to
// maxParticles); after `duration` seconds a looping system starts over and a one-time system
// stops emitting, and stops playing once its last particle is gone. Stepped by its own update
// with scaled time (unscaled with useUnscaledTime) times simulationSpeed.
//
// With withChildren the calls also reach the particle systems of the child objects.
class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white;
        int maxParticles = 1000;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
    };

    MainModule& main() noexcept { return main_; }
    const MainModule& main() const noexcept { return main_; }
    EmissionModule& emission() noexcept { return emission_; }
    const EmissionModule& emission() const noexcept { return emission_; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every particle; playing goes on.
    void Clear(bool withChildren = true);
    // Adds `count` particles at once (within maxParticles), playing or not.
    void Emit(int count);
    // Moves the simulation on by `seconds` as if that much time had passed while playing.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    bool isPlaying() const noexcept { return playing_; }
    bool isPaused() const noexcept { return paused_; }
    bool isStopped() const noexcept { return !playing_ && !paused_; }
    bool isEmitting() const noexcept { return playing_ && emitting_; }
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const noexcept { return static_cast<int>(ages_.size()); }
    // Seconds into the current cycle.
    float time() const noexcept { return time_; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    std::vector<ParticleSystem*> Family(bool withChildren);
    void Advance(float dt);
    void Spawn(int count);

    MainModule main_;
    EmissionModule emission_;
    std::vector<float> ages_;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
};

}  // namespace Engine
