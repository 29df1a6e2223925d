#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ear of the scene (on the camera); the global volume and pause are per engine.
class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
