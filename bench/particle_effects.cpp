// Running effects built by name.
// - Creation: the sample pack's "star_burst" (its layer, the "stars" emitter
//   with one "trail" sub-emitter per particle slot, and its path) made by
//   createParticleGroupByName; goal at most 60 us a creation.
// - One frame of an effect whose carrier emitter holds 100 live particles,
//   each with its riding child emitter: 101 emitter updates, stepped by the
//   director with the effect's drawing; goal at most 80 us a frame.
// Reports microseconds.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "datawriter/ParticleDataWriter.h"
#include "engine/base/Ref.h"
#include "engine/io/DirectoryAssetProvider.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleGroup.h"
#include "orvelCore/effects/ParticleLayer.h"
#include "orvelCore/effects/ParticleSystemExtend.h"

namespace {

using Writer = datawriter::ParticleDataWriter;
using TL = ParticleSystemExtend::TimeLine;
constexpr int kCarried = 100;

kx::ExtendParticleDataManager* manager() { return kx::SingletonT<kx::ExtendParticleDataManager>::getInstance(); }

// A fresh director of the phone's design size over the build's sample pack,
// running an empty scene.
engine::Scene* setUpDirector() {
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    engine::GLView* v = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 720, 1280));
    v->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_WIDTH);
    d->setOpenGLView(v);
    engine::FileUtils::getInstance()->setAssetProvider(
        std::make_shared<engine::DirectoryAssetProvider>(BENCH_ASSET_PACK_DIR));
    engine::Scene* scene = engine::Scene::create();
    d->runWithScene(scene);
    d->mainLoop(1.f / 60.f);
    return scene;
}

void CreateStarBurst(benchmark::State& state) {
    engine::Scene* scene = setUpDirector();
    manager()->clear();
    manager()->initWithFile("ParticleEx/particle.bin");
    for (auto _ : state) {
        kx::ParticleGroup* fx = manager()->createParticleGroupByName("star_burst");
        if (!fx) {
            state.SkipWithError("star_burst was not built");
            break;
        }
        // Shown and taken away again (the removal's clean-up stops its path
        // action, which holds it), then freed with the pool as at a frame's end.
        state.PauseTiming();
        scene->addChild(fx);
        fx->removeFromParent();
        engine::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    manager()->clear();
}
BENCHMARK(CreateStarBurst)->Unit(benchmark::kMicrosecond);

Writer::TimeLine constant(int type, double v) { return Writer::TimeLine{static_cast<int16_t>(type), 0, 0, {{0, v}, {100, v}}}; }

// A gravity emitter drawing the pack's spark, with the look's time lines.
Writer::Record record(const std::string& namePath, int total, double life, double speed) {
    Writer::Record r;
    r.name = namePath.substr(namePath.rfind('\\') + 1);
    r.namePath = namePath;
    r.textureFile = "particle/spark.png";
    r.totalParticles = total;
    r.duration = 1000;
    r.blendSrc = 770;
    r.blendDst = 1;
    r.timeLines = {
        constant(TL::TL_MAX_COUNT, total), constant(TL::TL_LIFE, life),       constant(TL::TL_ANGLE, 90),
        constant(TL::TL_ANGLE_VAR, 180),   constant(TL::TL_SPEED, speed),     constant(TL::TL_MOVE_FACTOR, 100),
        constant(TL::TL_START_SIZE, 12),   constant(TL::TL_END_SIZE, 4),      constant(TL::TL_SIZE_FACTOR, 100),
        constant(TL::TL_START_COLOR_R, 255), constant(TL::TL_START_COLOR_G, 220), constant(TL::TL_START_COLOR_B, 120),
        constant(TL::TL_START_COLOR_A, 255), constant(TL::TL_END_COLOR_R, 255), constant(TL::TL_END_COLOR_G, 120),
        constant(TL::TL_END_COLOR_B, 40),  constant(TL::TL_END_COLOR_A, 0),
    };
    return r;
}

// Effect "bench": layer "main" with the emitter "carrier" of 100 long-lived,
// slow particles, and "trail" riding on each of them (8 short-lived sparks).
void loadCarrierEffect() {
    Writer::File f;
    Writer::Effect fx;
    fx.name = "bench";
    Writer::Layer layer;
    layer.name = "main";
    Writer::Emitter carrier{"carrier", 0, 0, 0, "", {}};
    carrier.children.push_back({"trail", 0, 0, 0, "", {}});
    layer.emitters.push_back(carrier);
    fx.layers.push_back(layer);
    f.effects.push_back(fx);
    f.records = {record("bench\\main\\carrier", kCarried, 10000, 1),
                 record("bench\\main\\carrier\\trail", 8, 0.4, 40)};
    const std::vector<uint8_t> bytes = Writer::build(f);
    manager()->clear();
    kx::InputStream s(bytes.data(), bytes.size());
    manager()->init(s);
}

void CarrierEffectFrame(benchmark::State& state) {
    engine::Scene* scene = setUpDirector();
    loadCarrierEffect();
    std::srand(11);
    kx::ParticleGroup* fx = manager()->createParticleGroupByName("bench");
    ParticleSystemExtend* carrier = fx && fx->getLayer("main") ? fx->getLayer("main")->getEmitter("carrier") : nullptr;
    if (!carrier) {
        state.SkipWithError("the effect was not built");
        return;
    }
    fx->setPosition(360, 640);
    scene->addChild(fx);
    // The whole count at once; with a life of 10,000 s none dies and no
    // further birth is due while measuring.
    carrier->addParticles(kCarried);
    engine::Director* d = engine::Director::getInstance();
    // A second of frames: every trail reaches its steady count.
    for (int i = 0; i < 60; ++i) d->mainLoop(1.f / 60.f);
    const auto& subs = carrier->getSubEmitters();
    int riding = 0, sparks = 0;
    if (subs.count("trail"))
        for (ParticleSystemExtend* t : subs.at("trail"))
            if (t->getParticleCount() > 0) {
                ++riding;
                sparks += t->getParticleCount();
            }
    if (carrier->getParticleCount() != kCarried || riding != kCarried) {
        state.SkipWithError(("carried " + std::to_string(carrier->getParticleCount()) + ", riding " +
                             std::to_string(riding)).c_str());
        return;
    }
    for (auto _ : state) d->mainLoop(1.f / 60.f);
    state.counters["emitters"] = 1 + riding;
    state.counters["sparks"] = sparks;
    scene->removeAllChildren();
    manager()->clear();
}
BENCHMARK(CarrierEffectFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
