/*
 * Checks BoardMap's tiles: setting and replacing single ones, and the wave animation that reports
 * its progress row by row. The fixture sets the scene root before any tile is placed; the wave
 * tests then fill the grid, start the wave and step the harness while callbacks record what ran.
 */
#include <gtest/gtest.h>

#include "board/BoardMap.h"
#include "engine/io/AudioEngine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "support/BoardFixtures.h"
#include "support/DirectorHarness.h"

namespace {

class BoardMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::addPlainSpriteFrames({"img/block_di.png", "img/block_di_1.png"});
        scene = harness.runScene();
        tiles.setNodeRoot(scene);
    }
    void fillAll() {
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) tiles.setBoard(x, y, "img/block_di.png");
    }
    testsupport::DirectorHarness harness;
    testsupport::BoardGeometryScope geometry;
    engine::Scene* scene = nullptr;
    BoardMap tiles;
};

TEST_F(BoardMapTest, SettingATileTwiceKeepsTheSecond) {
    tiles.setBoard(2, 3, "img/block_di.png");
    tiles.setBoard(2, 3, "img/block_di_1.png");
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    ASSERT_NE(tiles.getTile(2, 3), nullptr);
    EXPECT_EQ(tiles.getTile(2, 3)->getParent(), scene);
    EXPECT_EQ(tiles.getTile(2, 3)->getLocalZOrder(), 0);
    // A picture that is not registered leaves the earlier tile in place.
    tiles.setBoard(2, 3, "img/missing.png");
    EXPECT_NE(tiles.getTile(2, 3), nullptr);
}

TEST_F(BoardMapTest, WaveRunsEachRowStepOnceInOrderThenEnd) {
    fillAll();
    std::vector<std::pair<int, float>> steps;
    // If the end callback never runs, endAt stays at -1 and fails the check below.
    float endAt = -1, now = 0;
    tiles.playWaveAnimation([&](int row) { steps.emplace_back(row, now); }, [&] { endAt = now; });
    EXPECT_EQ(tiles.getTile(5, 5)->getOpacity(), 0);
    for (int f = 0; f < 60; ++f) {
        harness.step();
        // The clock moves after the step, so a callback records the start of its frame; the
        // tolerance of 0.02 covers that.
        now += testsupport::DirectorHarness::kFrame;
    }
    ASSERT_EQ(steps.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(steps[static_cast<size_t>(i)].first, i);
        // Row 0 steps at 0.2 s and row 9 at 0.2 + 0.45 = 0.65 s, which is also when the end
        // callback is due.
        EXPECT_NEAR(steps[static_cast<size_t>(i)].second, 0.2f + 0.05f * static_cast<float>(i), 0.02f);
    }
    EXPECT_NEAR(endAt, 0.65f, 0.02f);
    EXPECT_EQ(tiles.getTile(9, 9)->getOpacity(), 255);
}

TEST_F(BoardMapTest, AMissingLastTileStillRunsItsRowStep) {
    // Column 9 stays empty, so a row step may not depend on the last tile of its row.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 9; ++x) tiles.setBoard(x, y, "img/block_di.png");
    int steps = 0, ends = 0;
    tiles.playWaveAnimation([&](int) { ++steps; }, [&] { ++ends; });
    harness.stepSeconds(1.f);
    EXPECT_EQ(steps, 10);
    EXPECT_EQ(ends, 1);
    tiles.playWaveAnimation(nullptr, nullptr);
    harness.stepSeconds(1.f);
}

}  // namespace
