/*
 * Turns tray pieces in quarter steps, keeping one angle and one turn record per slot. rotate and
 * reset write the slot's angle first and then pass it to rotateMode, which moves the piece's block
 * and shadow containers. Code placing a turned shape goes through rotateModeXY, which reads that
 * angle rather than the nodes on screen. init must run first, since until then there are no slots
 * and index checks fail.
 */
#include "board/ModeRotate.h"

#include "board/BoardContext.h"
#include "board/ModeManager.h"
#include "board/ObjMode.h"
#include "board/PieceTypes.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "foundation/uiData.h"

// The extra makes container angle plus shadow angle a full circle: at 90 the shadow gets 90 + 180
// = 270, and 90 + 270 = 360.
const std::map<int, int> ModeRotate::ModeShadowScale = {{0, 0}, {90, 180}, {180, 0}, {270, 180}};

ModeRotate::ModeRotate() = default;
ModeRotate::~ModeRotate() = default;

void ModeRotate::init(BoardContext* layer) {
    _layer = layer;
    // Clamped at zero because a negative count cast to size_t would ask for a huge vector.
    const size_t slots = static_cast<size_t>(std::max(uiData::engineModeCount, 0));
    _angles.assign(slots, 0);
    _turns.assign(slots, Turn{});
}

bool ModeRotate::isValidIndex(int index) const { return index >= 0 && index < static_cast<int>(_angles.size()); }

ObjMode* ModeRotate::pieceAt(int index) const {
    ModeManager* tray = _layer ? _layer->getModeManager() : nullptr;
    return tray ? tray->at(index) : nullptr;
}

bool ModeRotate::IsNoNeedRotateType(int type) { return !PieceTypes::canTurn(type); }

void ModeRotate::off() {
    if (!_on) return;
    _on = false;
    resetAllRotate();
}

void ModeRotate::switchState() {
    if (_on)
        off();
    else
        _on = true;
}

void ModeRotate::reset(int index) {
    if (!isValidIndex(index)) return;
    // The angle is cleared even for an empty slot, so the next piece there starts unturned.
    _angles[static_cast<size_t>(index)] = 0;
    if (ObjMode* piece = pieceAt(index)) rotateMode(piece, index, 0, true);
}

void ModeRotate::resetAllRotate() {
    for (int i = 0; i < static_cast<int>(_angles.size()); ++i) reset(i);
}

void ModeRotate::rotate(int index) {
    ObjMode* piece = pieceAt(index);
    if (!piece || !isValidIndex(index) || IsNoNeedRotateType(piece->getModeType())) return;
    int& angle = _angles[static_cast<size_t>(index)];
    // The wrap takes 270 to 0, so angles stay within the four values that ModeShadowScale and
    // RotateXY handle.
    angle = (angle + 90) % 360;
    rotateMode(piece, index, angle, true);
}

int ModeRotate::shadowTurn(int angle) {
    auto it = ModeShadowScale.find(angle);
    const int extra = it == ModeShadowScale.end() ? 0 : it->second;
    // An angle missing from the table yields 0 rather than a partial sum.
    const int known = it == ModeShadowScale.end() ? 0 : angle;
    return (known + extra) % 360;
}

void ModeRotate::rotateMode(ObjMode* piece, int index, int angle, bool animated) {
    if (!piece || !isValidIndex(index)) return;
    Turn& turn = _turns[static_cast<size_t>(index)];
    if (turn.piece) return;  // a turn in progress is neither interrupted nor queued
    engine::Node* blocks = piece->getBlocksNode();
    engine::Node* shadows = piece->getShadowsNode();
    if (animated) {
        // Holding a reference keeps the piece alive during the turn, so its address cannot be
        // reused by a new piece and mislead the comparison in isModeRotateing.
        turn.piece = engine::RefPtr<ObjMode>(piece);
        engine::log("rotateMode %d true", index);
        // The action belongs to the blocks node and may outlast this object; the weak pointer lets
        // the callback notice that before touching _turns.
        std::weak_ptr<char> life = _life;
        engine::Action* spin = engine::Sequence::create(
            {engine::RotateTo::create(kTurnTime, static_cast<float>(angle)), engine::CallFunc::create([this, life, index] {
                 if (life.expired()) return;
                 _turns[static_cast<size_t>(index)].piece = engine::RefPtr<ObjMode>();
                 engine::log("rotateMode %d false", index);
             })});
        spin->setTag(kTurnTag);
        blocks->runAction(spin);
        shadows->runAction(engine::RotateTo::create(kTurnTime, static_cast<float>(angle)));
    } else {
        blocks->setRotation(static_cast<float>(angle));
        shadows->setRotation(static_cast<float>(angle));
    }
    // Shadow images take their final angle at once, even while an animated container is still
    // turning.
    const float upright = static_cast<float>(shadowTurn(angle));
    for (engine::Sprite* shadow : piece->getShadows()) shadow->setRotation(upright);
}

int ModeRotate::getRotateValue(int index) const {
    return isValidIndex(index) ? _angles[static_cast<size_t>(index)] : 0;
}

bool ModeRotate::isCanRotateWithIndex(int index) const {
    ObjMode* piece = isValidIndex(index) ? pieceAt(index) : nullptr;
    return piece && _on && !IsNoNeedRotateType(piece->getModeType());
}

bool ModeRotate::isCanRotateWithType(int type) const { return _on && !IsNoNeedRotateType(type); }

// Cell (2, 1) maps to (-1, 2) at 90, (-2, -1) at 180 and (1, -2) at 270, so results can be
// negative.
engine::Vec2 ModeRotate::RotateXY(int angle, int col, int row) {
    switch (angle) {
        case 90: return engine::Vec2(static_cast<float>(-row), static_cast<float>(col));
        case 180: return engine::Vec2(static_cast<float>(-col), static_cast<float>(-row));
        case 270: return engine::Vec2(static_cast<float>(row), static_cast<float>(-col));
        default: return engine::Vec2(static_cast<float>(col), static_cast<float>(row));
    }
}

engine::Vec2 ModeRotate::rotateModeXY(int index, int col, int row) const {
    return RotateXY(getRotateValue(index), col, row);
}

// Besides answering, this releases records whose piece left the slot or whose action was stopped
// before its callback, which would otherwise block further turns there.
bool ModeRotate::isModeRotateing() {
    bool turning = false;
    for (int i = 0; i < static_cast<int>(_turns.size()); ++i) {
        Turn& turn = _turns[static_cast<size_t>(i)];
        if (!turn.piece) continue;
        // The flag belongs to the piece that started the turn, and only while
        // its turn action still runs.
        const bool stillThere = pieceAt(i) == turn.piece.get();
        const bool running = turn.piece->getBlocksNode()->getActionByTag(kTurnTag) != nullptr;
        if (stillThere && running)
            turning = true;
        else
            turn.piece = engine::RefPtr<ObjMode>();
    }
    return turning;
}
