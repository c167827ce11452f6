// The endless game's drop on the sample pack: one release of a single-cell
// piece over a board whose bottom row lacks only that cell, through the play
// layer's fillToMap with the endless mode's scoring, the death scheduling of
// the row, the refill of the emptied tray from the generator, the greying
// pass, the save of board and tray and the game-over test; and the same drop
// onto an empty board (no clear). The board, the tray, the score and the dying
// row's animations are reset outside the measured part; no frame runs inside
// it. Every drop scores from the same mid-game score (past the protected
// start, below the generator's second stage), so the generator takes the path
// of an ordinary drop and no drop passes a best the first did not; the
// settings store is a fresh file of the run's own, so no earlier run's bests
// change that, and the generator draws from a fixed seed, so two builds deal
// the same pieces. Log lines are formatted but not written out.
// Reports the median and worst drop in us, by the wall clock and by the
// thread's own CPU time (which a machine shared with other work does not
// inflate).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BenchDisplay.h"
#include "bench/support/Figures.h"
#include "bench/support/PackBench.h"
#include "board/ObjMode.h"
#include "board/ProduceModeAI.h"
#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"
#include "foundation/RunDataManager.h"
#include "modes/GameLayer.h"
#include "modes/NormalGameMode.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/SingletonT.h"

namespace {

GameLayer* g_layer = nullptr;
constexpr int kScore = 2000;

// The run's own settings file in a fresh folder, removed at exit.
struct FreshSettings {
    std::filesystem::path dir;
    FreshSettings() {
        std::string pattern = (std::filesystem::temp_directory_path() / "endless_drop.XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        engine::UserDefault::setFilePath(dir.empty() ? std::string() : (dir / "UserDefault.json").string());
    }
    ~FreshSettings() {
        engine::UserDefault::destroyInstance();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

double threadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

GameLayer* setUp() {
    if (g_layer) return g_layer;
    static FreshSettings settings;
    // Log lines are made as in the game but go nowhere, as in the play-scene
    // benchmark: where the benchmark's output goes (a terminal, a pipe, a
    // file) is not the drop's work.
    engine::setLogSink([](const std::string&) {});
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
    NormalGameMode::UserData.gameScore = kScore;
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
    auto source = std::make_shared<std::minstd_rand>(5u);
    layer->produceModeAI->setRandomSource({[source] { return static_cast<int>((*source)() & 0x7fffffff); },
                                           [source] { return static_cast<uint32_t>((*source)()); }});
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
    benchfigures::reportMedianAndWorst(state, us, cpuUs, "us");
}

void BM_endless_drop_and_clear(benchmark::State& state) { drop(state, true); }
BENCHMARK(BM_endless_drop_and_clear)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_endless_drop_no_clear(benchmark::State& state) { drop(state, false); }
BENCHMARK(BM_endless_drop_no_clear)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
