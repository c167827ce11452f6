// One music track at a time: starting, restarting, the music switch and the
// cross-fade.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "sound/SoundFixture.h"

using namespace sound_test;

namespace {

// Googletest builds a new fixture object for each test, so the track id, volume and switch set in
// one test do not reach the next.
class Music : public SoundTest {};

}  // namespace

// What counts is the path the manager remembers, not whether its track is still audible, so a
// repeated request is dropped until the path differs or the last argument forces it.
TEST_F(Music, TheCurrentPathIsNotRestartedUnlessForced) {
    sound.playMusic("", true, 1.f);
    EXPECT_TRUE(calls("play2d").empty());
    // The id is 0 before a track has been started, which keeps it apart from the -1 of a failed
    // start.
    EXPECT_EQ(sound.getMusicID(), 0);

    sound.playMusic(kTitle, true, 2.f);
    const int first = sound.getMusicID();
    ASSERT_NE(first, -1);
    auto plays = calls("play2d");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    // The manager starts with a music volume of 0.3, so a factor of 2 reaches the engine as 0.6.
    EXPECT_FLOAT_EQ(plays[0].volume, 0.3f * 2.f) << "music volume times the factor";

    sound.playMusic(kTitle, true, 1.f);
    EXPECT_EQ(sound.getMusicID(), first);
    EXPECT_EQ(calls("play2d").size(), 1u);
    // Also after a stop: the path stays the current one.
    sound.setMusicStop();
    // The engine answers ERROR for an id it has stopped, which is how these tests tell a stopped
    // track from a paused one.
    EXPECT_EQ(AudioEngine::getState(first), State::ERROR);
    EXPECT_EQ(sound.getMusicPath(), kTitle);
    sound.playMusic(kTitle, true, 1.f);
    EXPECT_EQ(calls("play2d").size(), 1u);

    const engine::AudioProfile bgm{"bgm", 1, 0.0};
    sound.playMusic(kTitle, false, 1.f, &bgm, true);
    const int forced = sound.getMusicID();
    EXPECT_NE(forced, first);
    EXPECT_EQ(AudioEngine::getState(forced), State::PLAYING);
    EXPECT_EQ(calls("play2d").back().profile, "bgm");

    sound.playMusic(kGame, true, 1.f);
    EXPECT_EQ(AudioEngine::getState(forced), State::ERROR) << "a new track stops the current one";
    EXPECT_EQ(AudioEngine::getState(sound.getMusicID()), State::PLAYING);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);
}

TEST_F(Music, TheMusicSwitchAndVolume) {
    sound.playMusic(kTitle, true, 1.f);
    const int id = sound.getMusicID();
    sound.setMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.5f);
    sound.setMusicPause();
    EXPECT_EQ(AudioEngine::getState(id), State::PAUSED);
    // Pausing also sets the volume to 0, so resuming has to put back the music volume of 0.5 as
    // well as the state.
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.f);
    sound.setMusicResume();
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.5f);

    sound.setMusicCanPlay(false);
    EXPECT_FALSE(sound.isMusicCanPlay());
    EXPECT_EQ(AudioEngine::getState(id), State::PAUSED);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.f);
    // The record is emptied so that the check below sees just the four calls made while music is
    // off.
    AudioEngine::clearCalls();
    // While music is off, volume, pause and resume are ignored.
    sound.setMusicVolume(0.9f);
    sound.setMusicResume();
    sound.setMusicPause();
    sound.setMusicCanPlay(false);
    EXPECT_TRUE(AudioEngine::getCalls().empty());
    // The 0.9 is dropped, not kept for later, so switching on again brings back 0.5.
    EXPECT_FLOAT_EQ(sound.getMusicVolume(), 0.5f);
    // A track started while music is off is silent.
    sound.playMusic(kGame, true, 1.f);
    EXPECT_FLOAT_EQ(calls("play2d").back().volume, 0.f);

    sound.setMusicCanPlay(true);
    EXPECT_EQ(AudioEngine::getState(sound.getMusicID()), State::PLAYING);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(sound.getMusicID()), 0.5f);
}

