// One frame of the action manager with 10,000 running actions: sequences of
// moves, fades and delays, one per node. Reports the time per action.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

FiniteTimeAction* mixAt(int i) {
    // Long durations: nothing finishes while the benchmark runs.
    switch (i % 4) {
        case 0:
            return Sequence::create({MoveBy::create(500.f, Vec2(100.f, 0.f)), DelayTime::create(1.f),
                                     MoveBy::create(500.f, Vec2(-100.f, 0.f))});
        case 1:
            return Sequence::create({FadeTo::create(800.f, 40), DelayTime::create(0.5f), FadeIn::create(200.f)});
        case 2:
            return Sequence::create({DelayTime::create(0.25f), MoveTo::create(900.f, Vec2(300.f, 200.f)),
                                     FadeOut::create(100.f)});
        default:
            return Sequence::create({Spawn::create({MoveBy::create(700.f, Vec2(0.f, 50.f)), FadeTo::create(700.f, 128)}),
                                     DelayTime::create(2.f)});
    }
}

// With `interleaved`, each node's actions are built right after the node (the
// actions end up spread between the nodes in memory); otherwise all nodes
// come first, as when a screen is built and then animated.
void runFrames(benchmark::State& state, bool interleaved) {
    const int count = static_cast<int>(state.range(0));
    auto* manager = new ActionManager();
    std::vector<Node*> nodes;
    nodes.reserve(count);
    for (int i = 0; i < count; ++i) {
        Node* n = Node::create();
        n->retain();
        nodes.push_back(n);
        if (interleaved) manager->addAction(mixAt(i), n, false);
    }
    if (!interleaved)
        for (int i = 0; i < count; ++i) manager->addAction(mixAt(i), nodes[i], false);
    AutoreleasePool::getInstance()->clear();
    manager->update(0.f);  // first steps only start the actions
    for (auto _ : state) {
        manager->update(1.f / 60.f);
    }
    benchmark::DoNotOptimize(nodes.front()->getPosition());
    state.counters["actions"] = static_cast<double>(manager->getNumberOfRunningActions());
    state.counters["per_action"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    manager->release();
    for (Node* n : nodes) n->release();
}

void BM_ActionManagerFrame(benchmark::State& state) { runFrames(state, false); }
void BM_ActionManagerFrameInterleaved(benchmark::State& state) { runFrames(state, true); }

BENCHMARK(BM_ActionManagerFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ActionManagerFrameInterleaved)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
