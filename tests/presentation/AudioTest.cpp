/*
 * Steps the engine in frames of 0.02 s and counts how many pass before an AudioSource falls
 * silent, which turns clip length, pitch, looping and pausing into exact frame numbers. A source
 * carries one main clip plus any number of one-shots, and isPlaying() covers both. AudioListener
 * holds the volume and pause shared by the sources, and AudioSystem keeps a bounded record of what
 * was started, which the later tests read.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class AudioTest : public testsupport::EngineTest {
protected:
    // Turns playOnAwake off before assigning the clip, so a source from here sounds only when the
    // test calls Play or PlayOneShot, even after being disabled and enabled again.
    AudioSource* MakeSource(float length, const char* name = "Speaker") {
        auto* go = GameObject::Create(name);
        auto* source = go->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = AudioClip::Create("clip", length);
        return source;
    }
    // Frames stepped until the source stops playing (capped).
    int FramesUntilSilent(AudioSource* source, int cap = 1000) {
        // An already silent source gives 0. The cap keeps a looping source from hanging the test;
        // a result equal to the cap means it never stopped.
        int frames = 0;
        while (source->isPlaying() && frames < cap) {
            step();
            ++frames;
        }
        return frames;
    }
};

// Sound plays in real time, as on the device: the time scale neither slows nor stops it.
TEST_F(AudioTest, ClipEndsAfterItsLengthOverPitchInRealTimeWhateverTheTimeScale) {
    // Expected frames are length / pitch / 0.02, with no part for the time scale: 1.0 s at pitch 2
    // lasts 0.5 s, or 25 frames. A clip of zero length still counts as playing until the next
    // frame, hence 1.
    struct Case {
        float length, pitch, timeScale;
        int frames;  // of 0.02 s
    } cases[] = {
        {1.0f, 1.0f, 1.0f, 50},
        {1.0f, 2.0f, 1.0f, 25},
        {1.0f, 0.5f, 1.0f, 100},
        {0.5f, 1.0f, 0.5f, 25},
        {0.5f, 1.0f, 2.0f, 25},
        {0.1f, 1.0f, 0.0f, 5},
        {0.0f, 1.0f, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch << " scale " << c.timeScale);
        Time::SetTimeScale(c.timeScale);
        AudioSource* source = MakeSource(c.length);
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(FramesUntilSilent(source), c.frames);
        // A clip that has run out goes back to position 0 instead of staying at its end.
        EXPECT_FLOAT_EQ(source->time(), 0.f);
    }
}

TEST_F(AudioTest, FrozenTimeLetsLoopsAndOneShotsRunOn) {
    AudioSource* loop = MakeSource(0.1f, "Loop");
    loop->loop = true;
    loop->Play();
    AudioSource* shot = MakeSource(1.f, "Shot");
    shot->PlayOneShot(AudioClip::Create("beep", 0.06f));
    Time::SetTimeScale(0);
    step(2);
    // Two frames give 0.04 s at time scale 0. The 0.06 s beep needs a third, so it still sounds
    // here and is over after four; the 0.1 s loop wraps on the fifth.
    EXPECT_NEAR(loop->time(), 0.04f, 1e-5f);
    EXPECT_TRUE(shot->isPlaying());
    step(2);
    EXPECT_FALSE(shot->isPlaying()) << "a one-shot ends on the real clock";
    EXPECT_NEAR(loop->time(), 0.08f, 1e-5f);
    step(1);
    EXPECT_NEAR(loop->time(), 0.f, 1e-5f) << "the loop wraps";
    EXPECT_TRUE(loop->isPlaying());
}

// Started inside a frame, the clip does not count that frame's delta: it ends on the first
// frame whose clock has reached start + length.
class PlayAtFrame : public Behaviour {
public:
    // Borrowed; both this and the frame number must be set before that frame comes.
    AudioSource* source = nullptr;
    std::uint64_t frame = 0;
    float startedAt = -1;
    void Update() override {
        // An exact match makes the clip start once; a frame number already past would never start
        // it.
        if (Time::frameCount() != frame) return;
        source->Play();
        // Holds the clock of the starting frame, from which the test measures the end.
        startedAt = Time::time();
    }
};

TEST_F(AudioTest, ClipStartedDuringUpdateEndsWhenTheClockReachesStartPlusLength) {
    AudioSource* source = MakeSource(0.5f);
    auto* player = source->gameObject()->AddComponent<PlayAtFrame>();
    player->source = source;
    player->frame = 3;
    step(3);
    ASSERT_TRUE(source->isPlaying());
    int frames = FramesUntilSilent(source);
    // Counting the starting frame's own 0.02 s would make this 24.
    EXPECT_EQ(frames, 25);
    EXPECT_NEAR(Time::time(), player->startedAt + 0.5f, 1e-4);
}

TEST_F(AudioTest, LoopingClipWrapsAndKeepsPlaying) {
    AudioSource* source = MakeSource(0.5f);
    source->loop = true;
    source->Play();
    step(60);  // 1.2 s
    EXPECT_TRUE(source->isPlaying());
    // 1.2 s is two full passes of 0.5 s plus 0.2 s.
    EXPECT_NEAR(source->time(), 0.2f, 1e-4);
    // The loop flag is looked at while playing, not fixed at Play: the current pass runs out its
    // last 0.3 s, which is 15 frames, and then ends.
    source->loop = false;
    EXPECT_EQ(FramesUntilSilent(source), 15);
}

TEST_F(AudioTest, OneShotsPlayBesideTheClipAndEndOnTheirOwn) {
    AudioSource* source = MakeSource(1.0f);
    auto shortShot = AudioClip::Create("horn", 0.1f);
    auto longShot = AudioClip::Create("crash", 0.3f);
    source->PlayOneShot(shortShot, 0.5f);
    // No main clip was started, so the one-shot alone makes the source count as playing.
    EXPECT_TRUE(source->isPlaying());
    step(2);
    source->PlayOneShot(longShot);
    EXPECT_EQ(source->oneShotCount(), 2);
    // The horn began two frames before the crash: 2 + 3 frames make its 0.1 s, while the crash has
    // had only 3 of the 15 it needs.
    step(3);  // the horn has had its 0.1 s
    EXPECT_EQ(source->oneShotCount(), 1);
    EXPECT_TRUE(source->isPlaying());
    step(11);  // the crash has had 0.28 s of its 0.3
    EXPECT_EQ(source->oneShotCount(), 1);
    step(1);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    source->PlayOneShot(shortShot);
    source->Stop();  // stops both
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioTest, OneShotIgnoresLoop) {
    AudioSource* source = MakeSource(1.0f);
    source->loop = true;
    source->PlayOneShot(AudioClip::Create("blip", 0.2f));
    // Only the one-shot was started, so the source falls silent after 0.2 s although its loop flag
    // is on.
    EXPECT_EQ(FramesUntilSilent(source), 10);
}

TEST_F(AudioTest, GlobalVolumeMuteAndClampingShapeWhatIsHeard) {
    AudioSource* source = MakeSource(1.0f);
    source->SetVolume(0.8f);
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.25f);
    // Heard volume is source volume times listener volume, 0.8 * 0.25 = 0.2. Ignoring the listener
    // leaves 0.8, and mute gives 0 without changing the stored volume.
    EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.2f);
    source->ignoreListenerVolume = true;
    EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.8f);
    source->ignoreListenerVolume = false;
    source->mute = true;
    EXPECT_FLOAT_EQ(source->effectiveVolume(), 0.f);
    source->mute = false;
    source->SetVolume(3);
    AudioListener::SetVolume(-1);
    EXPECT_FLOAT_EQ(source->volume(), 1.f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);

    AudioListener::SetVolume(0.5f);
    source->PlayOneShot(AudioClip::Create("coin", 0.1f), 0.5f);
    const auto& played = engine().Service<AudioSystem>().played();
    ASSERT_EQ(played.size(), 1u);
    // The record stores the heard volume: source 1.0 (clamped from 3) * listener 0.5 * one-shot
    // 0.5 = 0.25.
    EXPECT_FLOAT_EQ(played[0].volume, 0.25f);
}

TEST_F(AudioTest, ListenerPauseAndSourcePauseStopTheClock) {
    AudioSource* source = MakeSource(0.2f);
    source->Play();
    step(5);
    AudioListener::SetPause(true);
    step(50);
    // A listener pause freezes the position but leaves isPlaying() true, whereas the source's own
    // Pause makes it false. Neither uses up the clip, so 0.1 s, or 5 frames, is left at the end.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1f, 1e-4);
    AudioListener::SetPause(false);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    step(50);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesUntilSilent(source), 5);
}

TEST_F(AudioTest, PlayOnAwakePlaysOnEveryEnableAndDisablingStops) {
    auto* go = GameObject::Create("Siren");
    // Deactivated before the source is added, so clip and loop can be set before the first enable,
    // which is what starts the sound.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = AudioClip::Create("siren", 10);
    source->loop = true;
    EXPECT_FALSE(source->isPlaying());

    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    step(5);
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // Disabling is a stop, not a pause: the next enable starts from 0 and counts as a second play.
    EXPECT_FLOAT_EQ(source->time(), 0.f);
    EXPECT_EQ(engine().Service<AudioSystem>().PlayCount("siren"), 2);
}

TEST_F(AudioTest, DisabledSourceRefusesToPlayWithAWarning) {
    AudioSource* source = MakeSource(1.0f);
    source->SetEnabled(false);
    source->Play();
    source->PlayOneShot(AudioClip::Create("beep", 0.1f));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(log.Count("Can not play a disabled audio source"), 2);
    // A refused play leaves no entry, so the record holds only sounds that were really started.
    EXPECT_TRUE(engine().Service<AudioSystem>().played().empty());

    // Enabled again first, so the warning that follows concerns the null clip and not the disabled
    // source.
    source->SetEnabled(true);
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("PlayOneShot was called with a null AudioClip"));
}

TEST_F(AudioTest, RecordNamesClipSourcePathAndTime) {
    auto* car = GameObject::Create("Car");
    auto* engineSound = GameObject::Create("Engine", car->transform());
    auto* source = engineSound->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = AudioClip::Create("idle", 2);
    step(10);
    source->Play();
    source->PlayOneShot(AudioClip::Create("horn", 0.5f));

    const auto& played = engine().Service<AudioSystem>().played();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip->name, "idle");
    EXPECT_EQ(AudioSystem::SourcePath(played[0]), "Car/Engine");
    EXPECT_EQ(played[0].sourceId, source->id());
    // Ten frames of 0.02 s had passed at Play.
    EXPECT_NEAR(played[0].time, 0.2, 1e-9);
    EXPECT_FALSE(played[0].oneShot);
    EXPECT_EQ(played[1].clip->name, "horn");
    EXPECT_TRUE(played[1].oneShot);

    // The reference taken above stays a live view while entries are added. Size and capacity both
    // end at the limit, so the buffer does not grow past it.
    for (int i = 0; i < 1000; ++i) source->PlayOneShot(source->clip);
    EXPECT_EQ(played.size(), AudioSystem::kPlayedKept) << "the record is bounded";
    EXPECT_EQ(played.capacity(), AudioSystem::kPlayedKept);
}

}  // namespace
