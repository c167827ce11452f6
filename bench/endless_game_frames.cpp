// Every frame of a whole endless game on the sample pack, to find the frames
// that cost far more than the others. Each game runs in a process of its own
// forked from this one, so each meets what a player's first game meets
// (skeletons, forms, textures and glyph atlases made on first use): the game
// launched to its title, the title's way into a fresh endless game, then
// played to its end by a finger dragging, at each turn, the first tray piece
// that fits to the first place where it fits (desktop::FittingMove); after the
// last move the frames run on through the game over into its popup. The clock
// the game reads moves on by one frame per frame from a fixed time and C rand
// is seeded, so every game is the same one.
//
// Only Director::mainLoop is timed (the release's drop runs in the touch's
// handling before the frame after it). Reports, in us and by the thread's CPU
// time (which a machine shared with other work inflates less than the wall
// clock), the median and the worst frame of all games, the worst frame right
// after a release, the worst after the last move, and the worst by the wall
// clock; and the moves and frames of a game.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <vector>

#include "bench/support/Figures.h"
#include "bench/support/FreshProcess.h"
#include "bench/support/PackLaunch.h"
#include "desktop/FittingMove.h"
#include "desktop/FrameClock.h"
#include "desktop/ScreenInput.h"
#include "engine/base/FakeClock.h"
#include "engine/scene/Director.h"
#include "modes/GameLayer.h"

namespace {

using Phase = desktop::ScreenInput::Phase;

constexpr unsigned kSeed = 21;
constexpr intptr_t kFinger = 5;
constexpr int kMaxMoves = 400;
// Frames of a move: the lift's rise, the two moves, then the drop's clear and
// the new deal settle.
constexpr int kLiftFrames = 12;
constexpr int kFramesAfterRelease = 90;
// After the last move: the game over's animation and the popup it opens.
constexpr int kEndFrames = 600;

// What one game in its own process measured.
struct GameFigures {
    double medianCpuUs = 0;
    double worstCpuUs = 0;
    double worstAfterReleaseCpuUs = 0;
    double worstEndCpuUs = 0;
    double worstWallUs = 0;
    int moves = 0;
    int frames = 0;
};

class GamePlayer {
public:
    explicit GamePlayer(desktop::FrameClock& clock) : _clock(clock) {}

    enum class Kind { Play, AfterRelease, End };

    void frame(Kind kind) {
        const double c0 = benchfigures::threadCpuUs();
        const auto t0 = std::chrono::steady_clock::now();
        engine::Director::getInstance()->mainLoop(packlaunch::kFrame);
        const double wall = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        const double cpu = benchfigures::threadCpuUs() - c0;
        _clock.advanceFrame();
        _cpu.push_back(cpu);
        _f.worstWallUs = std::max(_f.worstWallUs, wall);
        if (kind == Kind::AfterRelease) _f.worstAfterReleaseCpuUs = std::max(_f.worstAfterReleaseCpuUs, cpu);
        if (kind == Kind::End) _f.worstEndCpuUs = std::max(_f.worstEndCpuUs, cpu);
    }
    void frames(int n, Kind kind) {
        for (int i = 0; i < n; ++i) frame(kind);
    }

    // Moves until none fits or the layer takes no more touches, then the end.
    GameFigures play(GameLayer& layer) {
        while (_f.moves < kMaxMoves && layer.isTouchEnabled()) {
            const std::optional<desktop::FittingMove> move = desktop::FittingMove::first(layer);
            if (!move) break;
            ++_f.moves;
            packlaunch::touch(Phase::BEGIN, move->slotPoint, kFinger);
            frames(kLiftFrames, Kind::Play);
            const engine::Vec2 end = move->releasePoint(layer);
            packlaunch::touch(Phase::MOVE, move->slotPoint + (end - move->slotPoint) * 0.5f, kFinger);
            frame(Kind::Play);
            packlaunch::touch(Phase::MOVE, end, kFinger);
            frame(Kind::Play);
            packlaunch::touch(Phase::END, end, kFinger);
            frame(Kind::AfterRelease);
            frames(kFramesAfterRelease - 1, Kind::Play);
        }
        frames(kEndFrames, Kind::End);
        std::vector<double> sorted = _cpu;
        std::sort(sorted.begin(), sorted.end());
        _f.frames = static_cast<int>(sorted.size());
        _f.medianCpuUs = sorted[sorted.size() / 2];
        _f.worstCpuUs = sorted.back();
        return _f;
    }

private:
    desktop::FrameClock& _clock;
    std::vector<double> _cpu;
    GameFigures _f;
};

// The child's whole life: launch, one game, its figures; false on failure.
bool playOneGame(const std::string& settings, GameFigures& out) {
    desktop::FrameClock clock(engine::FakeClock::kDefaultMicros, 60);
    engine::Clock::setInstance(&clock);
    packlaunch::LaunchedGame game(settings);
    if (game.startToTitle() == 0) return false;
    std::srand(kSeed);
    GameLayer* layer = game.enterEndlessGame(60);
    if (!layer) return false;
    out = GamePlayer(clock).play(*layer);
    return out.moves > 0;
}

void BM_endless_game_frames(benchmark::State& state) {
    std::vector<GameFigures> games;
    for (auto _ : state) {
        GameFigures f;
        if (!freshprocess::run(playOneGame, f)) {
            state.SkipWithError("the endless game could not be played to its end");
            return;
        }
        state.SetIterationTime(f.worstCpuUs / 1e6);
        games.push_back(f);
    }
    auto worstOf = [&games](double GameFigures::*field) {
        double w = 0;
        for (const GameFigures& g : games) w = std::max(w, g.*field);
        return w;
    };
    std::vector<double> medians;
    for (const GameFigures& g : games) medians.push_back(g.medianCpuUs);
    std::sort(medians.begin(), medians.end());
    state.counters["cpu_median_us"] = medians[medians.size() / 2];
    state.counters["cpu_worst_us"] = worstOf(&GameFigures::worstCpuUs);
    state.counters["cpu_worst_after_release_us"] = worstOf(&GameFigures::worstAfterReleaseCpuUs);
    state.counters["cpu_worst_end_us"] = worstOf(&GameFigures::worstEndCpuUs);
    state.counters["worst_us"] = worstOf(&GameFigures::worstWallUs);
    state.counters["moves"] = games.back().moves;
    state.counters["frames"] = games.back().frames;
}
// An iteration's time is its game's worst frame by CPU time.
BENCHMARK(BM_endless_game_frames)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

}  // namespace
