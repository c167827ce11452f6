// Every skeleton and clip animation of the compiled sample pack loads through
// the designer-data caches, by name and by actor class, and every index and
// name they hold points at something that exists.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "support/SamplePack.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AnimationData.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/effects/SpineAnimationData.h"
#include "spine/Animation.h"
#include "spine/Atlas.h"
#include "spine/AtlasPage.h"
#include "spine/SkeletonData.h"
#include "spine/Skin.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"

using testsupport::AssetRootScope;
using testsupport::SamplePack;

namespace {

// Loads the sample pack's skeletons and clip animations through the shared data caches and follows
// their indices and names to the things they point at. The file names come from the pack's own
// output list, so newly added animations are covered without editing the loops. SetUp mounts the
// pack before emptying the caches and reading the class table, which the lookups by class id rely
// on. Skeletons are also played in a scene, while clip data is only read.
class AnimationPack : public ::testing::Test {
protected:
    void SetUp() override {
        const SamplePack& pack = SamplePack::get();
        // Stops here if the pack didn't compile, showing the first error if there is one; the test
        // body is then skipped.
        ASSERT_TRUE(pack.compiled) << (pack.errors.empty() ? std::string() : pack.errors.front());
        root = std::make_unique<AssetRootScope>(pack.dir);
        cache()->clearAnimationCaches();
        kx::SpineAnimationData::ATLAS_MAP.clear();
        ASSERT_TRUE(kx::SingletonT<kx::SceneCommonDataManager>::getInstance()->initWithFile("Scene/scene.config"));
    }
    void TearDown() override {
        // The caches and the atlas map are shared by the whole process, so nothing loaded from
        // this pack may stay for a later test.
        cache()->clearAnimationCaches();
        kx::SpineAnimationData::ATLAS_MAP.clear();
    }
    static kx::EditorDataManager* cache() { return kx::SingletonT<kx::EditorDataManager>::getInstance(); }

