// `--preview particle:EFFECT`: a particle effect of the pack ("ParticleEx/particle.bin") created by
// name, as the game does, at the design centre. Its completion ("blockpuzzle: particle effect ...
// finished") and, for an effect whose emitters all remove themselves, its leaving the scene
// ("blockpuzzle: particle effect ... left the scene") are logged. At exit the screen summary gives
// its layers, its live particles and whether it is still in the scene.
#include <string>

#include "desktop/ScreenSummary.h"
#include "desktop/preview/PreviewRegistry.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleGroup.h"
#include "orvelCore/effects/ParticleLayer.h"
#include "orvelCore/effects/ParticleSystemExtend.h"

namespace {

// The effect of the running preview (retained), and what it did.
kx::ParticleGroup* g_effect = nullptr;
bool g_left = false;

int liveParticles(const engine::Node* node) {
    int n = 0;
    if (auto* e = dynamic_cast<const ParticleSystemExtend*>(node)) n += e->getParticleCount();
    for (const engine::Node* child : node->getChildren()) n += liveParticles(child);
    return n;
}

void watch(float) {
    if (!g_effect || g_left || g_effect->getParent()) return;
    g_left = true;
    engine::log("blockpuzzle: particle effect %s left the scene", g_effect->getName().c_str());
}

desktop::Preview makeParticle(const desktop::PreviewContext& ctx) {
    auto* data = kx::SingletonT<kx::ExtendParticleDataManager>::getInstance();
    kx::ParticleGroup* effect = ctx.name.empty() ? nullptr : data->createParticleGroupByName(ctx.name);
    if (!effect) {
        std::string known;
        for (const auto& [name, record] : data->getParticleGroups()) known += (known.empty() ? "" : ", ") + name;
        return desktop::Preview::failure((ctx.name.empty() ? std::string("particle: needs an effect name")
                                                           : "no particle effect '" + ctx.name + "' in the pack") +
                                         " (its effects: " + (known.empty() ? "none" : known) + ")");
    }
    // Placed at the centre; its motion path starts from there.
    effect->setBasePosition(engine::Vec3(ctx.centre.x, ctx.centre.y, 0));
    effect->setPosition(ctx.centre);
    effect->reset();
    effect->setCompletionCallback([](kx::ParticleGroup* g) {
        engine::log("blockpuzzle: particle effect %s finished", g->getName().c_str());
    });
    effect->setRemovalCallback([](kx::ParticleGroup* g) {
        engine::log("blockpuzzle: particle effect %s removes itself", g->getName().c_str());
    });
    if (g_effect) g_effect->release();
    g_effect = effect;
    g_effect->retain();
    g_left = false;
    ctx.scene->schedule(watch, "particle preview");

    int emitters = 0;
    for (const auto& [name, layer] : effect->getLayers()) emitters += static_cast<int>(layer->getEmitters().size());
    engine::log("blockpuzzle: particle effect %s running: %d layers, %d emitters", ctx.name.c_str(),
                effect->getLayerCount(), emitters);
    ctx.scene->addChild(effect);
    return desktop::Preview::of(nullptr);
}

const desktop::PreviewKind kParticle("particle", "EFFECT: a particle effect of the pack, created by name",
                                     makeParticle);

const desktop::ScreenSummaryPart kParticleSummary("particle", [] {
    if (!g_effect) return std::string();
    return g_effect->getName() + ": " + std::to_string(g_effect->getLayerCount()) + " layers, " +
           std::to_string(liveParticles(g_effect)) + " particles now, " +
           (g_effect->getParent() ? "in the scene" : "out of the scene");
});

}  // namespace
