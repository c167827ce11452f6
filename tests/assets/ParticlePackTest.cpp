// The sample pack's emitters: each record sets the time lines its look
// depends on, its pictures load, and an emitter of it runs and draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/SamplePack.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleSystemQuadExtend.h"
#include "support/DirectorHarness.h"

using assetstest::AssetRootScope;
using assetstest::SamplePack;
using TL = ParticleSystemExtend::TimeLine;

TEST(ParticlePack, EveryEmitterSetsItsLookAndRuns) {
    const SamplePack& pack = SamplePack::get();
    ASSERT_TRUE(pack.compiled);
    AssetRootScope root(pack.dir);
    testsupport::DirectorHarness harness;
    engine::Scene* scene = harness.runScene();
    auto* manager = kx::SingletonT<kx::ExtendParticleDataManager>::getInstance();
    manager->clear();
    manager->initWithFile("ParticleEx/particle.bin");
    ASSERT_FALSE(manager->getParticleDatas().empty());

    // Missing time lines read 0: these must be in every record, as the
    // editor writes them.
    std::vector<int> look = {TL::TL_MAX_COUNT, TL::TL_LIFE, TL::TL_ANGLE, TL::TL_MOVE_FACTOR, TL::TL_START_SIZE,
                             TL::TL_END_SIZE, TL::TL_SIZE_FACTOR};
    for (int type = TL::TL_START_COLOR_R; type <= TL::TL_END_COLOR_VAR_A; ++type) look.push_back(type);

    for (const auto& [path, record] : manager->getParticleDatas()) {
        SCOPED_TRACE(path);
        for (int type : look) EXPECT_NE(record.getTimeLineByType(static_cast<int16_t>(type)), nullptr) << type;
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
        int drawnFrames = 0;
        for (int frame = 0; frame < 90; ++frame) {
            harness.step(1);
            for (const auto& d : engine::Director::getInstance()->getRenderer()->getDraws())
                if (d.owner == e && d.quadCount > 0) {
                    ++drawnFrames;
                    break;
                }
        }
        EXPECT_GT(drawnFrames, 10);
        if (e->getParent()) e->removeFromParent();
        e->release();
    }
    manager->clear();
}
