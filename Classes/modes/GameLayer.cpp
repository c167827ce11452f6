/*
 * Sets up a game and follows one finger from touch to release. onTouchBegan() picks a tray slot or
 * a board cell and records the choice in touchedModeIndex and isTouchBlockMap, which the later
 * touch handlers rely on. isTapPending stays set while a touched piece has not been lifted yet,
 * and this separates a tap that turns the piece from a drag that drops it. Each move rebuilds the
 * shadow and highlights from touchedCell, and the release goes on to fillToMap() or, for a board
 * touch, to the mode.
 */
#include "modes/GameLayer.h"

#include <cmath>

#include "board/ObjMode.h"
#include "board/ProduceModeAI.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "foundation/RemoteConfig.h"
#include "foundation/uiData.h"
#include "modes/BaseGameMode.h"
#include "modes/DisplayNames.h"
#include "modes/GameModeFactory.h"
#include "modes/NormalGameMode.h"
#include "modes/UIFormBaseGame.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"

namespace {

// A function-local static is built on first use, so a factory can be set at any point, even during
// static initialisation.
GameLayer::ModeFactory& modeFactory() {
    static GameLayer::ModeFactory factory;
    return factory;
}

// A mode without rules, for a game-mode number no mode class answers yet:
// the layer never runs without a mode.
class NoRulesMode : public BaseGameMode {
public:
    void initBoardAndBlockMap() override {}
    bool isGameOver() override { return false; }
    bool isGameWin() override { return false; }
    void saveGameData(bool) override {}
    void createMode(bool) override {}
};

void playSound(const char* path) {
    kx::SingletonT<kx::SoundManager>::getInstance()->playSound(path, false, 1.0f, nullptr);
}

// Treats the position as the middle of the slot; the edges count as inside.
bool inSlot(const engine::Vec2& p, const engine::Vec2& centre, const engine::Size& size) {
    if (size.width <= 0 || size.height <= 0) return false;
    const float ox = centre.x - size.width / 2, oy = centre.y - size.height / 2;
    return p.x >= ox && p.x <= ox + size.width && p.y >= oy && p.y <= oy + size.height;
}

}  // namespace

// An empty function brings the built-in modes back, as initGameMode() tests the factory before
// calling it.
void GameLayer::setModeFactory(ModeFactory factory) { modeFactory() = std::move(factory); }

GameLayer* GameLayer::create(UIFormBaseGame* form) {
    auto* layer = new (std::nothrow) GameLayer();
    if (!layer) return nullptr;
    if (!layer->engine::Layer::init()) return engine::autoreleaseIfInited(layer, false);
    layer->init(form);
    layer->autorelease();
    return layer;
}

// The layer owns both raw pointers, so no other code may delete them.
GameLayer::~GameLayer() {
    delete produceModeAI;
    produceModeAI = nullptr;
    delete gameMode;
    gameMode = nullptr;
}

// The order matters. The mode must exist before its hooks run, initModeLocation() must fill
// modeLocations before modeManager takes them, and the generator must be configured before
// createMode(true) deals the first pieces.
bool GameLayer::init(UIFormBaseGame* form) {
    const bool fresh = uiData::CurrentIntoGameState == 1;
    gameForm = form;
    setTouchMode(engine::Touch::DispatchMode::ONE_BY_ONE);
    if (gameForm) gameForm->setTouchEnable(true);
    setTouchEnabled(true);
    initGameMode();
    gameMode->onInitPre(fresh);
    initModeLocation();
    boardMap.setNodeRoot(this);
    modeManager.setNodeRoot(this);
    modeManager.init(modeLocations);
    blockMap.setNodeRoot(this);
    blockMap.init();
    gameMode->initBoardAndBlockMap();
    mapCheck.init(this);
    modeRotate.init(this);
    modeBomb.init(this);
    produceModeAI = new ProduceModeAI();
    produceModeAI->setGameLayer(this);
    produceModeAI->setGameCounter(NormalGameMode::UserData.breakHistoryScoreGameCount);
    produceModeAI->setDeathModeConfig(RemoteConfig::getDeathModeConfig());
    produceModeAI->setModePolicyConfig(RemoteConfig::getModePolicyConfig());
    gameMode->createMode(true);
    gameMode->onInitEnd(fresh);
    scheduleUpdate();
    return true;
}

