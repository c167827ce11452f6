// The cells' skeletons: the chain overlay and the break and shine animations,
// on small in-memory skeletons.
#include <gtest/gtest.h>

#include "board/ObjJewel.h"
#include "engine/scene/Scene.h"
#include "orvelCore/effects/Spine.h"
#include "spine/AnimationState.h"
#include "spine/Skeleton.h"
#include "spine/Skin.h"
#include "spine/TrackEntry.h"
#include "support/BoardFixtures.h"
#include "support/DirectorHarness.h"
#include "support/MemoryAssets.h"

namespace {

// Gives a missing skeleton a readable name, so a comparison fails with text instead of
// dereferencing null.
std::string playing(kx::Spine* s) { return s ? s->getAnimationName(nullptr) : "<no skeleton>"; }
// Looks at track 0. No skeleton or no current animation also counts as not looping, so false alone
// does not show that something plays.
bool looping(kx::Spine* s) {
    spine::TrackEntry* e = s ? s->getState()->getCurrent(0) : nullptr;
    return e && e->getLoop();
}
std::string skin(kx::Spine* s) { return s && s->getSkeleton()->getSkin() ? s->getSkeleton()->getSkin()->getName() : ""; }

// The assets are declared first and so outlive the harness, and TearDown clears the animation
// caches while both still exist.
class CellAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::addBoardSpriteFrames();
        testsupport::addBoardSkeletons(assets);
        scene = harness.runScene();
    }
    void TearDown() override { testsupport::clearAnimationCaches(); }
    ObjJewel* newCell() {
        ObjJewel* cell = ObjJewel::create();
        scene->addChild(cell);
        return cell;
    }
    // The break skeletons on the scene.
    std::vector<kx::Spine*> breaks() const {
        std::vector<kx::Spine*> out;
        // Direct children are enough, and leave out the chain and shine skeletons that belong to
        // the cells.
        for (engine::Node* n : scene->getChildren())
            if (auto* s = dynamic_cast<kx::Spine*>(n)) out.push_back(s);
        return out;
    }
    testsupport::MemoryAssets assets;
    testsupport::DirectorHarness harness;
    testsupport::BoardGeometryScope geometry;
    engine::Scene* scene = nullptr;
};

TEST_F(CellAnimationTest, ChainOverlayShowsTheChainLevel) {
    ObjJewel* cell = newCell();
    ASSERT_NE(cell->getChainSpine(), nullptr);
    ASSERT_NE(cell->getShineSpine(), nullptr);
    EXPECT_EQ(cell->getChainSpine()->getLocalZOrder(), ObjJewel::ChainLayer);
    // 2153 = 1 + 2 * 4 + 32 * 3 + 1024 * 2: occupied, colour 4, gem 3, chain level 2.
    cell->setId(2153);
    EXPECT_EQ(cell->getChainSpine()->getName(), "shell2");
    EXPECT_EQ(playing(cell->getChainSpine()), "chains_2_stand");
    EXPECT_TRUE(looping(cell->getChainSpine()));
    EXPECT_TRUE(cell->getChainSpine()->isVisible());

    ObjJewel* three = newCell();
    three->setProperty(ObjJewel::Shell, 3);
    EXPECT_FALSE(three->getChainSpine()->isVisible()) << "level 3 has no overlay of its own";
    cell->setId(0);
    // Half a second after the cell empties, the overlay must be hidden and its recorded name
    // cleared.
    harness.stepSeconds(0.5f);
    EXPECT_FALSE(cell->getChainSpine()->isVisible());
    EXPECT_EQ(cell->getChainSpine()->getName(), "");
}

TEST_F(CellAnimationTest, AChainedCellDiesOneLevelAndKeepsItsOverlayName) {
    ObjJewel* cell = newCell();
    cell->setId(9 | (2 << 10));
    // The level falls to 1 at once despite the delay. The overlay plays the break of level 2 and,
    // within 0.4 s, moves on to the loop of level 1.
    cell->die(0.5f);
    EXPECT_EQ(cell->getProperty(ObjJewel::Shell), 1);
    EXPECT_EQ(playing(cell->getChainSpine()), "chains_2_dead");
    harness.stepSeconds(0.4f);
    EXPECT_EQ(playing(cell->getChainSpine()), "chains_1_stand");
    EXPECT_TRUE(looping(cell->getChainSpine()));
    EXPECT_EQ(cell->getChainSpine()->getName(), "shell2") << "the break leaves the recorded level";
    EXPECT_TRUE(cell->getChainSpine()->isVisible());
}

TEST_F(CellAnimationTest, APlainCellBreaksInItsColourAfterTheDelay) {
    ObjJewel* cell = newCell();
    cell->setPosition(100, 300);
    cell->setId(9);
    cell->die(0.5f);
    EXPECT_TRUE(breaks().empty());
    // Stops at 0.45 s, just short of the delay of 0.5; the next 0.1 s carries the clock past it.
    harness.stepSeconds(0.45f);
    EXPECT_TRUE(breaks().empty()) << "the break waits for the delay";
    harness.stepSeconds(0.1f);
    ASSERT_EQ(breaks().size(), 1u);
    kx::Spine* b = breaks()[0];
    EXPECT_EQ(b->getLocalZOrder(), ObjJewel::kBreakZOrder);
    EXPECT_EQ(b->getPosition(), engine::Vec2(100, 300));
    EXPECT_EQ(skin(b), "red");
    // Compares the prefix alone, so whichever dead_ animation is playing will do.
    EXPECT_EQ(playing(b).substr(0, 5), "dead_");
    EXPECT_FALSE(looping(b));
    // By 1.15 s after die the break has played through once and left the scene.
    harness.stepSeconds(0.6f);
    EXPECT_TRUE(breaks().empty()) << "the break removes itself when it ends";
}

TEST_F(CellAnimationTest, AGhostWithoutColourBreaksInTheLastColour) {
    ObjJewel* cell = newCell();
    cell->setId(9);  // red: lastColor 4
    cell->setId(1);  // occupied, no colour
    EXPECT_EQ(cell->lastColor(), 4);
    cell->die(0.f);
    harness.stepSeconds(0.05f);
    ASSERT_EQ(breaks().size(), 1u);
    EXPECT_EQ(skin(breaks()[0]), "red");

    ObjJewel* gem = newCell();
    // Gem 3 without a colour, id 97. The red break from above is still on the scene, so a count of
    // one means the gem added none.
    gem->setId(1 | (3 << 5));
    gem->die(0.f);
    harness.stepSeconds(0.05f);
    EXPECT_EQ(breaks().size(), 1u) << "a gem flies to its target: no break";
}

TEST_F(CellAnimationTest, IdleShineTakesTheLastColourAndHidesWhenDone) {
    ObjJewel* cell = newCell();
    // 7 = 1 + 2 * 3, which is colour 3.
    cell->setId(7);  // purple
    cell->playLightEffect();
    EXPECT_TRUE(cell->getShineSpine()->isVisible());
    EXPECT_EQ(skin(cell->getShineSpine()), "purple");
    EXPECT_EQ(playing(cell->getShineSpine()), "stand");
    // No call hides the shine here: it goes by itself when its animation has ended, within 0.6 s.
    harness.stepSeconds(0.6f);
    EXPECT_FALSE(cell->getShineSpine()->isVisible());
}

}  // namespace
