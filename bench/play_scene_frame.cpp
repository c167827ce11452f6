// One frame of the endless play scene on the sample pack, the game launched
// as the phone launches it and the title's way into the endless game taken:
// the real "battle" display and the endless mode over a board full but for a
// few gaps, three pieces in the tray, the middle one lifted and dragged by an
// injected touch onto the one place it fits (its drop shadow and the row it
// would complete shown), while the clear of two rows and a column runs (the
// cells' break skeletons along the dying lines, the praise and new-record
// skeletons, the combo label, and the particles of the daily challenge that
// the clear's score opened).
//
// Each iteration sets that same scene up again off the clock (board, score,
// the clear, the lift and the drag), runs the same number of frames into it
// and times one frame (Director::mainLoop of 1/60 s: the schedulers, actions,
// skeletons, particles, the visit and the recorded draw commands); then the
// touch is cancelled and the animations run out, off the clock. A second
// benchmark times every frame of the clear from its first to its last, to
// show the spikes. Reports the median and worst frame in us, by the wall clock
// and by the thread's own CPU time (which a machine shared with other work
// does not inflate), and what the timed frame drew. With PLAY_SCENE_SHOT set
// to a file name, the timed frame of one more iteration is saved there as a
// PNG picture, to see the scene measured.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/Figures.h"
#include "bench/support/PackLaunch.h"
#include "board/BlockMap.h"
#include "board/ObjMode.h"
#include "desktop/FittingMove.h"
#include "desktop/FrameShots.h"
#include "desktop/ScreenInput.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "foundation/RemoteConfig.h"
#include "foundation/uiData.h"
#include "modes/GameLayer.h"
#include "modes/NormalGameMode.h"
#include "modes/UIFormBaseGame.h"

namespace {

using Phase = desktop::ScreenInput::Phase;
using Cell = std::pair<int, int>;  // (x, y) on the board

constexpr intptr_t kFinger = 3;
// The tray: a square, the straight three (dragged) and the big L.
constexpr int kTray[3] = {17, 4, 9};
constexpr int kDragSlot = 1;
// Where the dragged piece's shape origin fits.
constexpr Cell kDragAt = {3, 4};
// The lines the clear takes.
constexpr int kClearRows[] = {8, 9};
constexpr int kClearCol = 0;
// The frames of one clear, counted from the one after its start: the lift
// before frame 0, the drag's two moves before the frames after the lift's
// rise; the timed frame comes later (the break wave a third along the
// lines, the particles out), and the whole clear has ended by the last.
constexpr int kLiftFrames = 12;
constexpr int kTimedFrame = 20;
constexpr int kClearFrames = 80;
// Off the clock after an iteration: every animation left ends (the display
// plays the praise and the new-record badge one after the other).
constexpr int kSettleFrames = 60;
constexpr float kSettleFrame = 0.1f;

engine::Director* director() { return engine::Director::getInstance(); }
void frames(int n, float dt = packlaunch::kFrame) {
    for (int i = 0; i < n; ++i) director()->mainLoop(dt);
}
void touch(Phase phase, const engine::Vec2& at) { packlaunch::touch(phase, at, kFinger); }

class PlayScene {
public:
    static PlayScene& get() {
        static PlayScene scene;
        return scene;
    }
    ~PlayScene() {
        std::error_code ec;
        std::filesystem::remove_all(_settings, ec);
    }

    bool ready() const { return _layer && _mode; }

    // The board, tray and score as each iteration starts, and the clear
    // started.
    void startClear() {
        const AnimationPlayBuffer& shows = _layer->gameForm->getAnimationPlayBuffer();
        _settled = shows.getQueue().empty() && shows.getPlaying().empty();
        std::srand(5);                  // the same breaks each time
        _mode->lightEffectTimer = 0.f;  // no idle shine inside an iteration
        layBoard();
        primeScore();
        const MapCheck::CheckResult clear = _layer->mapCheck.checkFull();
        _layer->comboCount = 2;
        _layer->touchedCell = engine::Vec2(kClearCol, kClearRows[1]);
        _mode->handleCheckResult(clear);
        _layer->tryShowCombo(clear.getMultipleDisCount());
    }