// Tries the factory, then the built-in modes, then NoRulesMode, so gameMode is never null
// afterwards. The factory receives the number unchecked; the range test applies only when it
// yields no mode, and 7, for example, then becomes 0.
void GameLayer::initGameMode() {
    int mode = uiData::CurrentGameMode;
    if (modeFactory()) gameMode = modeFactory()(mode);
    if (!gameMode) {
        if (mode < 0 || mode > 4) {
            engine::log("GameLayer::initGameMode: unknown game mode %d, playing the endless mode", mode);
            mode = 0;
        }
        gameMode = createGameMode(mode);
    }
    if (!gameMode) {
        engine::log("GameLayer::initGameMode: no game mode for %d yet", mode);
        gameMode = new NoRulesMode();
    }
    gameMode->init(this);
}

// Always leaves three entries in both slot vectors, whatever the form supplies, so a slot index
// stays valid for either of them. Missing parts are logged and the set-up goes on.
void GameLayer::initModeLocation() {
    uiData::engineModeCount = 3;
    modeLocations.clear();
    modeSizes.clear();
    std::vector<kx::UIBase*> slots = gameForm ? gameForm->getModeParentNodes() : std::vector<kx::UIBase*>{};
    kx::UIBase* board = gameForm ? gameForm->getBlockMapParentNode() : nullptr;
    bool missing = board == nullptr || static_cast<int>(slots.size()) < uiData::engineModeCount;
    for (int i = 0; i < uiData::engineModeCount; ++i) {
        kx::UIBase* slot = i < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(i)] : nullptr;
        missing = missing || slot == nullptr;
        // A missing slot has no size and is never hit.
        modeLocations.push_back(slot ? slot->getWorldPosition() : engine::Vec2::ZERO);
        modeSizes.push_back(slot ? slot->getContentSize() : engine::Size::ZERO);
    }
    const engine::Size size = board ? board->getContentSize() : engine::Size::ZERO;
    const engine::Vec2 at = board ? board->getWorldPosition() : engine::Vec2::ZERO;
    const float w = size.width, h = size.height;
    // The cell pitch stays at least 1, so nothing divides by zero.
    uiData::engineSpaceW = std::max(1, static_cast<int>(w / static_cast<float>(std::max(uiData::engineCol, 1))));
    uiData::engineSpaceH = std::max(1, static_cast<int>(h / static_cast<float>(std::max(uiData::engineRow, 1))));
    // Star and End are the centres of the first and last cells, with rows running downward. A 720
    // x 720 board at (360, 500) with 9 columns and rows has a pitch of 80, so X runs from 40 to
    // 680 and Y from 820 down to 180.
    uiData::engineStarX = static_cast<int>(at.x - 0.5f * w + static_cast<float>(uiData::engineSpaceW / 2));
    uiData::engineEndX = uiData::engineStarX + (uiData::engineCol - 1) * uiData::engineSpaceW;
    uiData::engineStarY = static_cast<int>(at.y + 0.5f * h - static_cast<float>(uiData::engineSpaceH / 2));
    uiData::engineEndY = uiData::engineStarY - (uiData::engineRow - 1) * uiData::engineSpaceH;
    if (missing) engine::log("GameLayer::initModeLocation: the display lacks a tray slot or the board container");
}

void GameLayer::update(float dt) {
    if (gameMode) gameMode->onUpdate(dt);
}

