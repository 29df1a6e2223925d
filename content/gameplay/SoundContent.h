#pragma once
#include "engine/core/GameObject.h"

namespace content {

inline constexpr const char* kSoundManagerTag = "SoundManager";

// The run's sound manager: an object tagged "SoundManager" whose own source plays the music
// (gameplay music, looping) and whose child "resource" holds the effects source, with the
// game's named clips. Built as a root object; it moves itself to the persistent scene.
engine::GameObject* BuildSoundManager();

}  // namespace content
