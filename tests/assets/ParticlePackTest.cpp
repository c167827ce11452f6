// The sample pack's emitters: each record sets the time lines its look
// depends on, its pictures load, and an emitter of it runs and draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SamplePack.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleGroup.h"
#include "orvelCore/effects/ParticleLayer.h"
#include "orvelCore/effects/ParticleSystemQuadExtend.h"
#include "support/DirectorHarness.h"

using testsupport::AssetRootScope;
using testsupport::SamplePack;
using TL = ParticleSystemExtend::TimeLine;

// Checks each loaded record twice: first as data, for the time lines it must hold, then live, by
// running one emitter built from its path for 90 frames. The pack must have compiled before its
// folder becomes the asset root, because the loads below use paths relative to that root.
TEST(ParticlePack, EveryEmitterSetsItsLookAndRuns) {
    const SamplePack& pack = SamplePack::get();
    ASSERT_TRUE(pack.compiled);
    AssetRootScope root(pack.dir);
    testsupport::DirectorHarness harness;
    engine::Scene* scene = harness.runScene();
    auto* manager = kx::SingletonT<kx::ExtendParticleDataManager>::getInstance();
    // The manager is a singleton that outlives the test, so it is cleared before the load and
    // again at the end; otherwise records could pass from one test to the next.
    manager->clear();
    manager->initWithFile("ParticleEx/particle.bin");
    // With no records the loop below would pass without checking a single emitter.
    ASSERT_FALSE(manager->getParticleDatas().empty());

    // Missing time lines read 0: these must be in every record, as the
    // editor writes them.
    std::vector<int> look = {TL::TL_MAX_COUNT, TL::TL_LIFE, TL::TL_ANGLE, TL::TL_MOVE_FACTOR, TL::TL_START_SIZE,
                             TL::TL_END_SIZE, TL::TL_SIZE_FACTOR};
    // Relies on the enum values between these two being consecutive. A new time line placed inside
    // the range becomes required in every record.
    for (int type = TL::TL_START_COLOR_R; type <= TL::TL_END_COLOR_VAR_A; ++type) look.push_back(type);

    for (const auto& [path, record] : manager->getParticleDatas()) {
        SCOPED_TRACE(path);
        // EXPECT rather than ASSERT, so one run reports every missing time line of the record,
        // with its type number and, through the trace, its path.
        for (int type : look) EXPECT_NE(record.getTimeLineByType(static_cast<int16_t>(type)), nullptr) << type;
        // Mode 0 needs only a speed here; any other mode value is treated as the radius kind and
        // needs both radii and the turning rate.
        const std::vector<int> motion = record.emitterMode == 0
                                            ? std::vector<int>{TL::TL_SPEED}
                                            : std::vector<int>{TL::TL_START_RADIUS, TL::TL_END_RADIUS, TL::TL_ROTATE_PER_SECOND};
        for (int type : motion) EXPECT_NE(record.getTimeLineByType(static_cast<int16_t>(type)), nullptr) << type;

        ParticleSystemQuadExtend* e = ParticleSystemQuadExtend::create();
        ASSERT_TRUE(e->initWithExtendParticalDataNamePath(path));
        e->retain();  // an emitter that finishes leaves the scene
        ASSERT_NE(e->getTexture(), nullptr);
        EXPECT_GT(e->getTexture()->getPixelsWide(), 0);
        e->setPosition(360, 640);
        scene->addChild(e);
        // Counts frames, not draws: the break below stops at the emitter's first draw that has
        // quads, so three such draws in one frame still add 1.
        int drawnFrames = 0;
        for (int frame = 0; frame < 90; ++frame) {
            harness.step(1);
            for (const auto& d : engine::Director::getInstance()->getRenderer()->getDraws())
                if (d.owner == e && d.quadCount > 0) {
                    ++drawnFrames;
                    break;
                }
        }
        // At least 11 of the 90 frames must show quads, which leaves room for an emitter that
        // starts late or ends early.
        EXPECT_GT(drawnFrames, 10);
        // An emitter that has already left the scene has no parent. The reference taken above
        // keeps this check valid until the release.
        if (e->getParent()) e->removeFromParent();
        e->release();
    }
    manager->clear();
}

