#include "desktop/ScriptedPlayer.h"

#include <vector>

#include "board/BlockMap.h"
#include "board/ObjMode.h"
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
    for (int slot = 0; slot < layer->modeManager.slotCount(); ++slot) {
        ObjMode* piece = layer->modeManager.at(slot);
        if (!piece || piece->getRowColDatas().empty() || static_cast<size_t>(slot) >= layer->modeLocations.size())
            continue;
        const std::vector<engine::Vec2> places = layer->mapCheck.getObjModeCanDownXY(piece, false, 0);
        if (places.empty()) continue;
        const int col = static_cast<int>(places[0].x);
        const int row = static_cast<int>(places[0].y);
        const RowColData first = piece->getRowColDatas().front();
        _slot = slot;
        _start = layer->modeLocations[static_cast<size_t>(slot)];
        _target = BlockMap::ToPosWithBlockXY(col + first.col, row + first.row);
        engine::log("blockpuzzle: script line %d: play-fitting: slot %d, type %d, at (%d, %d)", line, slot,
                    piece->getModeType(), col, row);
        return true;
    }
    engine::log("blockpuzzle: script line %d: play-fitting: no tray piece fits", line);
    return false;
}

void ScriptedPlayer::act(Step step, int line) {
    if (step == Step::LIFT) {
        _moving = planMove(line);
        if (_moving) touch(ScreenInput::Phase::BEGIN, _start);
        return;
    }
    if (!_moving) return;
    switch (step) {
        case Step::HALFWAY: {
            // Where the first block stands from the finger once the piece is up.
            GameLayer* layer = playLayer();
            ObjMode* piece = layer ? layer->modeManager.at(_slot) : nullptr;
            const engine::Vec2 offset = piece ? piece->getJewelPositionNoOffset() - _start : engine::Vec2::ZERO;
            _end = _target - offset;
            touch(ScreenInput::Phase::MOVE, _start + (_end - _start) * 0.5f);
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
