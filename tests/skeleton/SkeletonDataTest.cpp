// Loading skeletons: the atlas choice and the atlas map, the skeleton action
// files, and the skeleton cache of the designer-data manager.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "SkeletonFixture.h"
#include "datawriter/BigEndianWriter.h"
#include "datawriter/SceneConfigWriter.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "orvelCore/component/cache/SkeletonAnimation.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "spine/Atlas.h"
#include "spine/AtlasPage.h"
#include "spine/SkeletonData.h"

using kx::SpineAnimationData;
using skeleton_test::bytesOf;
using Writer = datawriter::SkeletonActionWriter;

namespace {

// The base fixture supplies the "hero" files and empties the skeleton caches and the static
// ATLAS_MAP before and after each test, so a load here starts from a known state.
class SkeletonDataTest : public skeleton_test::SkeletonTest {
protected:
    static std::string writeActions(const Writer& w) { return bytesOf(w.build()); }
};

// ATLAS_MAP is static, so it is cleared before loading to drop old entries and again afterwards so
// that later lookups don't see this text. The result is copied out before the second clear.
std::map<std::string, std::string> atlasMapOf(const std::string& text) {
    testsupport::MemoryAssets assets;
    assets.add("EFFECT/atlas.map", text);
    SpineAnimationData::ATLAS_MAP.clear();
    SpineAnimationData::loadAtlasMap();
    std::map<std::string, std::string> out = SpineAnimationData::ATLAS_MAP;
    SpineAnimationData::ATLAS_MAP.clear();
    return out;
}

}  // namespace

// A line reads "atlas:skeleton,skeleton", and the map goes the other way, from skeleton to atlas.
// "A:B,,C" gives B and C the atlas A; the following "D:B" then moves B to D.
TEST_F(SkeletonDataTest, TheAtlasMapNamesTheAtlasOfEachSkeleton) {
    using Map = std::map<std::string, std::string>;
    struct Case {
        const char* text;
        Map map;
    };
    for (const Case& c : std::vector<Case>{
             {"A:B,,C\r\nD:B\r\n", {{"B", "D"}, {"C", "A"}}},  // empty pieces skipped, a later line wins
             {"A:B,,C\nD:B\n", {{"B", "D"}, {"C", "A"}}},      // the same with Unix line ends
             {"shared", {{"shared", "shared"}}},               // no colon: the line is both
             {"A:", {{"", ""}}},                               // names nothing
             {"", {{"", ""}}},
         }) {
        EXPECT_EQ(atlasMapOf(c.text), c.map) << c.text;
    }
}

// Even a missing or empty file leaves one entry in the map. A map that isn't empty counts as read,
// which keeps findAtlas from going back to the file on each lookup.
TEST_F(SkeletonDataTest, AMissingOrEmptyMapIsReadOnce) {
    for (bool present : {false, true}) {
        SCOPED_TRACE(present);
        // Clearing the map is what makes the next findAtlas read the file again; without it the
        // second round would test nothing.
        SpineAnimationData::ATLAS_MAP.clear();
        if (present) assets.add("EFFECT/atlas.map", "");
        EXPECT_EQ(SpineAnimationData::findAtlas("hero"), "");
        // Written later, the map is not read again.
        assets.add("EFFECT/atlas.map", "hero:hero\n");
        EXPECT_EQ(SpineAnimationData::findAtlas("hero"), "");
        EXPECT_EQ(SpineAnimationData::ATLAS_MAP.size(), 1u);
        // The late map is taken away so that the next round starts without it.
        assets.remove("EFFECT/atlas.map");
    }
}

