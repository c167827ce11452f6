// The endless game's drop on the sample pack: one release of a single-cell
// piece over a board whose bottom row lacks only that cell, through the play
// layer's fillToMap with the endless mode's scoring, the death scheduling of
// the row, the refill of the emptied tray from the generator, the greying
// pass, the save of board and tray and the game-over test; and the same drop
// onto an empty board (no clear). The board, the tray and the dying row's
// animations are reset outside the measured part; no frame runs inside it.
// Reports the median and worst drop in us, by the wall clock and by the
// thread's own CPU time (which a machine shared with other work does not
// inflate).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "bench/support/BenchDisplay.h"
#include "bench/support/PackBench.h"
#include "board/ObjMode.h"
#include "board/ProduceModeAI.h"
#include "foundation/RunDataManager.h"
#include "modes/GameLayer.h"
#include "modes/NormalGameMode.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/SingletonT.h"

namespace {

GameLayer* g_layer = nullptr;

double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

GameLayer* setUp() {
    if (g_layer) return g_layer;
    engine::Scene* scene = packbench::setUpDirector();
    // The generator's pools come from the pack's designer tables.
    auto* designers = kx::SingletonT<kx::EditorDataManager>::getInstance();
    designers->initGameDataWithFile("gamedata.bin");
    kx::SingletonT<orvel::RunDataManager>::getInstance()->initDatas(*designers);
    uiData::CurrentGameMode = 0;
    uiData::CurrentIntoGameState = 1;
    uiData::CurrentIntoGameFrom = 3;
    NormalGameMode::UserData.load();
    packbench::BenchDisplay* display = packbench::BenchDisplay::create();
    scene->addChild(display);
    g_layer = GameLayer::create(display);
    display->addChild(g_layer, UIFormBaseGame::kGameLayerZOrder);
    engine::Director::getInstance()->mainLoop(1.f / 60.f);
    return g_layer;
}

// A single cell in slot 0 and nothing else in the tray, standing lifted over
// cell (0, 9); the bottom row full but for that cell when `clear`.
void prepare(GameLayer* layer, bool clear) {
    // Let the last drop's dying row and dealt pieces finish, off the clock.
    engine::Director::getInstance()->mainLoop(1.5f);
    layer->comboCount = 0;
    layer->setAllTouchEnable(true);
    layer->blockMap.foreachMap([clear](int x, int y, ObjJewel* c) { c->setId(clear && y == 9 && x > 0 ? 9 : 0); });
    for (int slot = 0; slot < 3; ++slot) layer->modeManager.remove(slot);
    layer->produceNewMode(0, 0, false, ObjJewel::Red);
    ObjMode* piece = layer->modeManager.at(0);
    layer->touchedModeIndex = 0;
    const engine::Vec2 target = BlockMap::ToPosWithBlockXY(0, 9);
    piece->setPosition(piece->getPosition() + (target - piece->getJewelPositionNoOffset()));
}

void drop(benchmark::State& state, bool clear) {
    GameLayer* layer = setUp();
    std::srand(5);
    std::vector<double> us;
    std::vector<double> cpuUs;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(layer, clear);
        state.ResumeTiming();
        const double c0 = threadCpuUs();
        const auto t0 = std::chrono::steady_clock::now();
        layer->fillToMap();
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        cpuUs.push_back(threadCpuUs() - c0);
    }
    std::sort(us.begin(), us.end());
    std::sort(cpuUs.begin(), cpuUs.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["worst_us"] = us.back();
    state.counters["cpu_median_us"] = cpuUs[cpuUs.size() / 2];
}

void BM_endless_drop_and_clear(benchmark::State& state) { drop(state, true); }
BENCHMARK(BM_endless_drop_and_clear)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_endless_drop_no_clear(benchmark::State& state) { drop(state, false); }
BENCHMARK(BM_endless_drop_no_clear)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
