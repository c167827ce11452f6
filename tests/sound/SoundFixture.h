#pragma once
// Each test of this folder starts with a fresh director, an empty audio
// engine, an asset root holding a few sound files, and a sound manager of its
// own built after the director was reset (so its per-frame reset runs).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/AudioEngine.h"
#include "orvelCore/effects/SoundManager.h"
#include "support/DirectorHarness.h"
#include "support/MemoryAssets.h"

namespace sound_test {

using engine::AudioEngine;
using State = engine::AudioEngine::AudioState;

inline constexpr const char* kClick = "sounds/click.mp3";
inline constexpr const char* kRain = "sounds/rain.ogg";
inline constexpr const char* kWind = "sounds/wind.ogg";
inline constexpr const char* kTitle = "music/title.mp3";
inline constexpr const char* kGame = "music/game.mp3";

class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        AudioEngine::end();
        for (const char* p : {kClick, kRain, kWind, kTitle, kGame}) assets.add(p, "x");
    }
    ~SoundTest() override { AudioEngine::end(); }

    // The calls of one kind recorded since the last clearCalls().
    static std::vector<AudioEngine::Call> calls(const std::string& op) {
        std::vector<AudioEngine::Call> out;
        for (const auto& c : AudioEngine::getCalls())
            if (c.op == op) out.push_back(c);
        return out;
    }

    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    kx::SoundManager sound;
};

}  // namespace sound_test