// Returns true only when the touch is claimed. Tray slots are tried before the board, so a board
// cell is looked up only when no touchable piece was hit.
bool GameLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (_claimedTouch != -1) return false;  // one touch at a time
    if (modeRotate.isModeRotateing()) return false;
    modeManager.tryResetAllPostion();
    isTapPending = false;
    isTouchBlockMap = false;
    touchedModeIndex = -1;
    const engine::Vec2 location = touch->getLocation();
    modeManager.foreach ([&](int slot, ObjMode* piece) {
        // The loop callback cannot break out, so once a slot is found the remaining ones are
        // passed over here.
        if (!piece || touchedModeIndex != -1) return;
        const size_t i = static_cast<size_t>(slot);
        if (i >= modeLocations.size() || !gameMode->isCanTouchMode(slot) ||
            !inSlot(location, modeLocations[i], modeSizes[i]))
            return;
        touchedModeIndex = slot;
        if (!modeRotate.isOn()) {
            initTouchBegan(slot);
        } else {
            isTapPending = true;
            // The lift waits in a tagged action, so that a move, a release or a cancel can stop it
            // by kHoldTag before it fires.
            engine::Action* hold = engine::Sequence::create(
                {engine::DelayTime::create(kHoldSeconds), engine::CallFunc::create([this, slot] { initTouchBegan(slot); })});
            hold->setTag(kHoldTag);
            runAction(hold);
        }
    });
    if (touchedModeIndex == -1) {
        const engine::Vec2 cell = BlockMap::ToXYWithPostion(location);
        const int x = static_cast<int>(cell.x), y = static_cast<int>(cell.y);
        // Leaving here keeps _claimedTouch at -1, so the next touch can still be taken.
        if (!blockMap.isValidXY(x, y)) return false;
        isTouchBlockMap = true;
        gameMode->onBlockTouchBegan(x, y);
    }
    _claimedTouch = touch->getID();
    _touchStart = location;
    return true;
}

// Reached at once with rotation off, and after the hold time or on the first real move with it on.
// Clearing isTapPending is what makes the later release a drop instead of a turn.
void GameLayer::initTouchBegan(int slot) {
    isTapPending = false;
    ObjMode* piece = modeManager.at(slot);
    if (!piece) return;
    const engine::Vec2 home = modeLocations[static_cast<size_t>(slot)];
    // Read before onTouchBegin() starts the lift, so drags are measured from the lifted position
    // and do not depend on how far the lift has got.
    moveBeginPos = piece->getPosition() + engine::Vec2(0, static_cast<float>(ModeMoveBeginOffset));
    modeManager.onTouchBegin(slot, static_cast<float>(static_cast<int>(home.x)),
                             static_cast<float>(static_cast<int>(home.y + static_cast<float>(ModeMoveBeginOffset))));
    showLastOneTips();
    // The slot's rotate tip is hidden while its piece is lifted; resetTouchedMode() brings it back
    // if the piece returns.
    if (modeRotate.isOn() && gameForm) {
        AnyParam p;
        p.add(DisplayNames::Index, slot);
        p.add(DisplayNames::IsVisible, false);
        gameForm->call(DisplayNames::SetRotateTipsVisible, p);
    }
}

void GameLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (isTouchBlockMap) return;
    const engine::Vec2 location = touch->getLocation();
    // The cast drops fractions, so a shift under one unit on both axes counts as no move and
    // jitter does not turn a tap into a drag.
    const int dx = static_cast<int>(location.x - _touchStart.x);
    const int dy = static_cast<int>(location.y - _touchStart.y);
    if (dx == 0 && dy == 0) return;
    ObjMode* piece = modeManager.at(touchedModeIndex);
    if (!piece) return;
    if (modeRotate.isOn()) {
        // The hold is stopped before the early lift; otherwise it would fire later and lift the
        // piece a second time in mid-drag.
        stopActionByTag(kHoldTag);
        if (isTapPending) initTouchBegan(touchedModeIndex);
    }
    engine::Vec2 target(moveBeginPos.x + moveFactor * static_cast<float>(dx),
                        moveBeginPos.y + moveFactor * static_cast<float>(dy));
    const float slotY = modeLocations[static_cast<size_t>(touchedModeIndex)].y;
    // A piece cannot be dragged below its slot. With the slot at y 200, a start of 360 and a
    // factor of 1, moving down by 250 gives 110, which is raised to 200.
    if (target.y < slotY) target.y = slotY;
    // A move action still running would go on setting the position against the finger.
    piece->stopActionByTag(ModeManager::kMoveTag);
    piece->setPosition(target);
    // The marks of the previous move are wiped first and drawn again only if the piece fits at its
    // new place.
    piece->clearJewelHighLight();
    blockMap.hideAllHighlight();
    blockMap.hideAllCanFullShadow();
    touchedCell = engine::Vec2::ZERO;
    const engine::Vec2 cell = mapCheck.getCurrentTouchCanDownXY();
    if (blockMap.isValidXY(static_cast<int>(cell.x), static_cast<int>(cell.y))) {
        touchedCell = cell;
        // The shadows come first because showFullHighLight() leaves out cells whose shadow is
        // visible.
        setJewelsShadow();
        showFullHighLight();
    }
}

void GameLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Released before any early return, so every path leaves the layer ready for the next touch.
    _claimedTouch = -1;
    if (isTouchBlockMap) {
        const engine::Vec2 cell = BlockMap::ToXYWithPostion(touch->getLocation());
        gameMode->onBlockTouchEnded(static_cast<int>(cell.x), static_cast<int>(cell.y));
        return;
    }
    const int slot = touchedModeIndex;
    if (!modeManager.at(slot)) return;
    if (modeRotate.isOn()) {
        stopActionByTag(kHoldTag);
        if (isTapPending) {
            // A tap: the piece turns where its type allows and stays in the tray.
            isTapPending = false;
            // The turn can change where a piece fits, so the greying of the tray is worked out
            // again afterwards.
            modeRotate.rotate(slot);
            modeManager.foreach ([&](int i, ObjMode* piece) {
                if (piece && gameMode->isCanGrryMode(i)) piece->setGrey(!mapCheck.isObjModeCanDown(piece, 0));
            });
            playSound("sounds/spin.mp3");
            return;
        }
    }
    fillToMap();
}

void GameLayer::onTouchCancelled(engine::Touch*, engine::Event*) {
    // The finger is gone: nothing lifts any more, and a lifted piece goes back.
    _claimedTouch = -1;
    stopActionByTag(kHoldTag);
    // Must be worked out before the flags are cleared. A piece still waiting for its hold never
    // left the slot, so it needs no return.
    const bool lifted = !isTouchBlockMap && !isTapPending && modeManager.at(touchedModeIndex);
    isTapPending = false;
    isTouchBlockMap = false;
    if (lifted) {
        blockMap.hideAllCanFullShadow();
        blockMap.hideOneFullTips();
        blockMap.hideAllHighlight();
        resetTouchedMode();
    }
}

void GameLayer::resetTouchedMode() {
    // The slot is copied for the callback, since a new touch may have changed touchedModeIndex by
    // the time it runs.
    const int slot = touchedModeIndex;
    modeManager.resetPostion(slot, false, [this, slot] {
        // Nothing was placed, but the same follow-up clears the highlights, greys the tray, saves
        // and tests for game over, with no delay.
        afterFillToMap(0.f);
        if (modeRotate.isCanRotateWithIndex(slot) && gameForm) {
            AnyParam p;
            p.add(DisplayNames::Index, slot);
            p.add(DisplayNames::IsVisible, true);
            gameForm->call(DisplayNames::SetRotateTipsVisible, p);
        }
    });
    playSound("sounds/block_pickup.mp3");
}

