// The board on the sample pack: every picture, skeleton, skin, animation and
// sound the cells, pieces, tiles and the play layer name is in the built
// pack, and a row-and-column clear runs its ghosts and breaks to the end,
// read from the recorded draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "support/SamplePack.h"
#include "board/BlockMap.h"
#include "board/ObjJewel.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/effects/SpineAnimationData.h"
#include "support/BoardFixtures.h"
#include "support/DirectorHarness.h"

using testsupport::AssetRootScope;
using testsupport::SamplePack;

namespace {

// Sets up a running scene over the built sample pack. Members are destroyed in reverse order, so
// the asset root goes last, after the harness that may still hold what was loaded from it.
class BoardPack : public ::testing::Test {
protected:
    void SetUp() override {
        const SamplePack& pack = SamplePack::get();
        // A fatal failure in SetUp keeps the test body from running, so a pack that did not build
        // is reported once and not as a row of missing pictures.
        ASSERT_TRUE(pack.compiled);
        // Must come before the loads below, whose paths are relative to the asset root.
        root = std::make_unique<AssetRootScope>(pack.dir);
        // Skeletons cached by an earlier test could come from another root and hide a gap in this
        // pack.
        testsupport::clearAnimationCaches();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("plist/imgs.plist"));
        scene = harness.runScene();
    }
    // Runs before the members are destroyed, so the caches are emptied while the asset root still
    // stands.
    void TearDown() override { testsupport::clearAnimationCaches(); }

    // A pointer, because the scope can be opened only after the pack is known to have compiled.
    std::unique_ptr<AssetRootScope> root;
    testsupport::DirectorHarness harness;
    testsupport::BoardGeometryScope geometry;
    engine::Scene* scene = nullptr;
};

TEST_F(BoardPack, EveryPictureSkeletonAndSoundTheBoardNamesIsThere) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    std::vector<std::string> names = {"img/block.png",  "img/0.png",    "img/block_tips.png", "img/block_hint.png",
                                      "img/gray.png",   "img/shadow.png", "img/ad.png",      "img/block_di.png",
                                      "img/block_di_1.png", "img/block_di_2.png"};
    // These names come without their folder, while the highlight names in the next loop are
    // already complete.
    for (const auto& [c, file] : ObjJewel::JewelColorSourceName) names.push_back("img/" + file);
    for (const auto& [c, file] : ObjJewel::JewelHighLightColorSourceName) names.push_back(file);
    for (int k = 1; k <= 4; ++k) names.push_back(ObjJewel::GetChallengeImageName(k));
    for (const std::string& n : names) EXPECT_NE(frames->getSpriteFrameByName(n), nullptr) << n;

    struct Skeleton {
        const char* name;
        std::vector<std::string> animations, skins;
    };
    const Skeleton skeletons[] = {
        {"chains_dead", {"chains_1_stand", "chains_2_stand", "chains_1_dead", "chains_2_dead"}, {}},
        {"block_dead", {"dead_1", "dead_2", "dead_3", "stand"}, {"blue", "green", "purple", "red", "skyblue", "yellow"}},
    };
    // A skeleton that fails to load ends the test, as it would be dereferenced next; a missing
    // animation or skin is only noted, so one run lists them all.
    for (const Skeleton& s : skeletons) {
        kx::Spine* spine = kx::Spine::create(s.name, "");
        ASSERT_NE(spine, nullptr) << s.name;
        for (const std::string& a : s.animations) EXPECT_NE(spine->findAnimation(a), nullptr) << s.name << " " << a;
        for (const std::string& k : s.skins) EXPECT_TRUE(spine->setSkin(k)) << s.name << " " << k;
    }
    for (int c : ObjJewel::GetAllColor()) EXPECT_FALSE(ObjJewel::ColorSkinName(c).empty());

    auto* sound = kx::SingletonT<kx::SoundManager>::getInstance();
    ASSERT_TRUE(sound->initWithFile("Scene/music.bin"));
    const auto& list = sound->getSoundList();
    for (const char* s : {"sounds/refresh.mp3", "sounds/block_putdown.mp3", "sounds/block_pickup.mp3", "sounds/spin.mp3"})
        EXPECT_NE(std::find(list.begin(), list.end(), s), list.end()) << s;
}

TEST_F(BoardPack, ARowAndAColumnClearToTheEnd) {
    BlockMap board;
    board.setNodeRoot(scene);
    board.init();
    ASSERT_NE(board.at(0, 0)->getChainSpine(), nullptr) << "the pack's chain skeleton did not load";
    // Gives odd ids from 3 to 13 by diagonal: (0, 0) gets 2 * 1 + 1 = 3 and (5, 0) gets 2 * 6 + 1
    // = 13. Neighbours in a row or column thus differ.
    board.foreachMap([](int x, int y, ObjJewel* c) { c->setId(2 * (1 + (x + y) % 6) + 1); });
    board.at(6, 1)->setId(9 | (2 << 10));  // a double chain in the column
    harness.step();
    // The count to return to, taken after one step and before anything dies.
    const size_t idle = scene->getChildrenCount();
    board.foreachMap([](int x, int y, ObjJewel* c) {
        // The delay grows by a tenth of a second per cell from the crossing at (6, 4), so the cell
        // at (0, 4) waits 0.6 seconds.
        if (y == 4 || x == 6) c->die(0.1f * static_cast<float>(std::abs(x - 6) + std::abs(y - 4)));
    });
    // Row plus column, less one for the shared crossing and one for the chained cell, makes 18.
    EXPECT_EQ(scene->getChildrenCount(), idle + 18) << "a ghost for each plain cell (the chain keeps its cell)";
    // The 2 put in above bit 10 was the shell; dying takes one layer off it and leaves the cell in
    // place.
    EXPECT_EQ(board.at(6, 1)->getProperty(ObjJewel::Shell), 1);

    // Step until the breaks have removed themselves, counting what was drawn.
    auto countBreaks = [&] {
        int breaks = 0;
        for (engine::Node* n : scene->getChildren())
            if (dynamic_cast<kx::Spine*>(n)) ++breaks;
        return breaks;
    };
    int mostBreaks = 0, frames = 0;
    size_t mostDraws = 0;
    // Runs at least five steps, then until the scene is back to its idle count. The limit of 600
    // keeps a break that never ends from hanging the test.
    while (frames < 600 && (frames < 5 || scene->getChildrenCount() > idle)) {
        harness.step();
        ++frames;
        mostBreaks = std::max(mostBreaks, countBreaks());
        mostDraws = std::max(mostDraws, engine::Director::getInstance()->getRenderer()->getDrawnCommands().size());
    }
    EXPECT_EQ(scene->getChildrenCount(), idle) << "ghosts or breaks left behind";
    EXPECT_GT(mostBreaks, 0) << "no break animation played";
    EXPECT_GT(mostDraws, 0u);
    // Tells a loop that ended by itself from one stopped by the limit.
    EXPECT_LT(frames, 600);
    board.foreachMap([](int x, int y, ObjJewel* c) {
        // The chained cell at (6, 1) is left out, since it lost only a shell and is still in use.
        if ((y == 4 || x == 6) && !(x == 6 && y == 1)) {
            EXPECT_FALSE(c->isUsed()) << x << "," << y;
        }
    });
}

}  // namespace
