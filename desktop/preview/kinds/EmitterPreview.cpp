// `--preview emitter:NAME\PATH`: one emitter of the pack's particle data ("ParticleEx/particle.bin"),
// built from the record under its name path (effect\layer\emitter...) at the design centre and
// its own target node. An emitter that finishes starts again half a second later, so the preview
// keeps showing it; each finish is logged ("blockpuzzle: emitter ... finished"). At exit the
// screen summary gives its particles, the most quads it drew in one frame and its finished lives.
#include <algorithm>
#include <string>

#include "desktop/ScreenSummary.h"
#include "desktop/preview/PreviewRegistry.h"
#include "engine/base/Log.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleSystemQuadExtend.h"

namespace {

constexpr int kReplayFrames = 30;

// The emitter of the running preview (retained), and what it did.
ParticleSystemQuadExtend* g_emitter = nullptr;
engine::Scene* g_scene = nullptr;
int g_mostQuads = 0;
int g_finished = 0;
int g_waiting = -1;  // frames left before a finished emitter starts again; -1 while it runs

void watch(float) {
    if (!g_emitter) return;
    for (const engine::DrawRecord& d : engine::Director::getInstance()->getRenderer()->getDrawnCommands())
        if (d.owner == g_emitter && d.kind == engine::DrawRecord::Kind::QUADS)
            g_mostQuads = std::max(g_mostQuads, d.quadCount);
    if (g_waiting > 0 && --g_waiting == 0) {
        g_waiting = -1;
        if (!g_emitter->getParent()) g_scene->addChild(g_emitter);
        g_emitter->setVisible(true);
        g_emitter->resetSystem();
    }
}

desktop::Preview makeEmitter(const desktop::PreviewContext& ctx) {
    auto* data = kx::SingletonT<kx::ExtendParticleDataManager>::getInstance();
    if (ctx.name.empty() || !data->getParticleDataByNamePath(ctx.name)) {
        std::string known;
        for (const auto& [path, record] : data->getParticleDatas()) known += (known.empty() ? "" : ", ") + path;
        return desktop::Preview::failure((ctx.name.empty() ? std::string("emitter: needs a name path")
                                                           : "no emitter record '" + ctx.name + "' in the pack") +
                                         " (its emitters: " + (known.empty() ? "none" : known) + ")");
    }
    ParticleSystemQuadExtend* e = ParticleSystemQuadExtend::create();
    if (!e) return desktop::Preview::failure("the emitter cannot be made");
    // Its motion path, if any, starts from the centre.
    e->setBasePosition(engine::Vec3(ctx.centre.x, ctx.centre.y, 0));
    e->setPosition(ctx.centre);
    e->setTargetNode(e);
    e->initWithExtendParticalDataNamePath(ctx.name);
    const std::string path = ctx.name;
    e->setFinishedCallback([path] {
        ++g_finished;
        engine::log("blockpuzzle: emitter %s finished (%d)", path.c_str(), g_finished);
        g_waiting = kReplayFrames;
    });
    e->setRemovedCallback([path] { engine::log("blockpuzzle: emitter %s removed itself", path.c_str()); });

    if (g_emitter) g_emitter->release();
    g_emitter = e;
    g_emitter->retain();
    g_scene = ctx.scene;
    g_mostQuads = g_finished = 0;
    g_waiting = -1;
    ctx.scene->schedule(watch, "emitter preview");

    const kx::ExtendParticleData* r = e->getExtendParticleData();
    engine::log("blockpuzzle: emitter %s running: %s mode, %d particles at most, %s, texture '%s'", path.c_str(),
                r->emitterMode == 0 ? "gravity" : "radius", e->getTotalParticles(),
                r->loopForever ? "looping" : (std::to_string(r->loopCount) + (r->loopCount == 1 ? " life" : " lives")).c_str(),
                e->getTexture() ? e->getTexture()->getPath().c_str() : "none");
    ctx.scene->addChild(e);
    return desktop::Preview::of(nullptr);
}

const desktop::PreviewKind kEmitter("emitter", "NAME\\PATH: a particle emitter of the pack (effect\\layer\\emitter)",
                                    makeEmitter);

const desktop::ScreenSummaryPart kEmitterSummary("emitter", [] {
    if (!g_emitter) return std::string();
    return g_emitter->getNamePath() + ": " + std::to_string(g_emitter->getParticleCount()) + " particles now, " +
           std::to_string(g_mostQuads) + " quads at most in a frame, " + std::to_string(g_finished) +
           (g_finished == 1 ? " life cycle finished" : " life cycles finished") + ", " +
           (g_emitter->getParent() ? "in the scene" : "out of the scene");
});

}  // namespace
