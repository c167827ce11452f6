/*
 * Tests a single ObjJewel cell: how a packed id splits into fields, which pictures and layers
 * follow from them, and how the ways of emptying a cell differ. Cells normally sit on a running
 * scene, because die leaves a ghost on the cell's parent and fades need frames to run. Pictures
 * come from the sprite frame cache, which the fixture fills before any cell is made.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "board/ObjJewel.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "support/BoardFixtures.h"
#include "support/DirectorHarness.h"

namespace {

using testsupport::DirectorHarness;

// Compares frame pointers with what the cache holds under the name at the time of the call, so a
// sprite still on a replaced frame no longer matches. A null sprite matches nothing.
bool shows(const engine::Sprite* sprite, const std::string& frame) {
    return sprite && sprite->getSpriteFrame() == engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
}

class CellTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::addBoardSpriteFrames();
        scene = harness.runScene();
    }
    ObjJewel* newCell() {
        ObjJewel* cell = ObjJewel::create();
        scene->addChild(cell);
        return cell;
    }
    DirectorHarness harness;
    testsupport::BoardGeometryScope geometry;
    engine::Scene* scene = nullptr;
};

TEST_F(CellTest, PackedIdsUnpackIntoFieldsWithinTheirWidths) {
    ObjJewel* cell = newCell();
    // Bit 0 is Used, bits 1 to 4 hold the colour, 5 to 9 the gem and 10 to 11 the chain. With both
    // a gem and a colour set, the gem decides the picture.
    cell->setId(2153);  // 1 + 2*4 + 32*3 + 1024*2
    EXPECT_EQ(cell->getProperty(ObjJewel::Used), 1);
    EXPECT_EQ(cell->getProperty(ObjJewel::Color), 4);
    EXPECT_EQ(cell->getProperty(ObjJewel::ChallengeJewel), 3);
    EXPECT_EQ(cell->getProperty(ObjJewel::Shell), 2);
    EXPECT_EQ(cell->getId(), 2153);
    EXPECT_TRUE(shows(cell->getMainSprite(), "img/3_c.png"));
    // A new cell starts with lastColor 1, and the 4 in this id is not recorded.
    EXPECT_EQ(cell->lastColor(), 1) << "a gem leaves lastColor alone";

    // 4105 loses bit 12 and leaves 9.
    cell->setId(4096 + 9);  // bit 12 lies beyond the chain field
    EXPECT_EQ(cell->getId(), 9);

    // 16 needs five bits and the field has four. Unmasked, it would land on bit 5 and turn the
    // cell into gem 1.
    cell->setProperty(ObjJewel::Color, 16);  // too wide for the colour field
    EXPECT_EQ(cell->getProperty(ObjJewel::ChallengeJewel), 0) << "the colour spilled into the gem field";
    EXPECT_EQ(cell->getId() >> 5, 0);
}

TEST_F(CellTest, StaticHelpers) {
    EXPECT_EQ(ObjJewel::GetChallengeImageName(1), "img/1_a.png");
    EXPECT_EQ(ObjJewel::GetChallengeImageName(26), "img/26_z.png");
    EXPECT_EQ(ObjJewel::ConvertIdToColor(9), 4);
    EXPECT_EQ(ObjJewel::GetAllColor(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    int p[4];
    ObjJewel::IdToProperty(2153, p);
    EXPECT_EQ(ObjJewel::PropertyToId(p), 2153);
    EXPECT_EQ(ObjJewel::ColorSkinName(5), "skyblue");
    // An unknown colour gives an empty name, and the lookup must not add it to the table, as
    // operator[] on a std::map would.
    EXPECT_EQ(ObjJewel::ColorSkinName(7), "");
    EXPECT_EQ(ObjJewel::JewelColorSourceName.size(), 6u) << "a lookup inserted an entry";
}

TEST_F(CellTest, MainImageFollowsTheProperties) {
    ObjJewel* cell = newCell();
    EXPECT_FALSE(cell->getMainSprite()->isVisible());
    // Occupied without a colour shows the plain block; 9 adds colour 4 and with it the red
    // picture.
    cell->setId(1);
    EXPECT_TRUE(cell->getMainSprite()->isVisible());
    EXPECT_TRUE(shows(cell->getMainSprite(), "img/block.png"));
    cell->setId(9);
    EXPECT_TRUE(shows(cell->getMainSprite(), "img/red.png"));
    EXPECT_EQ(cell->lastColor(), 4);
    cell->setId(0);
    EXPECT_FALSE(cell->getMainSprite()->isVisible());
    EXPECT_EQ(cell->getId(), 0);
    // Colours 7 to 15 have no picture: the cell shows nothing and keeps its
    // last colour.
    cell->setId(1 | (9 << 1));
    EXPECT_FALSE(cell->getMainSprite()->isVisible());
    EXPECT_EQ(cell->lastColor(), 4);
}

TEST_F(CellTest, ShadowPreviewTable) {
    struct Case {
        bool on;
        int id;
        const char* frame;
        int opacity;
    };
    // Ids with a colour or a gem preview at opacity 75, while id 1, which has neither, uses its
    // own picture at full opacity.
    const Case cases[] = {
        {true, 1, "img/0.png", 255},
        {true, 9, "img/red.png", 75},
        {true, 2153, "img/3_c.png", 75},
    };
    for (const Case& c : cases) {
        ObjJewel* cell = newCell();
        cell->setShadowVisible(c.on, c.id);
        EXPECT_TRUE(cell->isShadowVisible()) << c.id;
        EXPECT_TRUE(shows(cell->getShadowSprite(), c.frame)) << c.id;
        EXPECT_EQ(cell->getShadowSprite()->getOpacity(), c.opacity) << c.id;
        EXPECT_EQ(cell->getId(), 0) << "the preview changed the cell";
        // The id passed while hiding must not count: the shadow goes but keeps the picture of its
        // case.
        cell->setShadowVisible(false, 9);
        EXPECT_FALSE(cell->isShadowVisible());
        EXPECT_TRUE(shows(cell->getShadowSprite(), c.frame)) << "hiding changed the picture";
    }
}

TEST_F(CellTest, HighlightGreyAndHints) {
    ObjJewel* cell = newCell();
    cell->setId(3);  // blue
    // The highlight takes the colour asked for, not the cell's own blue, and records it in
    // lastColor.
    cell->setHighlightVisible(true, ObjJewel::Red);
    EXPECT_TRUE(cell->isHighlightVisible());
    EXPECT_TRUE(shows(cell->getHighlightSprite(), "img/red2.png"));
    EXPECT_EQ(cell->lastColor(), 4);
    cell->setHighlightVisible(false, 0);
    EXPECT_FALSE(cell->isHighlightVisible());
    EXPECT_EQ(cell->lastColor(), 4) << "switching off keeps lastColor";
    // A colour without a highlight picture shows none.
    cell->setHighlightVisible(true, 9);
    EXPECT_FALSE(cell->isHighlightVisible());
    EXPECT_EQ(cell->lastColor(), 4);

    ObjJewel* gem = newCell();
    // Gem 2 without a colour, id 65: a gem cell refuses both highlight and grey.
    gem->setId(1 | (2 << 5));
    gem->setHighlightVisible(true, ObjJewel::Red);
    EXPECT_FALSE(gem->isHighlightVisible());
    gem->setGreyVisible(true);
    EXPECT_FALSE(gem->isGreyVisible());
    cell->setGreyVisible(true);
    EXPECT_TRUE(cell->isGreyVisible());

    cell->setHintVisible(true);
    EXPECT_TRUE(cell->isHintVisible());
    cell->setGuideHintVisible(true);
    EXPECT_TRUE(cell->getGuideHintSprite()->isVisible());
}

TEST_F(CellTest, LayersShownInAnyOrderKeepTheirStacking) {
    ObjJewel* cell = newCell();
    // The order of these calls must not matter: stacking comes from the z order of each layer, not
    // from when it was first shown.
    cell->setGreyVisible(true);
    cell->setHighlightVisible(true, ObjJewel::Red);
    cell->setId(9);
    cell->setShadowVisible(true, 9);
    struct Layer {
        engine::Sprite* sprite;
        int z;
    };
    const Layer layers[] = {{cell->getMainSprite(), ObjJewel::MainLayer},
                            {cell->getShadowSprite(), ObjJewel::ShadowLayer},
                            {cell->getHighlightSprite(), ObjJewel::HighlightLayer},
                            {cell->getGreySprite(), ObjJewel::GreyLayer}};
    for (const Layer& l : layers) {
        ASSERT_NE(l.sprite, nullptr) << l.z;
        EXPECT_EQ(l.sprite->getParent(), cell) << l.z;
        EXPECT_EQ(l.sprite->getLocalZOrder(), l.z);
        EXPECT_EQ(l.sprite->getPosition(), engine::Vec2::ZERO) << l.z;
    }
    EXPECT_TRUE(shows(cell->getMainSprite(), "img/red.png"));
    // setId came after the highlight and changed the main image; the highlight keeps the
    // colourless picture it was given.
    EXPECT_TRUE(shows(cell->getHighlightSprite(), "img/block_tips.png")) << "switched on while the cell had no colour";
    EXPECT_FALSE(cell->getHintSprite()->isVisible()) << "a layer never shown is made hidden";
}

TEST_F(CellTest, GreyFadesInAndOut) {
    ObjJewel* cell = newCell();
    cell->setId(9);
    cell->showGreyFadeIn(0.5f);
    // Visible but transparent at first; the fade then raises the opacity to 255 over half a
    // second.
    EXPECT_TRUE(cell->isGreyVisible());
    EXPECT_EQ(cell->getGreySprite()->getOpacity(), 0);
    harness.stepSeconds(0.6f);
    EXPECT_EQ(cell->getGreySprite()->getOpacity(), 255);
    cell->showGreyFadeOut(0.2f);
    harness.stepSeconds(0.3f);
    EXPECT_FALSE(cell->isGreyVisible());
}

TEST_F(CellTest, DieOnAPlainCellEmptiesAtOnceAndLeavesAGhostUntilTheDelay) {
    ObjJewel* cell = newCell();
    cell->setPosition(100, 200);
    cell->setId(9);
    const size_t before = scene->getChildrenCount();
    // The cell is free for a new piece at once, while a ghost with the old id stands in its place
    // until the delay has passed.
    cell->die(0.5f);
    EXPECT_EQ(cell->getId(), 0);
    EXPECT_FALSE(cell->getMainSprite()->isVisible());
    ASSERT_EQ(scene->getChildrenCount(), before + 1) << "no ghost";
    auto* ghost = dynamic_cast<ObjJewel*>(scene->getChildren().back());
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->getId(), 9);
    EXPECT_EQ(ghost->getPosition(), engine::Vec2(100, 200));
    EXPECT_TRUE(ghost->isHighlightVisible());
    harness.stepSeconds(0.6f);
    // The pointer is compared as an address and not dereferenced, since the ghost may have been
    // freed.
    for (engine::Node* child : scene->getChildren()) EXPECT_NE(child, ghost) << "the ghost outlived the delay";
}

TEST_F(CellTest, DieLeavesEmptyCellsAloneAndNeedsAParentForItsGhost) {
    ObjJewel* empty = newCell();
    const size_t before = scene->getChildrenCount();
    empty->die(0.5f);
    EXPECT_EQ(scene->getChildrenCount(), before);

    // No parent holds this cell, so the RefPtr keeps it alive. There is nowhere to put a ghost,
    // yet the cell must still empty.
    engine::RefPtr<ObjJewel> orphan(ObjJewel::create());
    orphan->setId(9);
    orphan->die(0.1f);
    EXPECT_EQ(orphan->getId(), 0);
}

TEST_F(CellTest, ChainedCellsLoseALevelAtOnce) {
    ObjJewel* cell = newCell();
    // Red under chain level 2: two deaths strip the chain, 2 to 1 to 0, with the cell still
    // occupied, and the third empties it.
    cell->setId(9 | (2 << 10));
    cell->die(5.f);
    EXPECT_EQ(cell->getProperty(ObjJewel::Shell), 1) << "the delay must not apply to a chain";
    EXPECT_TRUE(cell->isUsed());
    cell->die(5.f);
    EXPECT_EQ(cell->getProperty(ObjJewel::Shell), 0);
    EXPECT_TRUE(cell->isUsed());
    cell->die(0.f);
    EXPECT_FALSE(cell->isUsed());
}

TEST_F(CellTest, JustDieAndJustSetIdChangeNoImage) {
    ObjJewel* cell = newCell();
    cell->setId(9);
    const size_t before = scene->getChildrenCount();
    // Changes the id alone: the red picture stays up and no ghost joins the scene.
    cell->justDie();
    EXPECT_EQ(cell->getId(), 0);
    EXPECT_TRUE(cell->getMainSprite()->isVisible()) << "justDie touched the image";
    cell->justSetId(9);
    EXPECT_EQ(cell->getId(), 9);
    EXPECT_EQ(scene->getChildrenCount(), before);
    cell->setId(9 | (3 << 10));
    // Here too the chain takes the loss: one level goes, 3 to 2, and the cell stays.
    cell->justDie();
    EXPECT_EQ(cell->getProperty(ObjJewel::Shell), 2);
}

TEST_F(CellTest, PicturesFollowFramesReplacedOrRemovedInTheCache) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    ObjJewel* cell = newCell();
    cell->setId(9);
    // Holds the original frame, which the cache lets go of when it is replaced, so that it can be
    // put back at the end.
    engine::RefPtr<engine::SpriteFrame> red(cache->getSpriteFrameByName("img/red.png"));
    ASSERT_TRUE(red);
    // Another frame under the same name: cells made or refreshed after show it.
    cache->addSpriteFrame(engine::SpriteFrame::createWithTexture(red->getTexture(), engine::Rect(0, 0, 1, 1)), "img/red.png");
    ASSERT_NE(cache->getSpriteFrameByName("img/red.png"), red.get());
    ObjJewel* fresh = newCell();
    fresh->setId(9);
    EXPECT_TRUE(shows(fresh->getMainSprite(), "img/red.png"));
    // Going to blue and back makes the cell look its picture up again, and it must find the new
    // frame, not a remembered one.
    cell->setId(3);
    cell->setId(9);
    EXPECT_TRUE(shows(cell->getMainSprite(), "img/red.png"));
    // A removed picture is no longer shown (the layer keeps what it showed).
    cache->removeSpriteFrameByName("img/blue.png");
    cell->setId(3);
    EXPECT_TRUE(shows(cell->getMainSprite(), "img/red.png"));
    // The cache is a shared singleton, so the original red and the removed blue go back in.
    cache->addSpriteFrame(red.get(), "img/red.png");
    testsupport::addBoardSpriteFrames();
}

TEST_F(CellTest, MissingPicturesLeaveLayersOutAndTheCellWorks) {
    // Removed before the cell is made, so the grey layer has no sprite. The calls below must cope
    // with that, as must the frames stepped at the end.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("img/gray.png");
    ObjJewel* cell = newCell();
    EXPECT_EQ(cell->getGreySprite(), nullptr);
    cell->setId(9);
    cell->setGreyVisible(true);
    cell->showGreyFadeIn(0.1f);
    EXPECT_FALSE(cell->isGreyVisible());
    EXPECT_EQ(cell->getId(), 9);
    harness.step(10);
}

}  // namespace
