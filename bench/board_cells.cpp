// The board's cost on the sample pack: building a 10 x 10 board (100 cells of
// eight layers each, two skeletons a cell), one frame of a full idle board,
// and the frames of a row-and-column clear (19 cells dying with a sweep delay)
// until the last break animation has removed itself. The clear reports the
// median and the worst frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "board/BlockMap.h"
#include "board/ObjJewel.h"
#include "engine/io/DirectoryAssetProvider.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "bench/support/PackBench.h"
#include "foundation/uiData.h"

namespace {

engine::Scene* setUp() { return packbench::setUpDirector(); }

void frame() { engine::Director::getInstance()->mainLoop(1.f / 60.f); }

void BM_BoardBuild(benchmark::State& state) {
    engine::Scene* scene = setUp();
    BlockMap board;
    board.setNodeRoot(scene);
    for (auto _ : state) {
        board.reset();
        benchmark::DoNotOptimize(board.at(9, 9));
    }
}
BENCHMARK(BM_BoardBuild)->Unit(benchmark::kMillisecond);

void BM_IdleFullBoardFrame(benchmark::State& state) {
    engine::Scene* scene = setUp();
    BlockMap board;
    board.setNodeRoot(scene);
    board.reset();
    board.foreachMap([](int x, int y, ObjJewel* cell) { cell->setId(2 * (1 + (x + y) % 6) + 1); });
    frame();
    for (auto _ : state) frame();
}
BENCHMARK(BM_IdleFullBoardFrame)->Unit(benchmark::kMicrosecond);

void BM_RowAndColumnClearFrames(benchmark::State& state) {
    engine::Scene* scene = setUp();
    BlockMap board;
    board.setNodeRoot(scene);
    board.reset();
    std::vector<double> frames;
    for (auto _ : state) {
        std::srand(1);
        board.foreachMap([](int x, int y, ObjJewel* cell) { cell->setId(2 * (1 + (x + y) % 6) + 1); });
        frame();
        const size_t before = scene->getChildrenCount();
        // Row 4 and column 6 die outward from (6, 4), a cell d away after d x 0.1 s.
        board.foreachMap([](int x, int y, ObjJewel* cell) {
            if (y == 4 || x == 6) cell->die(0.1f * static_cast<float>(std::abs(x - 6) + std::abs(y - 4)));
        });
        // Ghosts stand in until their delays end, then breaks play and go.
        for (int f = 0; f < 600 && scene->getChildrenCount() > before; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            frame();
            frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_us"] = frames[frames.size() / 2];
        state.counters["worst_us"] = frames.back();
    }
}
BENCHMARK(BM_RowAndColumnClearFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