    // The touches that come before frame `frame` of the clear: the middle
    // piece lifted, then dragged in two moves onto the place it fits.
    void touchesBefore(int frame) {
        const engine::Vec2 start = _layer->modeLocations[kDragSlot];
        if (frame == 0) touch(Phase::BEGIN, start);
        if (frame != kLiftFrames && frame != kLiftFrames + 1) return;
        if (frame == kLiftFrames) {
            desktop::FittingMove move;
            move.slot = kDragSlot;
            move.slotPoint = start;
            const RowColData first = _layer->modeManager.at(kDragSlot)->getRowColDatas().front();
            move.cellPoint = BlockMap::ToPosWithBlockXY(kDragAt.first + first.col, kDragAt.second + first.row);
            _dragEnd = move.releasePoint(*_layer);
        }
        touch(Phase::MOVE, frame == kLiftFrames ? start + (_dragEnd - start) * 0.5f : _dragEnd);
    }

    // Frames [from, to) of the clear, with their touches.
    void runFrames(int from, int to) {
        for (int f = from; f < to; ++f) {
            touchesBefore(f);
            director()->mainLoop(packlaunch::kFrame);
        }
    }

    // The piece back to the tray and every animation run out.
    void endIteration() {
        touch(Phase::CANCEL, _dragEnd);
        frames(kSettleFrames, kSettleFrame);
    }

    // What the scene lacks before the timed frame, or empty: the last
    // clear's animations ended before this one, the drag snapped onto its
    // place, the daily challenge opened by the clear.
    std::string problem() {
        if (!_settled) return "the display's animations of the last clear had not ended";
        const engine::Vec2 at = _layer->mapCheck.getCurrentTouchCanDownXY();
        if (at != engine::Vec2(kDragAt.first, kDragAt.second)) return "the dragged piece did not snap onto its place";
        if (!NormalGameMode::UserData.isOpenChallengeGameMode) return "the clear did not open the daily challenge";
        return {};
    }

    size_t drawCommands() const { return director()->getRenderer()->getDrawnCommands().size(); }

private:
    PlayScene() {
        _settings = packlaunch::freshSettingsFolder();
        _game = std::make_unique<packlaunch::LaunchedGame>(_settings);
        if (_game->startToTitle() == 0) return;
        _layer = _game->enterEndlessGame(90);
        _mode = _layer ? dynamic_cast<NormalGameMode*>(_layer->gameMode) : nullptr;
        if (!ready()) return;
        for (int slot = 0; slot < 3; ++slot) {
            _layer->modeManager.remove(slot);
            _layer->produceNewMode(slot, kTray[slot], false, static_cast<ObjJewel::JewelColor>(ObjJewel::Blue + slot));
        }
        planGaps();
    }

    // The empty cells of the board as each iteration starts: the dragged
    // piece's place, and one gap in every row and column the clear must not
    // take (rows and columns paired along a diagonal).
    void planGaps() {
        ObjMode* piece = _layer->modeManager.at(kDragSlot);
        std::set<int> rowsWithGap, colsWithGap;
        for (const RowColData& c : piece->getRowColDatas()) {
            const Cell at{kDragAt.first + c.col, kDragAt.second + c.row};
            _gaps.insert(at);
            colsWithGap.insert(at.first);
            rowsWithGap.insert(at.second);
        }
        std::vector<int> rows, cols;
        for (int y = 0; y < uiData::engineRow; ++y)
            if (!rowsWithGap.count(y) && std::find(std::begin(kClearRows), std::end(kClearRows), y) == std::end(kClearRows))
                rows.push_back(y);
        for (int x = 0; x < uiData::engineCol; ++x)
            if (!colsWithGap.count(x) && x != kClearCol) cols.push_back(x);
        for (size_t i = 0; i < std::max(rows.size(), cols.size()); ++i)
            _gaps.insert({cols[i % cols.size()], rows[i % rows.size()]});
    }

    void layBoard() {
        _layer->blockMap.foreachMap([this](int x, int y, ObjJewel* cell) {
            cell->setId(_gaps.count({x, y}) ? 0 : 2 * (1 + (x * 7 + y * 3) % 6) + 1);
        });
    }

