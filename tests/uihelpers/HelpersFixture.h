#pragma once
// Each test of this folder starts with a fresh director (720 x 1280), a
// running scene with the form system's UI root, the sprite frames
// "img/0.png" (64 x 64) and "img/finger.png" (48 x 64) of an in-memory page,
// and game action 166 (a 10 s delay) in the action data (loaded once per
// process; ids 0 to 165 run nothing).

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "orvelCore/ui/UIManager.h"
#include "support/DirectorHarness.h"
#include "support/MemoryAssets.h"

namespace helpers_test {

class HelpersTest : public ::testing::Test {
protected:
    HelpersTest();
    ~HelpersTest() override;

    // Steps one frame at a time until `seconds` have passed since the test
    // began (counting the frames stepped so far).
    void stepUntil(float seconds);

    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
    engine::Scene* scene = nullptr;
    kx::UIManager* ui;
    int framesStepped = 0;
};

}  // namespace helpers_test
