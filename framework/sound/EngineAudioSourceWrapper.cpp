/*
 * Forwards playback calls to an engine source that may be destroyed while the wrapper is still
 * held. Each forwarding method fetches the pointer from boundSource_ once, tests it and uses it
 * within the same call, so no raw pointer outlives a call. The non-pausable flag never reaches the
 * engine.
 */
#include "framework/sound/EngineAudioSourceWrapper.h"

namespace Modules::Sound {

EngineAudioSourceWrapper::EngineAudioSourceWrapper(Engine::AudioSource* source) : boundSource_(source) {}

std::shared_ptr<Engine::AudioClip> EngineAudioSourceWrapper::clip() const {
    Engine::AudioSource* s = boundSource_.Get();
    return s ? s->clip() : nullptr;
}
void EngineAudioSourceWrapper::SetClip(std::shared_ptr<Engine::AudioClip> clip) {
    if (Engine::AudioSource* s = boundSource_.Get()) s->SetClip(std::move(clip));
}
bool EngineAudioSourceWrapper::loop() const {
    Engine::AudioSource* s = boundSource_.Get();
    return s && s->loop();
}
void EngineAudioSourceWrapper::SetLoop(bool loop) {
    if (Engine::AudioSource* s = boundSource_.Get()) s->SetLoop(loop);
}
bool EngineAudioSourceWrapper::isPlaying() const {
    Engine::AudioSource* s = boundSource_.Get();
    // A destroyed source reads as not playing, the same answer a finished one gives.
    return s && s->isPlaying();
}
bool EngineAudioSourceWrapper::isEnabled() const {
    Engine::AudioSource* s = boundSource_.Get();
    return s && s->enabled();
}
void EngineAudioSourceWrapper::SetIsEnabled(bool enabled) {
    if (Engine::AudioSource* s = boundSource_.Get()) s->SetEnabled(enabled);
}
float EngineAudioSourceWrapper::volume() const {
    Engine::AudioSource* s = boundSource_.Get();
    return s ? s->volume() : 0.0f;
}
void EngineAudioSourceWrapper::SetVolume(float volume) {
    if (Engine::AudioSource* s = boundSource_.Get()) s->SetVolume(volume);
}
float EngineAudioSourceWrapper::pitch() const {
    Engine::AudioSource* s = boundSource_.Get();
    // The fallback is 1, normal speed, so a caller that scales or divides by the pitch gets a
    // neutral value rather than zero.
    return s ? s->pitch() : 1.0f;
}
void EngineAudioSourceWrapper::SetPitch(float pitch) {
    if (Engine::AudioSource* s = boundSource_.Get()) s->SetPitch(pitch);
}
std::shared_ptr<Engine::AudioMixerGroup> EngineAudioSourceWrapper::audioMixerGroup() const {
    Engine::AudioSource* s = boundSource_.Get();
    return s ? s->outputAudioMixerGroup() : nullptr;
}
void EngineAudioSourceWrapper::SetAudioMixerGroup(std::shared_ptr<Engine::AudioMixerGroup> group) {
    if (Engine::AudioSource* s = boundSource_.Get()) s->SetOutputAudioMixerGroup(std::move(group));
}
void EngineAudioSourceWrapper::Play() {
    if (Engine::AudioSource* s = boundSource_.Get()) s->Play();
}
void EngineAudioSourceWrapper::PlayOneShot(float volumeScale) {
    // The clip comes from the source itself, so SetClip has to be called before this.
    if (Engine::AudioSource* s = boundSource_.Get()) s->PlayOneShot(s->clip(), volumeScale);
}
// The non-pausable flag is not consulted here or in UnPause; a caller that honours it must test
// isNonPausable first.
void EngineAudioSourceWrapper::Pause() {
    if (Engine::AudioSource* s = boundSource_.Get()) s->Pause();
}
void EngineAudioSourceWrapper::UnPause() {
    if (Engine::AudioSource* s = boundSource_.Get()) s->UnPause();
}
void EngineAudioSourceWrapper::Stop() {
    if (Engine::AudioSource* s = boundSource_.Get()) s->Stop();
}
int EngineAudioSourceWrapper::GetInstanceID() const {
    Engine::AudioSource* s = boundSource_.Get();
    // Zero stands for a source that is gone, so wrappers whose sources were destroyed all share
    // this id and it cannot tell them apart.
    return s ? s->GetInstanceID() : 0;
}

}  // namespace Modules::Sound
