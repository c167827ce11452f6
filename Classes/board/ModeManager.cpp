/*
 * Fills the tray's slots with pieces and animates them as they are dealt, lifted and sent back.
 * Each slot index pairs a piece with its home position, so init must run before a deal can
 * succeed. A dealt piece is held by the slot's own reference and, when a root is set, also
 * attached there. Lift and return both cancel the piece's running actions first, so the latest
 * gesture wins.
 */
#include "board/ModeManager.h"

#include "board/ObjMode.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "foundation/uiData.h"
#include "orvelCore/core/SingletonT.h"

namespace {

constexpr float kPopDelayPerSlot = 0.25f;
constexpr float kPopGrowTime = 0.2f;
constexpr float kPopSettleTime = 0.08f;
constexpr float kPopOvershoot = 0.2f;
constexpr float kLiftTime = 0.1f;
constexpr float kReturnTime = 0.1f;

}  // namespace

// Gives up the slots' references only; unlike removeAll, it detaches no piece from its parent.
ModeManager::~ModeManager() {
    for (int i = 0; i < slotCount(); ++i) release(i);
}

void ModeManager::release(int index) {
    // Bound by reference, so the null is written into the slot itself and a second release of the
    // same slot does nothing.
    if (ObjMode*& piece = _slots[static_cast<size_t>(index)]) {
        piece->release();
        piece = nullptr;
    }
}

void ModeManager::init(const std::vector<engine::Vec2>& positions) {
    // Must come before the slots are overwritten, or the old pieces' references would be lost
    // without a release.
    removeAll();
    _positions = positions;
    _slots.assign(positions.size(), nullptr);
}

ObjMode* ModeManager::setMode(int index, int type, bool animated, int color) {
    if (!isValid(index)) return nullptr;
    // Sized once, at the first valid deal, and kept by later init calls; the bound check that
    // follows skips a slot beyond that size.
    if (_lastTypes.empty()) _lastTypes.assign(static_cast<size_t>(std::max(uiData::engineModeCount, slotCount())), 0);
    if (static_cast<size_t>(index) < _lastTypes.size()) _lastTypes[static_cast<size_t>(index)] = type;
    // The old piece goes before the shape is looked up, so a type without cells or a failed create
    // leaves the slot empty.
    remove(index);
    // A piece without cells shows nothing and would fit everywhere: none.
    if (kx::SingletonT<uiData>::getInstance()->getShape(type).empty()) return nullptr;
    ObjMode* piece = ObjMode::create(type, color);
    if (!piece) return nullptr;
    // The slot's own reference, paired with the one release() gives back.
    piece->retain();
    _slots[static_cast<size_t>(index)] = piece;
    piece->setPosition(_positions[static_cast<size_t>(index)]);
    if (_root) _root->addChild(piece, kTrayZOrder);
    if (animated)
        playEnterAction(index);
    else
        piece->setScale(piece->getModeScale());
    return piece;
}

void ModeManager::playEnterAction(int index) {
    ObjMode* piece = at(index);
    if (!piece) return;
    const float s = piece->getModeScale();
    piece->setScale(0.f);
    // Slot 2, for example, waits 0.5 s at scale 0, overshoots by 0.2 at 0.7 s and settles at 0.78
    // s.
    piece->runAction(engine::Sequence::create({engine::DelayTime::create(kPopDelayPerSlot * static_cast<float>(index)),
                                               engine::ScaleTo::create(kPopGrowTime, s + kPopOvershoot),
                                               engine::ScaleTo::create(kPopSettleTime, s)}));
}

void ModeManager::remove(int index) {
    if (!isValid(index)) return;
    // Detached while the slot's reference still keeps the piece alive; release comes after.
    if (ObjMode* piece = _slots[static_cast<size_t>(index)]) piece->removeFromParent();
    release(index);
}

void ModeManager::removeAll() {
    for (int i = 0; i < slotCount(); ++i) remove(i);
}

ObjMode* ModeManager::at(int index) const { return isValid(index) ? _slots[static_cast<size_t>(index)] : nullptr; }

std::vector<ObjMode*> ModeManager::getAllMode() const { return _slots; }

int ModeManager::getValidCount() const {
    int n = 0;
    for (ObjMode* piece : _slots) n += piece != nullptr;
    return n;
}

engine::Vec2 ModeManager::getSlotPosition(int index) const {
    return isValid(index) ? _positions[static_cast<size_t>(index)] : engine::Vec2::ZERO;
}

void ModeManager::foreach (const std::function<void(int, ObjMode*)>& visit) const {
    // Empty slots are visited too, so the visitor must accept a null piece.
    for (int i = 0; i < slotCount(); ++i) visit(i, _slots[static_cast<size_t>(i)]);
}

void ModeManager::onTouchBegin(int index, float x, float y) {
    ObjMode* piece = at(index);
    if (!piece) return;
    engine::Action* move = engine::MoveTo::create(kLiftTime, engine::Vec2(x, y));
    move->setTag(kMoveTag);
    // Captured by the callback, so the piece outlives the action that calls it.
    engine::RefPtr<ObjMode> held(piece);
    engine::Action* scale = engine::Sequence::create(
        {engine::ScaleTo::create(kLiftTime, 1.f), engine::CallFunc::create([held] { held->setMovingState(); })});
    scale->setTag(kScaleTag);
    piece->stopAllActions();
    // A cancelled pop-in may have left the scale at 0 or above its resting value, so the lift
    // restarts from the tray scale.
    piece->setScale(piece->getModeScale());
    piece->runAction(move);
    piece->runAction(scale);
    piece->runShadowAction();
    piece->setLocalZOrder(kLiftedZOrder);
}

void ModeManager::resetPostion(int index, bool immediate, std::function<void()> callback) {
    ObjMode* piece = at(index);
    if (!piece) return;
    engine::RefPtr<ObjMode> held(piece);
    // Also drops an unfinished lift, whose setMovingState then never runs.
    piece->stopAllActions();
    // The spawn lasts as long as its longer part, so even an immediate return reaches the callback
    // only after 0.1 s.
    piece->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(kReturnTime, piece->getModeScale()),
                                engine::MoveTo::create(immediate ? 0.f : kReturnTime,
                                                       _positions[static_cast<size_t>(index)])}),
         engine::CallFunc::create([held, callback] {
             held->resetMovingState();
             if (callback) callback();
         })}));
    piece->resetShadowAction();
    piece->setLocalZOrder(kTrayZOrder);
}

void ModeManager::tryResetAllPostion() {
    for (int i = 0; i < slotCount(); ++i) {
        ObjMode* piece = _slots[static_cast<size_t>(i)];
        if (!piece) return;
        const engine::Vec2& p = piece->getPosition();
        const engine::Vec2& home = _positions[static_cast<size_t>(i)];
        if (p.x == home.x && p.y == home.y) return;
        resetPostion(i, true, nullptr);
    }
}

void ModeManager::showHighLight(int index, const std::set<std::pair<int, int>>& cells) {
    // Only switches cells on; those lit by an earlier call are not turned off here, which is left
    // to hideHighLight.
    if (ObjMode* piece = at(index))
        for (const auto& [col, row] : cells) piece->setJewelHighLight(col, row, true);
}

void ModeManager::hideHighLight(int index) {
    if (ObjMode* piece = at(index)) piece->clearJewelHighLight();
}