    // The clear takes the all-time best past the score that opens the daily
    // challenge, for the first time: the new-record badge and the particles.
    void primeScore() {
        NormalGameMode::UserGameData& d = NormalGameMode::UserData;
        const int opens = RemoteConfig::getOpenDailyChallengeScore();
        d.gameScore = opens - 1;
        d.historyScore.assign(NormalGameMode::UserGameData::kPeriodCount, opens - 1);
        d.breakHistoryScore.assign(NormalGameMode::UserGameData::kPeriodCount, 0);
        d.isOpenChallengeGameMode = false;
        d.enterGameBattleCount = std::max(d.enterGameBattleCount, 1);
        _mode->allTimeBestBroken = false;
    }

    std::string _settings;
    std::unique_ptr<packlaunch::LaunchedGame> _game;
    GameLayer* _layer = nullptr;
    NormalGameMode* _mode = nullptr;
    std::set<Cell> _gaps;
    engine::Vec2 _dragEnd;
    bool _settled = true;
};

// The time of one frame, by the wall clock and the thread's CPU time.
template <typename Frame>
void timeFrame(Frame&& frame, std::vector<double>& us, std::vector<double>& cpuUs) {
    const double c0 = benchfigures::threadCpuUs();
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    cpuUs.push_back(benchfigures::threadCpuUs() - c0);
}

PlayScene* readyScene(benchmark::State& state) {
    PlayScene& scene = PlayScene::get();
    if (!scene.ready()) {
        state.SkipWithError("no endless play scene");
        return nullptr;
    }
    // The first clears make what later ones find made.
    static bool warm = false;
    for (int i = 0; i < 2 && !warm; ++i) {
        scene.startClear();
        scene.runFrames(0, kClearFrames);
        scene.endIteration();
    }
    warm = true;
    return &scene;
}

void BM_play_scene_frame(benchmark::State& state) {
    PlayScene* scene = readyScene(state);
    if (!scene) return;
    std::vector<double> us, cpuUs;
    size_t commands = 0;
    for (auto _ : state) {
        scene->startClear();
        scene->runFrames(0, kTimedFrame);
        scene->touchesBefore(kTimedFrame);
        if (const std::string problem = scene->problem(); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
        timeFrame([] { director()->mainLoop(packlaunch::kFrame); }, us, cpuUs);
        state.SetIterationTime(us.back() / 1e6);
        commands = scene->drawCommands();
        scene->endIteration();
    }
    benchfigures::reportMedianAndWorst(state, us, cpuUs, "us");
    state.counters["draw_commands"] = static_cast<double>(commands);
    if (const char* shot = std::getenv("PLAY_SCENE_SHOT")) {
        desktop::FrameShots shots;
        shots.add(0, shot);
        scene->startClear();
        scene->runFrames(0, kTimedFrame);
        scene->touchesBefore(kTimedFrame);
        shots.beforeFrame(0);
        director()->mainLoop(packlaunch::kFrame);
        shots.afterFrame(0);
        scene->endIteration();
        if (!shots.finish(1)) state.SkipWithError("the picture of the frame was not written");
    }
}
BENCHMARK(BM_play_scene_frame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// Every frame of the clear in turn, the drag's lift and moves among them: an
// iteration is one whole clear, its time the mean frame; the median and the
// worst are over all frames of all clears.
void BM_play_scene_clear_frames(benchmark::State& state) {
    PlayScene* scene = readyScene(state);
    if (!scene) return;
    std::vector<double> us, cpuUs;
    for (auto _ : state) {
        scene->startClear();
        double sum = 0;
        for (int f = 0; f < kClearFrames; ++f) {
            scene->touchesBefore(f);
            timeFrame([] { director()->mainLoop(packlaunch::kFrame); }, us, cpuUs);
            sum += us.back();
        }
        state.SetIterationTime(sum / kClearFrames / 1e6);
        scene->endIteration();
    }
    benchfigures::reportMedianAndWorst(state, us, cpuUs, "us");
}
BENCHMARK(BM_play_scene_clear_frames)->UseManualTime()->Iterations(40)->Unit(benchmark::kMicrosecond);

}  // namespace
