/*
 * Forwards the static volume and pause calls to the current engine's AudioSystem, so that every
 * listener component on one engine shares the same values and none holds its own.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() { return Engine::current().Service<AudioSystem>().listenerVolume(); }
void AudioListener::SetVolume(float volume) { Engine::current().Service<AudioSystem>().SetListenerVolume(volume); }
bool AudioListener::pause() { return Engine::current().Service<AudioSystem>().listenerPaused(); }
void AudioListener::SetPause(bool paused) { Engine::current().Service<AudioSystem>().SetListenerPaused(paused); }

}  // namespace engine
