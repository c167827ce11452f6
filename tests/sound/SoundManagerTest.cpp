// Sounds by path, loops, the sound switch and the per-frame limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/SoundFixture.h"

using namespace sound_test;

namespace {

class Sounds : public SoundTest {};

}  // namespace

// Two outcomes are told apart: whether play2d is called at all and whether an id other than -1
// comes back. A file the engine lacks passes the manager and fails in the engine, while an empty
// path is refused before it.
TEST_F(Sounds, WhatPlayingByPathStartsAndWhatItRefuses) {
    const engine::AudioProfile ui{"ui", 0, 0.0};
    struct Case {
        const char* what;
        bool soundOn;
        std::string path;
        bool loop;
        const engine::AudioProfile* profile;
        bool asksEngine;  // whether play2d is called
        bool playing;     // whether an id comes back
    };
    const std::vector<Case> cases = {
        {"a sound", true, kClick, false, nullptr, true, true},
        {"with a profile", true, kClick, false, &ui, true, true},
        {"a loop", true, kRain, true, nullptr, true, true},
        {"an empty path", true, "", false, nullptr, false, false},
        {"an empty loop path", true, "", true, nullptr, false, false},
        {"a file the engine lacks", true, "sounds/none.mp3", false, nullptr, true, false},
        {"a sound while sound is off", false, kClick, false, nullptr, false, false},
        {"a loop while sound is off", false, kWind, true, nullptr, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new manager per case keeps the switch and the registered loops of one case out of the
        // next.
        kx::SoundManager m;
        m.setSoundVolume(0.5f);
        m.setSoundCanPlay(c.soundOn);
        AudioEngine::clearCalls();
        const int id = m.playSound(c.path, c.loop, 0.4f, c.profile);
        EXPECT_EQ(id != -1, c.playing) << id;
        auto plays = calls("play2d");
        ASSERT_EQ(plays.size(), c.asksEngine ? 1u : 0u);
        if (!c.asksEngine) continue;
        EXPECT_EQ(plays[0].path, c.path);
        EXPECT_EQ(plays[0].loop, c.loop);
        // 0.5 times 0.4 is 0.2, also for the loop started while sound is off: it is asked for at
        // that volume and silenced afterwards.
        EXPECT_FLOAT_EQ(plays[0].volume, 0.5f * 0.4f) << "sound volume times the factor";
        EXPECT_EQ(plays[0].profile, c.profile ? c.profile->name : "");
    }
}

TEST_F(Sounds, LoopsStartedWhileSoundIsOffWaitSilentlyForTheSwitch) {
    sound.setSoundVolume(0.6f);
    const int plain = sound.playSound(kClick, false, 1.f);
    sound.setSoundCanPlay(false);
    // A loop has to get an id even now, because the switch later resumes it through that id; a
    // sound that does not loop would be refused.
    const int rain = sound.playSound(kRain, true, 0.5f);
    ASSERT_NE(rain, -1);
    EXPECT_EQ(AudioEngine::getState(rain), State::PAUSED);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(rain), 0.f);
    EXPECT_EQ(AudioEngine::getState(plain), State::PLAYING) << "switching off leaves other sounds alone";

    sound.setSoundCanPlay(true);
    EXPECT_EQ(AudioEngine::getState(rain), State::PLAYING);
    // The factor 0.5 of the start is not remembered: 0.6 comes back, not 0.3.
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(rain), 0.6f) << "a resumed loop gets the sound volume";

    sound.setSoundCanPlay(false);
    EXPECT_EQ(AudioEngine::getState(rain), State::PAUSED);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(rain), 0.f);
    EXPECT_EQ(AudioEngine::getState(plain), State::PLAYING);
}

TEST_F(Sounds, SwitchingToTheSameValueOrSettingTheVolumeWhileOffChangesNothing) {
    // A registered loop is running, so a switch that acted again would show up as engine calls.
    sound.playSound(kRain, true, 1.f);
    sound.setSoundVolume(0.8f);
    AudioEngine::clearCalls();
    sound.setSoundCanPlay(true);
    EXPECT_TRUE(AudioEngine::getCalls().empty());

    sound.setSoundCanPlay(false);
    AudioEngine::clearCalls();
    sound.setSoundCanPlay(false);
    EXPECT_TRUE(AudioEngine::getCalls().empty());
    sound.setSoundVolume(0.2f);
    // The 0.2 is ignored while sound is off, so the loop returns at 0.8 after the switch.
    EXPECT_FLOAT_EQ(sound.getSoundVolume(), 0.8f);
    sound.setSoundCanPlay(true);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(sound.getLoopSounds().at(kRain)), 0.8f);
}