// Turns each block by the slot's current rotation and adds touchedCell to find the board cell
// under it, which then shows a shadow with that block's id. It stops at the first block that falls
// off the board.
void GameLayer::setJewelsShadow() {
    ObjMode* piece = modeManager.at(touchedModeIndex);
    if (!piece) return;
    for (const RowColData& c : piece->getRowColDatas()) {
        const engine::Vec2 t = modeRotate.rotateModeXY(touchedModeIndex, c.col, c.row);
        ObjJewel* cell = blockMap.at(static_cast<int>(touchedCell.x + t.x), static_cast<int>(touchedCell.y + t.y));
        if (!cell) return;
        cell->setShadowVisible(true, piece->getId(c.col, c.row));
    }
}

void GameLayer::showFullHighLight() {
    ObjMode* piece = modeManager.at(touchedModeIndex);
    if (!piece) return;
    const MapCheck::CheckResult result = mapCheck.checkCurrentTouchFull();
    if (result.isEmpty()) return;
    // The piece's own blocks in the full lines light up here, and the board's blocks below in the
    // piece's colour, so the whole clear reads as one.
    modeManager.showHighLight(touchedModeIndex, result.originCells);
    const int color = ObjJewel::ConvertIdToColor(piece->getId());
    for (const auto& [x, y] : result.cellsToClear) {
        ObjJewel* cell = blockMap.at(x, y);
        if (cell && blockMap.isFullWithBlock(cell) && !cell->isShadowVisible()) cell->setHighlightVisible(true, color);
    }
}

// Marks the target cells only when the piece, at its current angle, has exactly one place left;
// with none or several there is no hint.
void GameLayer::showLastOneTips() {
    ObjMode* piece = modeManager.at(touchedModeIndex);
    if (!piece) return;
    const int angle = modeRotate.getRotateValue(touchedModeIndex);
    const std::vector<engine::Vec2> places = mapCheck.getObjModeCanDownXY(piece, true, angle);
    if (places.size() != 1) return;
    for (const RowColData& c : piece->getRowColDatas()) {
        const engine::Vec2 t = ModeRotate::RotateXY(angle, c.col, c.row);
        if (ObjJewel* cell = blockMap.at(static_cast<int>(places[0].x + t.x), static_cast<int>(places[0].y + t.y)))
            cell->setHintVisible(true);
    }
}

// Needs at least one rotate prop and no turn in progress. The display gets one visibility entry
// per slot, in slot order.
void GameLayer::onRotateBtnClick() {
    if (ModeRotate::UserData.count < 1 || modeRotate.isModeRotateing()) return;
    modeRotate.switchState();
    if (!gameForm) return;
    std::vector<AnyParam> tips;
    for (int i = 0; i < modeManager.slotCount(); ++i) {
        AnyParam t;
        t.add(DisplayNames::IsVisible, modeRotate.isCanRotateWithIndex(i));
        tips.push_back(t);
    }
    AnyParam p;
    p.add(DisplayNames::IsVisibles, tips);
    gameForm->call(DisplayNames::SetAllRotateTipsVisible, p);
}

void GameLayer::onBombBtnClick() {
    if (ModeBomb::UserData.count < 1 || modeBomb.isModeBooming()) return;
    modeBomb.switchState();
    if (!gameForm) return;
    std::vector<AnyParam> tips;
    for (int i = 0; i < modeManager.slotCount(); ++i) {
        AnyParam t;
        // Read after switchState(), so the tips follow the new state, the same for all slots.
        t.add(DisplayNames::IsVisible, modeBomb.isOn());
        tips.push_back(t);
    }
    AnyParam p;
    p.add(DisplayNames::IsVisibles, tips);
    gameForm->call(DisplayNames::SetAllBombTipsVisible, p);
}

void GameLayer::setAllTouchEnable(bool on) {
    if (gameForm) gameForm->setTouchEnable(on);
    setTouchEnabled(on);
    // The end of a touch may not arrive once touches are off, and a claim left behind would make
    // onTouchBegan() refuse all later ones.
    if (!on) _claimedTouch = -1;
}
