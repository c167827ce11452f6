/*
 * Acts out one tray move by touch. LIFT plans the move on the current play layer and puts the
 * finger down; the later steps drag it through a midpoint to the release point and let go. The
 * plan, the release point and the _moving flag carry over between calls, so the steps must come in
 * order.
 */
#include "desktop/ScriptedPlayer.h"

#include "desktop/ScreenInput.h"
#include "engine/base/Log.h"
#include "engine/render/NodeGrid.h"
#include "modes/GameLayer.h"
#include "modes/UIFormBaseGame.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"

namespace desktop {

namespace {

// The finger of the scripted moves (the script's own taps use pointer 0).
constexpr intptr_t kFinger = 7;

// The play layer of the play scene's display, when one is on screen.
GameLayer* playLayer() {
    // Looked up at each use instead of being kept, since the form on screen can change between
    // steps.
    engine::Node* layer = kx::SingletonT<kx::UIManager>::getInstance()->getMainFormLayer();
    auto* display = layer ? dynamic_cast<UIFormBaseGame*>(layer->getChildByName(orvel::GameScene::kDisplayName)) : nullptr;
    return display ? display->getGameLayer() : nullptr;
}

void touch(ScreenInput::Phase phase, const engine::Vec2& glPoint) {
    ScreenInput::touch(phase, ScreenInput::toScreen(glPoint), kFinger);
}

}  // namespace

bool ScriptedPlayer::planMove(int line) {
    GameLayer* layer = playLayer();
    if (!layer || !layer->isTouchEnabled()) {
        engine::log("blockpuzzle: script line %d: play-fitting: no play layer takes touches", line);
        return false;
    }
    _move = FittingMove::first(*layer);
    if (!_move) {
        engine::log("blockpuzzle: script line %d: play-fitting: no tray piece fits", line);
        return false;
    }
    engine::log("blockpuzzle: script line %d: play-fitting: slot %d, type %d, at (%d, %d)", line, _move->slot,
                _move->type, _move->col, _move->row);
    return true;
}

void ScriptedPlayer::act(Step step, int line) {
    if (step == Step::LIFT) {
        _moving = planMove(line);
        if (_moving) touch(ScreenInput::Phase::BEGIN, _move->slotPoint);
        return;
    }
    // Without a successful LIFT there is no plan to read and no finger down.
    if (!_moving) return;
    switch (step) {
        case Step::HALFWAY: {
            // Where the first block stands from the finger once the piece is up.
            GameLayer* layer = playLayer();
            // Worked out only now, as it depends on the lifted piece; if the layer has gone, the
            // cell itself serves. OVER_CELL and DROP reuse the point.
            _end = layer ? _move->releasePoint(*layer) : _move->cellPoint;
            // From slot (100, 200) to end (300, 600) this touches (200, 400).
            touch(ScreenInput::Phase::MOVE, _move->slotPoint + (_end - _move->slotPoint) * 0.5f);
            break;
        }
        case Step::OVER_CELL: touch(ScreenInput::Phase::MOVE, _end); break;
        case Step::DROP:
            touch(ScreenInput::Phase::END, _end);
            _moving = false;
            break;
        case Step::LIFT: break;
    }
}

}  // namespace desktop
