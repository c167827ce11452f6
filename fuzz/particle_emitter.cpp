// Any bytes as "ParticleEx/particle.bin", then emitters built from its first
// records (their capacity held small), stepped through lives, deaths, motion
// paths and drawing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Director.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleSystemQuadExtend.h"

// Loads the input into the shared particle manager, builds up to four emitters under a running
// root node and steps them through 24 frames of update, visit and actions. Emitters are retained
// here as well as added to the root, so the raw pointers in the list stay valid until the explicit
// releases at the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    auto* manager = kx::SingletonT<kx::ExtendParticleDataManager>::getInstance();
    // The manager is a singleton, so records of the previous input would otherwise remain.
    manager->clear();
    kx::InputStream s(data, size);
    manager->init(s);
    // Seeding from the size makes rand() repeat its sequence when the same input is replayed.
    std::srand(static_cast<unsigned>(size));

    engine::Director* director = engine::Director::getInstance();
    engine::Renderer* renderer = director->getRenderer();
    // A running root, so that the emitters' motion paths run.
    engine::Node* root = engine::Node::create();
    root->retain();
    root->onEnter();
    std::vector<ParticleSystemQuadExtend*> emitters;
    for (auto& [path, record] : manager->getParticleDatas()) {
        if (emitters.size() >= 4) break;
        // Capacities and bursts come from the file; keep each run short.
        kx::ExtendParticleData* r = manager->getParticleDataByNamePath(path);
        // Has to precede the emitter's init by path. 5000 becomes 200 and -100 becomes -8, so
        // small negative counts still get through.
        r->totalParticles = std::clamp(r->totalParticles, -8, 200);
        ParticleSystemQuadExtend* e = ParticleSystemQuadExtend::create();
        // A record that fails to build does not count towards the four.
        if (!e || !e->initWithExtendParticalDataNamePath(path)) continue;
        e->retain();
        root->addChild(e);
        emitters.push_back(e);
    }
    // Zero, negative and two-second steps are mixed with ordinary frames; 24 frames run the table
    // three times.
    const float steps[] = {0.f, 1.f / 60, 0.25f, 1.f / 60, 2.f, 1.f / 30, -0.5f, 1.f / 60};
    for (int frame = 0; frame < 24; ++frame) {
        const float dt = steps[frame % 8];
        for (ParticleSystemQuadExtend* e : emitters) {
            e->update(dt);
            e->visit(renderer, engine::Mat4::IDENTITY, 0);
        }
        director->getActionManager()->update(dt);
        renderer->clean();
    }
    for (ParticleSystemQuadExtend* e : emitters) {
        // Changes the capacity after particles have been running, then updates once more after the
        // stop.
        e->setTotalParticles(3);
        e->stopSystem();
        e->update(0.1f);
    }
    root->onExit();
    root->removeAllChildren();
    root->release();
    for (ParticleSystemQuadExtend* e : emitters) e->release();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