TEST_F(SkeletonDataTest, ASkeletonWithoutItsOwnAtlasUsesTheMappedOneWhenItExists) {
    // B has a skeleton but no atlas of its own, so loading depends on the map, which sends B to
    // atlas A.
    assets.add("EFFECT/B.json", skeleton_test::kHeroSkeleton).add("EFFECT/atlas.map", "A:B,,C\r\n");
    // The mapped atlas file is not there (yet): no atlas, no data.
    EXPECT_EQ(SpineAnimationData::createWithFileName("B", ""), nullptr);
    // The map entry exists, but findAtlas also checks that the atlas file is there. That check is
    // repeated per call: once A.atlas is added, the same lookup succeeds without reloading the
    // map.
    EXPECT_EQ(SpineAnimationData::findAtlas("B"), "");
    assets.add("EFFECT/A.atlas", skeleton_test::kHeroAtlas);
    EXPECT_EQ(SpineAnimationData::findAtlas("B"), "EFFECT/A.atlas");
    auto data = SpineAnimationData::createWithFileName("B", "");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getSkeletonFilePath(), "EFFECT/B.json");
    EXPECT_TRUE(data->hasAnimation("idle"));
    EXPECT_FALSE(data->hasAnimation("run"));
    // An atlas of the skeleton's own name comes first; a named atlas before both.
    assets.add("EFFECT/B.atlas", "");
    // The choice is made by the file's presence, not its content. The empty B.atlas wins over the
    // usable A.atlas, and there is no second attempt with the mapped one.
    EXPECT_EQ(SpineAnimationData::createWithFileName("B", ""), nullptr);  // an atlas without pages
    EXPECT_NE(SpineAnimationData::createWithFileName("B", "hero"), nullptr);
}

TEST_F(SkeletonDataTest, LoadingFailsWithoutSkeletonAtlasOrReadableSkeleton) {
    EXPECT_EQ(SpineAnimationData::createWithFileName("nobody", ""), nullptr);
    assets.add("EFFECT/lost.json", skeleton_test::kHeroSkeleton);
    EXPECT_EQ(SpineAnimationData::createWithFileName("lost", ""), nullptr);
    EXPECT_EQ(SpineAnimationData::createWithFileName("lost", "missing"), nullptr);
    // The atlas is valid here, so the cut-off JSON alone makes the load fail.
    assets.add("EFFECT/broken.json", "{\"bones\": [").add("EFFECT/broken.atlas", skeleton_test::kHeroAtlas);
    EXPECT_EQ(SpineAnimationData::createWithFileName("broken", ""), nullptr);
    // The fixture's own skeleton still loads, which shows that the failures above come from their
    // inputs.
    EXPECT_NE(SpineAnimationData::createWithFileName("hero", ""), nullptr);
}

TEST_F(SkeletonDataTest, TheActionFileGivesNamesByIndexAndBoxesByCorners) {
    Writer w;
    // The sound time lines, one of them without events, make the reader get through that section
    // correctly before the action names and boxes can come out right.
    w.soundTimeLines = {{"steps", {{"left", 3}, {"right", 9}}}, {"quiet", {}}};
    // Each action has its attack box first and its collision box second, both written as left,
    // top, right, bottom.
    w.actions = {{"idle", {10, 20, 30, 50}, {0, 0, 4, 8}}, {"wave", {-5, -5, 5, 5}, {1, 2, 3, 4}}};
    assets.add("ANIMATION/hero.sp", writeActions(w));
    auto data = SpineAnimationData::createWithFileName("hero", "");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getActionCount(), 2);
    EXPECT_EQ(data->getActionNameByIndex(0), "idle");
    EXPECT_EQ(data->getActionNameByIndex(1), "wave");
    EXPECT_EQ(data->getActionNameByIndex(2), "");
    EXPECT_EQ(data->getActionNameByIndex(-1), "");
    EXPECT_EQ(data->getActionIndexByName("wave"), 1);
    // The corners (10, 20) and (30, 50) become origin (10, 20) and size (30 - 10, 50 - 20) = (20,
    // 30).
    const engine::Rect attack = data->getAttackBox(0, 0);
    EXPECT_EQ(attack.origin, engine::Vec2(10, 20));
    EXPECT_EQ(attack.size, engine::Size(20, 30));
    // Corners 1, 2, 3, 4 give a 2 by 2 box at (1, 2). The second argument, 7 here, doesn't change
    // the result.
    EXPECT_TRUE(data->getCollisionBox(1, 7).equals(engine::Rect(1, 2, 2, 2)));
    EXPECT_TRUE(data->getAttackBox(1, 0).equals(engine::Rect(-5, -5, 10, 10)));
    // An action index outside the table, above or below, gives an empty rectangle, just as the
    // name lookup gives an empty name.
    EXPECT_TRUE(data->getAttackBox(5, 0).equals(engine::Rect()));
    EXPECT_TRUE(data->getCollisionBox(-1, 0).equals(engine::Rect()));
}