    // The names of the pack's files "<folder>/<name><suffix>".
    static std::set<std::string> namesOf(const std::string& folder, const std::string& suffix) {
        std::set<std::string> names;
        // Keeps paths that start with the folder and end with the suffix. "EFFECT/loading.json"
        // has 19 characters; less 7 for the folder and 5 for the suffix, 7 remain: "loading". The
        // size test must come before the suffix comparison: with a path shorter than the suffix
        // the unsigned subtraction would wrap and compare would throw. Being strict, it also drops
        // empty names.
        for (const std::string& out : SamplePack::get().outputs)
            if (out.rfind(folder, 0) == 0 && out.size() > folder.size() + suffix.size() &&
                out.compare(out.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.insert(out.substr(folder.size(), out.size() - folder.size() - suffix.size()));
        return names;
    }

    testsupport::DirectorHarness harness;
    testsupport::LogCapture log;
    std::unique_ptr<AssetRootScope> root;
};

}  // namespace

TEST_F(AnimationPack, EverySkeletonLoadsWithItsActionsAndPlaysEachAnimation) {
    const std::set<std::string> skeletons = namesOf("EFFECT/", ".json");
    // Known names are required first, since a loop over an empty set would pass without checking
    // anything.
    ASSERT_TRUE(skeletons.count("loading"));
    ASSERT_TRUE(skeletons.count("block_dead"));
    // Started here and not in SetUp, because only this test plays nodes.
    engine::Scene* scene = harness.runScene();
    for (const std::string& name : skeletons) {
        SCOPED_TRACE(name);
        auto data = cache()->getSpineAnimationDataBy(name, "");
        ASSERT_NE(data, nullptr);
        // Its atlas pages have their pictures.
        for (const auto& page : data->getAtlas()->getPages()) EXPECT_NE(page->getRendererObject(), nullptr);
        // Its action file names animations of the skeleton, and each plays.
        ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist("ANIMATION/" + name + ".sp"));
        ASSERT_GE(data->getActionCount(), 1);
        kx::Spine* node = kx::Spine::create(name, "");
        ASSERT_NE(node, nullptr);
        // The node has to be in the running scene for the harness steps to advance it. It stays
        // there, so later skeletons play alongside the earlier ones.
        scene->addChild(node);
        for (int i = 0; i < data->getActionCount(); ++i) {
            const std::string& action = data->getActionNameByIndex(i);
            // Checks the name in the data first, then that the node accepts it on track 0, so a
            // failure tells which of the two is at fault.
            EXPECT_TRUE(data->hasAnimation(action)) << action;
            EXPECT_NE(node->setAnimation(0, action, false), nullptr) << action;
            // Plays a stretch of each action, so that problems that appear only while it runs
            // reach the log checked at the end.
            harness.stepSeconds(0.3f);
        }
        // A slot to hang nodes on (between the clipping attachment and that one's end where
        // the skeleton clips).
        const std::map<std::string, std::string> hangSlots = {
            {"loading", "badge"}, {"daily_unlock", "gem"}, {"leaf", "leaf"}, {"battle_title", "1"},
            {"battle_tips", "badge"}, {"combo", "word"}, {"refresh", "ring"}, {"logo", "star"}, {"play", "halo"},
            {"goal", "gem"}, {"well_done", "wd_gem_1"}};
        const auto hang = hangSlots.find(name);
        // Skeletons not listed in the map must have a slot named "core"; a new skeleton without
        // one needs an entry there.
        EXPECT_TRUE(node->addSlotChild(hang == hangSlots.end() ? "core" : hang->second, engine::Node::create()));
        // One more frame with the child attached, so the slot's node is updated and drawn too.
        harness.step();
    }
    // block_dead has a skin per block colour and takes its atlas from the map.
    auto blocks = cache()->getSpineAnimationDataBy("block_dead", "");
    for (const char* colour : {"blue", "green", "purple", "red", "skyblue", "yellow"})
        EXPECT_NE(blocks->getSkeletonData()->findSkin(colour), nullptr) << colour;
    EXPECT_EQ(kx::SpineAnimationData::findAtlas("block_dead"), "EFFECT/effects.atlas");
    // Covers everything logged since the fixture was built, for all the skeletons together.
    EXPECT_FALSE(log.contains("Spine:"));
}

TEST_F(AnimationPack, EveryClipAnimationLoadsAndItsIndicesHold) {
    const std::set<std::string> clips = namesOf("ANIMATION/", ".actor");
    ASSERT_TRUE(clips.count("reward_effect"));
    for (const std::string& name : clips) {
        SCOPED_TRACE(name);
        auto d = cache()->getAnimationDataBy(name);
        ASSERT_NE(d, nullptr);
        EXPECT_GT(d->getActionCount(), 0);
        // Alternative pictures are checked as well as the main one, since a missing one would
        // otherwise show only when it is chosen.
        for (int i = 0; i < d->getImageCount(); ++i) {
            EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(d->getImage(i)->path)) << d->getImage(i)->path;
            for (const std::string& alt : d->getImage(i)->alternativePaths)
                EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(alt)) << alt;
        }
        for (int a = 0; a < d->getActionCount(); ++a) {
            EXPECT_GT(d->getSequenceCount(a), 0);
            for (int s = 0; s < d->getSequenceCount(a); ++s) {
                const kx::AnimationData::Sequence* q = d->getSequence(a, s);
                ASSERT_NE(q, nullptr);
                const kx::AnimationData::Frame* f = d->getFrame(q->frameIndex);
                ASSERT_NE(f, nullptr);
                // The size is cast to int to keep the comparison signed: against an unsigned size,
                // -1 would turn into a huge number and fail. Only the upper end is checked here.
                EXPECT_LT(f->collisionBoxIndex, static_cast<int>(d->getCollisionBoxes().size()));
                EXPECT_LT(f->attackBoxIndex, static_cast<int>(d->getAttackBoxes().size()));
                for (int j = 0; j < f->moduleCount; ++j) {
                    // Follows the chain from frame to placed module to module to image. Each link
                    // is asserted before the next line dereferences it, so a broken index fails
                    // the test instead of crashing it.
                    const kx::AnimationData::PlacedModule* p = d->getPlacedModule(*f, j);
                    ASSERT_NE(p, nullptr);
                    const kx::AnimationData::Module* m = d->getModule(p->moduleIndex);
                    ASSERT_NE(m, nullptr);
                    EXPECT_NE(d->getImage(m->imageIndex), nullptr);
                    // -1 stands for no colour transform; any other index must find one.
                    EXPECT_TRUE(p->colorTransformIndex == -1 || d->getColorTransform(p->colorTransformIndex));
                }
            }
        }
    }
}

