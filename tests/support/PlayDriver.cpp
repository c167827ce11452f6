#include "support/PlayDriver.h"

#include <optional>

#include "desktop/FittingMove.h"
#include "modes/GameLayer.h"
#include "support/DirectorHarness.h"
#include "support/InputInjector.h"

namespace testsupport {

namespace {

constexpr intptr_t kFinger = 7;
// The lift's move and scale-up have ended by then.
constexpr float kLiftSeconds = 0.2f;
// A drop, its clear and the dealing of new pieces have settled by then.
constexpr float kSettleSeconds = 1.6f;

}  // namespace

bool PlayDriver::playOneMove() {
    if (!_layer || !_layer->isTouchEnabled()) return false;
    const std::optional<desktop::FittingMove> move = desktop::FittingMove::first(*_layer);
    if (!move) return false;
    _moves.push_back(Move{move->slot, move->type, move->col, move->row});
    const engine::Vec2 start = move->slotPoint;
    InputInjector::touchDown(start, kFinger);
    _harness.stepSeconds(kLiftSeconds);
    const engine::Vec2 end = move->releasePoint(*_layer);
    InputInjector::touchMove(start + (end - start) * 0.5f, kFinger);
    _harness.step();
    InputInjector::touchMove(end, kFinger);
    _harness.step();
    InputInjector::touchUp(end, kFinger);
    _harness.stepSeconds(kSettleSeconds);
    return true;
}

int PlayDriver::playUntilStuck(int maxMoves) {
    int moves = 0;
    while (moves < maxMoves && playOneMove()) ++moves;
    return moves;
}

}  // namespace testsupport
