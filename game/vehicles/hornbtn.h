#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

// The HUD's horn button. Pressing plays the horn source straight from the button's press
// event; letting go stops it here.
class hornbtn : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> horn;

    void playhorn();
    void stophorn();
};

}  // namespace game
