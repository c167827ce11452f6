// One emitter with 500 live particles whose look follows multi-key particle
// time lines (movement 9, size factor 28, alpha over life 61), in gravity
// and in radius mode: one frame's update with the quad fill and upload, per
// particle (goal: at most 60 ns), and births, per particle born (goal: at
// most 150 ns). Reports nanoseconds per particle.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "datawriter/ParticleDataWriter.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleSystemQuadExtend.h"

namespace {

using Writer = datawriter::ParticleDataWriter;
using TL = ParticleSystemExtend::TimeLine;
constexpr int kParticles = 500;

// Reaches the particle count, so births can start over without a reset.
class BenchEmitter : public ParticleSystemQuadExtend {
public:
    static BenchEmitter* make(const std::string& namePath) {
        auto* e = new BenchEmitter();
        if (!e->init() || !e->initWithExtendParticalDataNamePath(namePath)) {
            e->release();
            return nullptr;
        }
        return e;
    }
    void forgetParticles() { _particleCount = 0; }
};

Writer::TimeLine line(int type, std::vector<std::pair<double, double>> keys) {
    return Writer::TimeLine{static_cast<int16_t>(type), 0, 0, std::move(keys)};
}
Writer::TimeLine constant(int type, double v) { return line(type, {{0, v}, {100, v}}); }

Writer::Record record(const std::string& name, int8_t mode) {
    Writer::Record r;
    r.name = name;
    r.namePath = "bench\\layer\\" + name;
    r.emitterMode = mode;
    r.totalParticles = kParticles;
    r.duration = 1000;
    r.blendSrc = 770;
    r.blendDst = 1;
    r.createZoneKind = 1;
    r.timeLines = {
        constant(TL::TL_MAX_COUNT, kParticles),
        constant(TL::TL_LIFE, 500),
        constant(TL::TL_LIFE_VAR, 100),
        constant(TL::TL_ANGLE, 90),
        constant(TL::TL_ANGLE_VAR, 180),
        constant(TL::TL_GRAVITY_Y, -50),
        constant(TL::TL_SPEED, 120),
        constant(TL::TL_SPEED_VAR, 30),
        line(TL::TL_MOVE_FACTOR, {{0, 100}, {40, 80}, {70, 50}, {100, 20}}),
        constant(TL::TL_ZONE_WIDTH, 40),
        constant(TL::TL_ZONE_HEIGHT, 20),
        constant(TL::TL_RADIAL_ACCEL, 10),
        constant(TL::TL_TANGENTIAL_ACCEL, 5),
        constant(TL::TL_RADIAL_FACTOR, 100),
        constant(TL::TL_TANGENTIAL_FACTOR, 100),
        constant(TL::TL_START_RADIUS, 20),
        constant(TL::TL_END_RADIUS, 120),
        constant(TL::TL_ROTATE_PER_SECOND, 90),
        constant(TL::TL_START_SIZE, 24),
        constant(TL::TL_START_SIZE_VAR, 6),
        constant(TL::TL_END_SIZE, 8),
        line(TL::TL_SIZE_FACTOR, {{0, 40}, {20, 100}, {80, 100}, {100, 60}}),
        constant(TL::TL_START_SPIN, 0),
        constant(TL::TL_END_SPIN, 180),
        constant(TL::TL_START_COLOR_R, 255),
        constant(TL::TL_START_COLOR_G, 220),
        constant(TL::TL_START_COLOR_B, 120),
        constant(TL::TL_START_COLOR_A, 255),
        constant(TL::TL_START_COLOR_VAR_G, 20),
        constant(TL::TL_END_COLOR_R, 255),
        constant(TL::TL_END_COLOR_G, 120),
        constant(TL::TL_END_COLOR_B, 40),
        constant(TL::TL_END_COLOR_A, 0),
        line(TL::TL_ALPHA_OVER_LIFE, {{0, 0}, {10, 255}, {70, 200}, {100, 0}}),
    };
    return r;
}

BenchEmitter* makeEmitter(int8_t mode) {
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    engine::GLView* v = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 720, 1280));
    v->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_WIDTH);
    d->setOpenGLView(v);
    Writer::File f;
    f.records = {record("gravity", 0), record("radius", 1)};
    const std::vector<uint8_t> bytes = Writer::build(f);
    auto* m = kx::SingletonT<kx::ExtendParticleDataManager>::getInstance();
    m->clear();
    kx::InputStream s(bytes.data(), bytes.size());
    m->init(s);
    std::srand(7);
    return BenchEmitter::make(mode == 0 ? "bench\\layer\\gravity" : "bench\\layer\\radius");
}

// One frame of 500 live particles: ageing, movement, colour, size,
// rotation, the quads and their upload.
void frame(benchmark::State& state, int8_t mode) {
    BenchEmitter* e = makeEmitter(mode);
    if (!e) {
        state.SkipWithError("the emitter was not built");
        return;
    }
    // Five batches born 56 s apart: the particles are spread over their lives
    // (400 to 600 s), so the particle time lines are read in every segment.
    // Emissions stay paused while measuring: the count holds at 500.
    for (int batch = 0; batch < 5; ++batch) {
        e->resumeEmissions();
        e->addParticles(kParticles / 5);
        e->pauseEmissions();
        e->update(56.f);
    }
    if (e->getParticleCount() != kParticles) {
        state.SkipWithError("the particles did not stay alive");
        e->release();
        return;
    }
    // A millisecond a frame keeps every particle alive however long the
    // benchmark runs (each run starts a new emitter).
    for (auto _ : state) {
        e->update(0.001f);
        benchmark::DoNotOptimize(e->getQuads().data());
    }
    if (e->getParticleCount() != kParticles) state.SkipWithError("particles died while measuring");
    state.SetItemsProcessed(state.iterations() * kParticles);
    state.counters["ns_per_particle"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kParticles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    e->release();
    engine::AutoreleasePool::getInstance()->clear();
}

// 500 births into an empty emitter.
void births(benchmark::State& state, int8_t mode) {
    BenchEmitter* e = makeEmitter(mode);
    if (!e) {
        state.SkipWithError("the emitter was not built");
        return;
    }
    for (auto _ : state) {
        e->forgetParticles();
        e->addParticles(kParticles);
        benchmark::DoNotOptimize(e->getParticleData().posx);
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
    state.counters["ns_per_birth"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kParticles, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    e->release();
    engine::AutoreleasePool::getInstance()->clear();
}

void BM_FrameGravity(benchmark::State& state) { frame(state, 0); }
void BM_FrameRadius(benchmark::State& state) { frame(state, 1); }
void BM_BirthsGravity(benchmark::State& state) { births(state, 0); }
void BM_BirthsRadius(benchmark::State& state) { births(state, 1); }

}  // namespace

BENCHMARK(BM_FrameGravity);
BENCHMARK(BM_FrameRadius);
BENCHMARK(BM_BirthsGravity);
BENCHMARK(BM_BirthsRadius);
