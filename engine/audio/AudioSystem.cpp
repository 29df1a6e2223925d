/*
 * Moves the registered audio sources forward once per late update and keeps a bounded log of what
 * they started. Sources add themselves through Register and leave through Unregister; their ids
 * are held in a second list in the same order, so that liveness is checked before a pointer is
 * used. The sources read the listener volume themselves, while the listener pause is applied in
 * the update loop.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Walks up the parents, putting each name in front, so the result reads from the root down.
std::string PathOf(const GameObject* go) {
    std::string path = go->name();
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    engine_.AddSystem(this);
    played_.reserve(kPlayedKept);
    // A street's worth of sources sounding at once (horns, engines) before either grows.
    sources_.reserve(64);
    sourceIds_.reserve(64);
}

AudioSystem::~AudioSystem() { engine_.RemoveSystem(this); }

void AudioSystem::SetListenerVolume(float volume) { listenerVolume_ = Mathf::Clamp01(volume); }

int AudioSystem::PlayCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(played_.begin(), played_.end(), [&](const AudioPlayRecord& r) {
        return r.clip && r.clip->name == clip;
    }));
}

std::string AudioSystem::SourcePath(const AudioPlayRecord& record) {
    const Object* object = ObjectDb::Resolve(record.sourceId);
    // A dynamic_cast of null gives null, so an id that resolves to nothing also ends in the empty
    // string.
    const auto* component = dynamic_cast<const Component*>(object);
    return component ? PathOf(component->gameObject()) : std::string();
}

void AudioSystem::Register(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) != sources_.end()) return;
    sources_.push_back(source);
    sourceIds_.push_back(source->id());
}

void AudioSystem::Unregister(AudioSource* source) {
    auto it = std::find(sources_.begin(), sources_.end(), source);
    if (it == sources_.end()) return;
    // The index is taken before the erase, which invalidates the iterator; it then removes the
    // matching id so both lists stay in step.
    auto index = it - sources_.begin();
    sources_.erase(it);
    sourceIds_.erase(sourceIds_.begin() + index);
}

void AudioSystem::Record(const AudioSource& source, const AudioClipPtr& clip, bool oneShot, float volume) {
    // Within the reserved capacity: the typing sound plays every 0.1 s for as long as a run lasts.
    if (played_.size() == kPlayedKept) played_.erase(played_.begin());
    AudioPlayRecord record;
    record.clip = clip;
    record.sourceId = source.id();
    record.time = TicksToSeconds(engine_.time().unscaled);
    record.oneShot = oneShot;
    record.volume = volume;
    played_.push_back(std::move(record));
}

void AudioSystem::OnLateUpdate() {
    const TimeState& time = engine_.time();
    const double dt = time.unscaledDeltaTime;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (!ObjectDb::Alive(sourceIds_[i])) continue;
        AudioSource* source = sources_[i];
        // Skipping the source leaves its position and delay untouched, so it carries on from there
        // once the listener resumes.
        if (listenerPaused_ && !source->ignoreListenerPause) continue;
        source->Advance(dt, time.frameCount);
    }
}

}  // namespace engine