namespace {

// True when every emitter of the effect's record, nested ones included,
// removes itself when finished.
bool allRemoveThemselves(kx::ExtendParticleDataManager* manager, const kx::ParticleEmitterEditorData& e) {
    const kx::ExtendParticleData* r = manager->getParticleDataByNamePath(e.namePath);
    // A path without a record counts as not removing itself, so the caller then expects the effect
    // to stay.
    if (!r || !r->removeWhenFinished) return false;
    // One lasting emitter at any depth decides the answer: a parent that removes itself but holds
    // a child that does not gives false.
    for (const auto& [name, child] : e.emitters)
        if (!allRemoveThemselves(manager, child)) return false;
    return true;
}

}  // namespace

// Works out from the records whether each effect should end by itself, runs it for 600 frames,
// then compares the outcome with that prediction.
TEST(ParticlePack, EveryEffectRunsByNameAndSelfRemovingOnesLeave) {
    const SamplePack& pack = SamplePack::get();
    ASSERT_TRUE(pack.compiled);
    AssetRootScope root(pack.dir);
    testsupport::DirectorHarness harness;
    engine::Scene* scene = harness.runScene();
    auto* manager = kx::SingletonT<kx::ExtendParticleDataManager>::getInstance();
    manager->clear();
    manager->initWithFile("ParticleEx/particle.bin");
    ASSERT_FALSE(manager->getParticleGroups().empty());

    for (const auto& [name, record] : manager->getParticleGroups()) {
        SCOPED_TRACE(name);
        // An effect without layers is expected to stay. Starting from plain true would predict
        // that it leaves, since the loops below would have nothing to turn it false.
        bool leaves = !record.layers.empty();
        for (const auto& [layerName, layer] : record.layers)
            for (const auto& [emitterName, emitter] : layer.emitters)
                leaves = leaves && allRemoveThemselves(manager, emitter);

        kx::ParticleGroup* fx = manager->createParticleGroupByName(name);
        ASSERT_NE(fx, nullptr);
        // Keeps fx alive after it removes itself, so its parent can still be read after the run.
        fx->retain();
        fx->setPosition(360, 640);
        scene->addChild(fx);
        // Checked before the first step: the trail emitters must exist as soon as the group is
        // built, one for each particle that stars can hold.
        if (name == "star_burst") {
            ParticleSystemExtend* stars = fx->getLayer("main")->getEmitter("stars");
            ASSERT_NE(stars, nullptr);
            ASSERT_EQ(stars->getSubEmitters().count("trail"), 1u);
            EXPECT_EQ(static_cast<int>(stars->getSubEmitters().at("trail").size()), stars->getTotalParticles());
        }
        // Both are running sums over frames, so one effect that lives 20 frames adds 20. Only zero
        // or above zero has a meaning.
        int spawnedBeside = 0, deathEffects = 0;
        for (int frame = 0; frame < 600; ++frame) {
            harness.step(1);
            for (engine::Node* child : scene->getChildren())
                if (child->getTag() == kx::ParticleGroup::kSpawnedEffectTag && child->getName() == "spark_pop")
                    ++spawnedBeside;
            // Layer and emitter are looked up again on each frame and may be null, so no pointer
            // is kept across a step that could remove them.
            if (name == "gem_pop" && fx->getLayer("burst"))
                if (ParticleSystemExtend* gems = fx->getLayer("burst")->getEmitter("gems"))
                    for (engine::Node* child : gems->getChildren())
                        if (child->getTag() == kx::ParticleGroup::kSpawnedEffectTag) ++deathEffects;
        }
        // Tests both directions: a self-removing effect must be gone by now, and one with a
        // lasting emitter must still be in the scene.
        EXPECT_EQ(fx->getParent() == nullptr, leaves);
        if (name == "gem_pop") {
            EXPECT_GT(spawnedBeside, 0);  // its start event spawns one in the scene
            EXPECT_GT(deathEffects, 0);
        }
        if (fx->getParent()) fx->removeFromParent();
        fx->release();
        // Effects spawned beside fx are children of the scene and stay when fx is removed.
        // Clearing them keeps them out of the next effect's count.
        scene->removeAllChildren();
    }
    // The gem_pop checks sit inside the loop and would be skipped without notice if the pack had
    // no such effect; this line makes that fail.
    EXPECT_EQ(manager->getParticleGroups().count("gem_pop"), 1u);
    manager->clear();
}