TEST_F(SkeletonDataTest, ActionFilesThatAreMissingRepeatedOrCut) {
    // No action file: the skeleton loads with an empty table.
    auto plain = SpineAnimationData::createWithFileName("hero", "");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getActionCount(), 0);
    EXPECT_EQ(plain->getActionNameByIndex(0), "");

    // A repeated name keeps its last boxes and both indices.
    Writer w;
    // Indices 0 and 2 share the name "a". Boxes are found through the name, so index 0 also
    // returns the later 2 by 2 box, while looking up "a" gives the last index, 2.
    w.actions = {{"a", {0, 0, 1, 1}, {}}, {"b", {}, {}}, {"a", {0, 0, 2, 2}, {}}};
    {
        const auto bytes = w.build();
        kx::InputStream s(bytes.data(), bytes.size());
        // Despite its name, this call reads the actions as well as the sound time lines, as the
        // checks below show.
        EXPECT_TRUE(plain->addSoundTimeLineData(s));
    }
    EXPECT_EQ(plain->getActionNameByIndex(0), "a");
    EXPECT_EQ(plain->getActionNameByIndex(2), "a");
    EXPECT_EQ(plain->getActionIndexByName("a"), 2);
    EXPECT_TRUE(plain->getAttackBox(0).equals(engine::Rect(0, 0, 2, 2)));

    // Cut inside the second action: the first stays, nothing else comes in.
    Writer two;
    two.soundTimeLines = {{"s", {{"e", 1}}}};
    two.actions = {{"first", {1, 1, 2, 2}, {}}, {"second", {}, {}}};
    const auto bytes = two.build();
    auto data = SpineAnimationData::createWithFileName("hero", "");
    ASSERT_NE(data, nullptr);
    // Leaving off the last three bytes cuts into the second action. The call reports failure but
    // doesn't undo what it read, so a caller that gets false may hold a partly filled table.
    kx::InputStream cut(bytes.data(), bytes.size() - 3);
    EXPECT_FALSE(data->addSoundTimeLineData(cut));
    EXPECT_EQ(data->getActionNameByIndex(0), "first");
    EXPECT_EQ(data->getActionNameByIndex(1), "");
    // Negative counts read as none.
    datawriter::BigEndianWriter negative;
    // The two negative counts are the whole stream. Taken as zero they leave nothing more to read,
    // so the call succeeds.
    negative.writeJInt16(-3);
    negative.writeJInt16(-1);
    kx::InputStream n(negative.bytes().data(), negative.size());
    EXPECT_TRUE(data->addSoundTimeLineData(n));
}

TEST_F(SkeletonDataTest, TheCacheSharesLoadsAndRetriesFailures) {
    auto first = cache()->getSpineAnimationDataBy("hero", "");
    ASSERT_NE(first, nullptr);
    // Keyed by the skeleton name alone: another atlas name gets the same data.
    EXPECT_EQ(cache()->getSpineAnimationDataBy("hero", "other"), first);
    EXPECT_TRUE(cache()->hasSpineAnimationData("hero"));

    // A failure is not kept: the skeleton loads once its file is there.
    EXPECT_EQ(cache()->getSpineAnimationDataBy("late", ""), nullptr);
    EXPECT_FALSE(cache()->hasSpineAnimationData("late"));
    assets.add("EFFECT/late.json", skeleton_test::kHeroSkeleton).add("EFFECT/late.atlas", skeleton_test::kHeroAtlas);
    auto late = cache()->getSpineAnimationDataBy("late", "");
    ASSERT_NE(late, nullptr);
    EXPECT_NE(late, first);
}

