// One frame of a scene of 2,000 nodes (40 groups of 50), 500 of them with a
// per-frame update that moves the node (so their transforms are recomputed in
// the visit). Reports the time per node of one Director::mainLoop.
#include <benchmark/benchmark.h>

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

// The total includes the groups themselves: 40 groups and 1,960 children.
constexpr int kNodes = 2000;
constexpr int kGroups = 40;
constexpr int kScheduled = 500;

void BM_SceneFrame(benchmark::State& state) {
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    engine::GLView* view = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 1080, 1920));
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FIXED_WIDTH);
    d->setOpenGLView(view);
    engine::Scene* scene = engine::Scene::create();
    d->runWithScene(scene);
    // This frame and the one after the tree is built run untimed, which keeps first-frame work out
    // of the figures.
    d->mainLoop(1.f / 60.f);

    int made = 0, scheduled = 0;
    for (int g = 0; g < kGroups; ++g) {
        engine::Node* group = engine::Node::create();
        group->setPosition(float(g * 10), float(g * 20));
        scene->addChild(group, g % 3);
        ++made;
        // The group has already been counted, so each gets 49 children: the first stops at 50, the
        // second at 100.
        while (made < (g + 1) * kNodes / kGroups) {
            engine::Node* n = engine::Node::create();
            n->setContentSize(engine::Size(20, 20));
            n->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            n->setPosition(float(made % 37), float(made % 53));
            n->setRotation(float(made % 90));
            group->addChild(n, made % 5);
            ++made;
            // Tested after the increment, so it looks at the node just added. Counts that fall on
            // a group, such as 51, are passed over. The 500th match comes at 1,530, so the last
            // nine groups hold no moving node.
            if (scheduled < kScheduled && made % 3 == 0) {
                ++scheduled;
                // The callback keeps a bare pointer, which is valid because the node stays in the
                // scene until the final reset. The position changes by 1/60 a frame, so there is a
                // new transform to compute each time.
                n->schedule([n](float dt) { n->setPositionX(n->getPositionX() + dt); }, "move");
            }
        }
    }
    d->mainLoop(1.f / 60.f);

    for (auto _ : state) d->mainLoop(1.f / 60.f);

    state.counters["nodes"] = made;
    state.counters["scheduled"] = scheduled;
    // Frame time divided by all 2,000 nodes, moving or not: a 400 us frame reads as 200 ns.
    state.counters["ns_per_node"] = benchmark::Counter(double(made), benchmark::Counter::kIsIterationInvariantRate |
                                                                               benchmark::Counter::kInvert);
    d->reset();
}

BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