TEST_F(AnimationPack, ActorClassesFindTheirFilesThroughTheCaches) {
    auto* scenes = kx::SingletonT<kx::SceneCommonDataManager>::getInstance();
    auto* files = engine::FileUtils::getInstance();
    int skeletal = 0, clips = 0;
    for (int id = 0; id < scenes->getActorClassCount(); ++id) {
        const std::string& name = scenes->getAniFileNameByClassID(id);
        SCOPED_TRACE(name);
        if (files->isFileExist("ANIMATION/" + name + ".actor")) {
            EXPECT_EQ(scenes->getActorClass(id)->resType, 0);
            // Lookup by id and by name must give the same cached object. Two nulls would be equal
            // as well, hence the next check.
            EXPECT_EQ(cache()->getAnimationDataBy(id), cache()->getAnimationDataBy(name));
            EXPECT_NE(cache()->getAnimationDataBy(id), nullptr);
            ++clips;
        }
        // Not an else: a name with both kinds of file would have to satisfy both resType checks
        // and would fail one.
        if (files->isFileExist("ANIMATION/" + name + ".sp")) {
            EXPECT_EQ(scenes->getActorClass(id)->resType, 1);
            EXPECT_NE(cache()->getSpineAnimationDataBy(id), nullptr);
            // Action 0 must have a real length, not merely exist.
            EXPECT_GT(cache()->getSpineAnimationDurationBy(id, 0), 0.0f);
            ++skeletal;
        }
    }
    // Counts classes, not files, so two classes sharing a file would count twice. Adding an
    // animated class to the pack means raising one of these totals.
    EXPECT_EQ(clips, 4);     // reward_effect, star_pop, ui_common, ui_sticks
    EXPECT_EQ(skeletal, 6);  // block_dead, chains_dead, goal, well_done, loading, history_badge
}

TEST_F(AnimationPack, TheClipAnimationIsWhatItsSourceSays) {
    auto d = cache()->getAnimationDataBy("reward_effect");
    ASSERT_NE(d, nullptr);
    // Fatal, because image 1 is dereferenced next.
    ASSERT_EQ(d->getImageCount(), 3);
    EXPECT_EQ(d->getImage(1)->alternativePaths, std::vector<std::string>{"vfs/glow_gold.png"});
    // [x, y] with y downwards is kept with y upwards.
    const kx::AnimationData::Frame* first = d->getFrame(0);
    ASSERT_NE(first, nullptr);
    // An upward 40 here means that the source has y as -40.
    EXPECT_EQ(d->getPlacedModule(*first, 2)->offset, engine::Vec2(40, 40));
    EXPECT_EQ(d->getPlacedModule(*d->getFrame(2), 1)->transform, 4);
    // "#ffe080ff": opaque, its colour; scales kept in hundredths.
    const kx::AnimationData::ColorTransform* t = d->getColorTransform(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->alpha, 255);
    // Read in pairs: ff is 255, e0 is 224, 80 is 128, and the last ff is the alpha of 255 checked
    // above.
    EXPECT_EQ(t->color, engine::Color3B(255, 224, 128));
    // 80 hundredths in the file become a factor of 0.8.
    EXPECT_FLOAT_EQ(t->scaleX, 0.8f);
    EXPECT_EQ(d->getColorTransform(0)->alpha, 0xb0);
    EXPECT_EQ(d->getSequence(0, 1)->soundIndex, 6);
    EXPECT_EQ(d->getKeyFrameBaseData(0, 0, kx::AnimationData::KeyFrameBaseType1), 5);
    // The box runs from -20 to 20 on both axes, so it is centred on the origin and turning y over
    // leaves it unchanged.
    EXPECT_TRUE(d->getKeyFrameCustomZoneData(0, 0, 0).equals(engine::Rect(-20, -20, 40, 40)));
    EXPECT_TRUE(d->getAttackBox(0, 1).equals(engine::Rect(-20, -20, 40, 40)));
}