TEST_F(SkeletonDataTest, ClassIdsNameTheSkeletonAndItsActionsTheAnimations) {
    datawriter::SceneConfigWriter config;
    // Class ids are positions in this list: 0 is "hero" and 1 is "ghost", which has no files.
    config.classes = {{false, 1, 0, 0, "hero"}, {false, 1, 0, 0, "ghost"}};
    const auto bytes = config.build();
    kx::InputStream s(bytes.data(), bytes.size());
    auto* scenes = kx::SingletonT<kx::SceneCommonDataManager>::getInstance();
    ASSERT_TRUE(scenes->init(s));
    Writer w;
    w.actions = {{"wave", {}, {}}, {"run", {}, {}}};
    // The action file has to be in place before the first request for "hero", because it is read
    // as the skeleton loads and the cache then keeps that result.
    assets.add("ANIMATION/hero.sp", skeleton_test::bytesOf(w.build()));

    auto byClass = cache()->getSpineAnimationDataBy(0);
    ASSERT_NE(byClass, nullptr);
    EXPECT_EQ(cache()->getSpineAnimationDataBy("hero", ""), byClass);
    // Class 0 leads to "hero", action 0 to "wave", and that animation's last key is at 0.5 s. A
    // failure at any stage of this chain gives -1, which no real duration can be.
    EXPECT_FLOAT_EQ(cache()->getSpineAnimationDurationBy(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(cache()->getSpineAnimationDurationBy(0, 1), -1.0f);  // "run" is no animation
    EXPECT_FLOAT_EQ(cache()->getSpineAnimationDurationBy(0, 9), -1.0f);  // no action 9
    EXPECT_FLOAT_EQ(cache()->getSpineAnimationDurationBy(1, 0), -1.0f);  // "ghost" does not load
    EXPECT_EQ(cache()->getSpineAnimationDataBy(7), nullptr);              // "__cantFind__"
    EXPECT_EQ(cache()->getSpineAnimationDataBy(-1), nullptr);
    // The scene data manager is a singleton, so the two classes are replaced with an empty
    // configuration before other tests run.
    kx::InputStream empty(nullptr, 0);
    scenes->init(empty);
}

TEST_F(SkeletonDataTest, UnloadingDropsTheEntryAndTheCacheKeysButNotTheTexturesInUse) {
    // The node in the scene keeps the skeleton data in use while the cache lets go of it.
    auto* node = kx::SkeletonAnimation::createWithFile("hero", "");
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    engine::TextureCache* textures = engine::Director::getInstance()->getTextureCache();
    // The page's renderer object is an untyped pointer to its texture. This raw pointer is read
    // again after the unload, which works because the node's data still holds the page.
    auto* page = static_cast<engine::Texture2D*>(node->getData()->getAtlas()->getPages()[0]->getRendererObject());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(textures->getTextureForKey("EFFECT/hero.png"), page);

    cache()->unloadSpineAnimation("hero");
    EXPECT_FALSE(cache()->hasSpineAnimationData("hero"));
    // The texture's key must go too, otherwise a later load would get the old texture back instead
    // of reading the image again.
    EXPECT_EQ(textures->getTextureForKey("EFFECT/hero.png"), nullptr);
    // The node still holds the data and its page its texture.
    ASSERT_NE(node->getData(), nullptr);
    EXPECT_EQ(node->getData()->getAtlas()->getPages()[0]->getRendererObject(), page);
    // Reading the width of the 64 by 32 page, and drawing a frame after it, shows that the texture
    // is still alive.
    EXPECT_EQ(page->getPixelsWide(), 64);
    harness.step();
    // A new request loads afresh.
    auto again = cache()->getSpineAnimationDataBy("hero", "");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, node->getData());
    cache()->unloadSpineAnimation("nobody");  // nothing to do
}
