// The daily challenge's own skeletons in the sample pack: the flying gem
// "goal" with a skin for every gem kind the levels use and its three
// animations, and the win's "well_done" with its skin, animation and the
// twelve gem slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/SamplePack.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "modes/ChallengeGameMode.h"
#include "orvelCore/effects/Spine.h"
#include "support/BoardFixtures.h"
#include "support/DirectorHarness.h"

using testsupport::AssetRootScope;
using testsupport::SamplePack;

namespace {

class ChallengePack : public ::testing::Test {
protected:
    void SetUp() override {
        const SamplePack& pack = SamplePack::get();
        ASSERT_TRUE(pack.compiled);
        root = std::make_unique<AssetRootScope>(pack.dir);
        testsupport::clearAnimationCaches();
        harness.runScene();
    }
    void TearDown() override { testsupport::clearAnimationCaches(); }

    std::unique_ptr<AssetRootScope> root;
    testsupport::DirectorHarness harness;
};

TEST_F(ChallengePack, TheFlyingGemHasASkinForEveryGemKindOfTheLevels) {
    ChallengeGameMode::LevelGameData levels;
    levels.load("data/levels.json");
    int largest = 0;
    for (const auto& [id, level] : levels.getLevels()) {
        for (const auto& target : level.targets)
            if (!target.empty()) largest = std::max(largest, target[0] >> 1);
        for (const auto& rule : level.newborn.children) largest = std::max(largest, rule.id >> 1);
    }
    ASSERT_GT(largest, 0);
    kx::Spine* goal = kx::Spine::create("goal", "");
    ASSERT_NE(goal, nullptr);
    for (const char* a : {"goal_1_show", "goal_1_stand", "goal_1_tdead"}) EXPECT_NE(goal->findAnimation(a), nullptr) << a;
    for (int kind = 1; kind <= largest; ++kind) EXPECT_TRUE(goal->setSkin(std::to_string(kind - 1))) << kind;
}

TEST_F(ChallengePack, TheWinAnimationCarriesTwelveGems) {
    kx::Spine* wellDone = kx::Spine::create("well_done", "");
    ASSERT_NE(wellDone, nullptr);
    EXPECT_TRUE(wellDone->setSkin("eg"));
    EXPECT_NE(wellDone->findAnimation("wd_show"), nullptr);
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(wellDone->addSlotChild("wd_gem_" + std::to_string(i), engine::Sprite::create())) << i;
}

}  // namespace
