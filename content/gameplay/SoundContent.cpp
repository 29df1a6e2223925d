/*
 * Assembles the sound object in code: the clips are created first and stored on the manager, then
 * a looping source takes its clip from there, and a child object gets a second source for effects.
 */
#include "content/gameplay/SoundContent.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/menus/SoundManager.h"

namespace content {

engine::GameObject* BuildSoundManager() {
    using engine::AudioClip;
    engine::GameObject* go = engine::GameObject::Create("SoundManager");
    go->SetTag(kSoundManagerTag);

    auto* manager = go->AddComponent<game::SoundManager>();
    manager->BgSound = AudioClip::Create("BgSound", 96);
    manager->menuSound = AudioClip::Create("menuSound", 64);
    manager->click = AudioClip::Create("click", 0.15f);
    manager->LevelComplete = AudioClip::Create("LevelComplete", 3.2f);
    manager->levelFail = AudioClip::Create("levelFail", 2.6f);
    manager->timer = AudioClip::Create("timer", 1);

    auto* music = go->AddComponent<engine::AudioSource>();
    music->clip = manager->BgSound;
    music->loop = true;
    music->playOnAwake = false;

    // A source of its own keeps the effects clear of the looping source's clip and settings; the
    // manager holds the child object, not the source on it.
    engine::GameObject* resource = engine::GameObject::Create("resource", go->transform());
    auto* effects = resource->AddComponent<engine::AudioSource>();
    effects->playOnAwake = false;
    manager->resource = resource;
    return go;
}

}  // namespace content