TEST_F(Music, CrossFadeLowersTheOldTrackAndStopsItAfterTheTime) {
    sound.playMusic(kTitle, true, 1.f);
    const int old = sound.getMusicID();
    sound.playMusicMix(0.5f, kGame, true, 2.f);
    const int now = sound.getMusicID();
    EXPECT_NE(now, old);
    EXPECT_EQ(sound.getMusicPath(), kGame);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(now), 0.6f) << "the new track starts at once at its volume";
    // The fade is a scheduler callback kept under this key with the manager as its target, so the
    // old volume moves when the director steps.
    EXPECT_TRUE(engine::Director::getInstance()->getScheduler()->isScheduled("MixWeaken", &sound));

    float last = AudioEngine::getVolume(old);
    for (int frame = 0; frame < 20; ++frame) {  // a third of a second
        harness.step();
        const float v = AudioEngine::getVolume(old);
        EXPECT_LT(v, last) << "frame " << frame;
        last = v;
    }
    EXPECT_EQ(AudioEngine::getState(old), State::PLAYING);
    // 20 frames make about 0.33 s of the 0.5 s fade, and another 0.2 s brings it to about 0.53 s,
    // past the end.
    harness.stepSeconds(0.2f);
    EXPECT_EQ(AudioEngine::getState(old), State::ERROR) << "stopped once the time has passed";
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler()->isScheduled("MixWeaken", &sound));
    EXPECT_EQ(AudioEngine::getState(now), State::PLAYING);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(now), 0.6f);

    sound.playMusicMix(1.f, kGame, true, 1.f);
    EXPECT_EQ(sound.getMusicID(), now) << "the current path is not mixed into itself";
}

TEST_F(Music, CrossFadesThatCannotFadeStopTheOldTrackAtOnce) {
    struct Case {
        const char* what;
        bool musicOn;
        float seconds;
    };
    // NaN compares false with any number, so a test for a time at or below zero would not catch
    // it.
    for (const Case& c : {Case{"music off", false, 1.f}, Case{"no time", true, 0.f}, Case{"a time that is no number", true, std::nanf("")}}) {
        SCOPED_TRACE(c.what);
        kx::SoundManager m;
        m.playMusic(kTitle, true, 1.f);
        const int old = m.getMusicID();
        m.setMusicCanPlay(c.musicOn);
        m.playMusicMix(c.seconds, kGame, true, 1.f);
        EXPECT_EQ(AudioEngine::getState(old), State::ERROR);
        EXPECT_EQ(m.getPreviousMusicID(), 0);
        EXPECT_FLOAT_EQ(AudioEngine::getVolume(m.getMusicID()), c.musicOn ? 0.3f : 0.f);
        // The engine is static and shared by the managers, so this case's track has to go before
        // the next case plays.
        AudioEngine::stopAll();
    }
}

TEST_F(Music, NoOldTrackKeepsPlayingWhenAFadeIsCutShort) {
    sound.playMusic(kTitle, true, 1.f);
    const int title = sound.getMusicID();
    sound.playMusicMix(1.f, kGame, true, 1.f);
    const int game = sound.getMusicID();
    harness.step(5);
    // Title is no longer the current path, so it starts again under a new id. The manager keeps
    // one previous id, so the first title track must stop to make room for game.
    sound.playMusicMix(1.f, kTitle, true, 1.f);  // a second fade while the first runs
    EXPECT_EQ(AudioEngine::getState(title), State::ERROR);
    EXPECT_EQ(sound.getPreviousMusicID(), game);
    harness.stepSeconds(1.1f);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);

    sound.playMusicMix(1.f, kGame, true, 1.f);
    const int fading = sound.getPreviousMusicID();
    harness.step(5);
    sound.setMusicCanPlay(false);  // switching music off ends the fade
    EXPECT_EQ(AudioEngine::getState(fading), State::ERROR);
    harness.step(5);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(sound.getMusicID()), 0.f);
    // The current track is paused here, so this count includes paused tracks; a second one would
    // be a fading track left behind.
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);
}