// Loops are registered by path with one id each, so a second start of a path stops the first id
// and takes over its entry, while the other path is left alone.
TEST_F(Sounds, ALoopPathHoldsOnlyItsLatestStart) {
    const int first = sound.playSound(kRain, true, 1.f);
    const int wind = sound.playSound(kWind, true, 1.f);
    const int second = sound.playSound(kRain, true, 1.f);
    EXPECT_NE(first, second);
    EXPECT_EQ(AudioEngine::getState(first), State::ERROR) << "the first start was stopped";
    EXPECT_EQ(AudioEngine::getState(second), State::PLAYING);
    EXPECT_EQ(AudioEngine::getState(wind), State::PLAYING);
    EXPECT_EQ(sound.getLoopSounds().at(kRain), second);

    sound.setLoopSoundStop(kRain);
    EXPECT_EQ(AudioEngine::getState(second), State::ERROR);
    EXPECT_EQ(sound.getLoopSounds().count(kRain), 1u) << "the entry stays after a stop";
    AudioEngine::clearCalls();
    sound.setLoopSoundStop("sounds/never.ogg");
    EXPECT_TRUE(AudioEngine::getCalls().empty());

    // A loop start refused by the limit is registered as -1 and stops the one before.
    sound.setAudioCountPerFrame(0);
    sound.setLimitAudioCountPerFrame(true);
    // A new frame clears the counts, so the next start meets a path without one.
    harness.step();
    sound.playSound(kWind, true, 1.f);  // a path without a count always passes
    // The id is read now because the refused start below overwrites the entry with -1.
    const int windAgain = sound.getLoopSounds().at(kWind);
    // The start before left a count of 1, which is not below the limit of 0. A limit of 0 thus
    // lets one start pass, like a limit of 1.
    EXPECT_EQ(sound.playSound(kWind, true, 1.f), -1);
    EXPECT_EQ(sound.getLoopSounds().at(kWind), -1);
    EXPECT_EQ(AudioEngine::getState(windAgain), State::ERROR);
}

TEST_F(Sounds, PerFrameLimitOfStartsOfOnePath) {
    struct Case {
        const char* what;
        bool limiting;
        int limit;
        int passing;  // starts of one path that pass in one frame (of 8)
    };
    const std::vector<Case> cases = {
        {"as built: limiting off", false, 5, 8},
        {"built limit switched on", true, 5, 5},
        {"the game's settings", true, 2, 2},
        {"limit 1", true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kx::SoundManager m;
        EXPECT_EQ(m.getAudioCountPerFrame(), 5);
        EXPECT_FALSE(m.isLimitAudioCountPerFrame());
        // The limit and the limiting switch are set separately: in the first case a limit of 5
        // refuses nothing because limiting is off.
        m.setAudioCountPerFrame(c.limit);
        m.setLimitAudioCountPerFrame(c.limiting);
        for (int frame = 0; frame < 2; ++frame) {
            int passed = 0;
            // A start that passes adds 1. With limit 2, the first start finds no count and the
            // second a count of 1, so both pass; the other six find 2 and return -1.
            for (int i = 0; i < 8; ++i) passed += m.playSound(kClick, false, 1.f) != -1;
            EXPECT_EQ(passed, c.passing) << "frame " << frame;
            EXPECT_NE(m.playSound(kRain, false, 1.f), -1) << "another path has its own count";
            harness.step();  // the next frame starts the counts again
        }
    }
}

TEST_F(Sounds, StopPauseAndResumeGoToTheEngine) {
    const int a = sound.playSound(kClick, false, 1.f);
    const int b = sound.playSound(kRain, true, 1.f);
    // Pausing takes the plain sound as well as the registered loop, unlike the sound switch, which
    // leaves the plain one playing.
    sound.pauseAll();
    EXPECT_EQ(AudioEngine::getState(a), State::PAUSED);
    EXPECT_EQ(AudioEngine::getState(b), State::PAUSED);
    sound.resumeAll();
    EXPECT_EQ(AudioEngine::getState(b), State::PLAYING);
    sound.setSoundStop(a);
    EXPECT_EQ(AudioEngine::getState(a), State::ERROR);
    // Click was stopped by its id above, so the loop is what remains to be stopped here.
    sound.setAllSoundStop();
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
}
