// The play layer's second half: the drop of a released piece, the clear, the
// refill, greying and save, and the game-over test; and the services the
// modes call (dealing, the pool split, the all-stuck test, the snapshot).
#include <cmath>

#include "board/ObjMode.h"
#include "board/ProduceModeAI.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "foundation/RDStrategy.h"
#include "foundation/RunDataManager.h"
#include "foundation/uiData.h"
#include "modes/BaseGameMode.h"
#include "modes/DisplayNames.h"
#include "modes/GameLayer.h"
#include "modes/UIFormBaseGame.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"

namespace {

// The board picture's tiles lie under its blocks.
constexpr int kSnapshotTileZOrder = -1;

void playSound(const char* path) {
    kx::SingletonT<kx::SoundManager>::getInstance()->playSound(path, false, 1.0f, nullptr);
}

}  // namespace

// Drops the touched piece in a fixed order: blocks onto the board, score, line check, combo,
// removal from the tray, follow-up. The check needs the blocks in place, and the check and
// setModeToMap() both come before removeMode() because they work on the piece still in its slot.
void GameLayer::fillToMap() {
    blockMap.hideAllCanFullShadow();
    blockMap.hideOneFullTips();
    touchedCell = engine::Vec2::ZERO;
    const engine::Vec2 cell = mapCheck.getCurrentTouchCanDownXY();
    // With no valid cell the piece goes back to the tray, and resetTouchedMode() takes care of the
    // follow-up.
    if (!blockMap.isValidXY(static_cast<int>(cell.x), static_cast<int>(cell.y))) {
        resetTouchedMode();
        return;
    }
    touchedCell = cell;
    // Such a mode takes over the whole drop: no score, combo, removal or follow-up runs here for
    // it.
    if (gameMode->hasCustomFillToMap()) {
        gameMode->fillToMap();
        return;
    }
    ObjMode* piece = modeManager.at(touchedModeIndex);
    setModeToMap();
    gameMode->addScore(piece ? piece->getBlockCount() : 0);
    const MapCheck::CheckResult result = mapCheck.checkCurrentTouchFull();
    float delay = 0.f;
    if (result.isEmpty()) {
        // The combo counts drops in a row that cleared something, so one drop without a clear ends
        // it.
        comboCount = 0;
        playSound("sounds/block_putdown.mp3");
    } else {
        ++comboCount;
        if (produceModeAI) produceModeAI->resetLoop();
        gameMode->handleCheckResult(result);
        delay = static_cast<float>(uiData::engineRow) * 0.1f;
    }
    const int lines = result.getMultipleDisCount();
    tryShowCombo(lines);
    removeMode(touchedModeIndex);
    // The delay holds back only the game-over sequence, to let the clear play out. With 9 rows a
    // clear gives 0.9 seconds, and three or more lines make it 1.4; without a clear it is 0.
    afterFillToMap(lines > 2 ? delay + 0.5f : delay);
}

// Asks the same question as the start of fillToMap() but places nothing. It also hides the hints
// and leaves touchedCell at zero, so it is not a pure query.
bool GameLayer::checkIsIn() {
    blockMap.hideAllCanFullShadow();
    blockMap.hideOneFullTips();
    touchedCell = engine::Vec2::ZERO;
    const engine::Vec2 cell = mapCheck.getCurrentTouchCanDownXY();
    return blockMap.isValidXY(static_cast<int>(cell.x), static_cast<int>(cell.y));
}

// Copies the piece's ids onto the board at its current rotation, using the cell fillToMap() stored
// in touchedCell. The mode hears of each block as it lands and once more when all are down.
void GameLayer::setModeToMap() {
    ObjMode* piece = modeManager.at(touchedModeIndex);
    if (!piece) return;
    for (const RowColData& c : piece->getRowColDatas()) {
        const engine::Vec2 t = modeRotate.rotateModeXY(touchedModeIndex, c.col, c.row);
        const int x = static_cast<int>(touchedCell.x + t.x), y = static_cast<int>(touchedCell.y + t.y);
        ObjJewel* cell = blockMap.at(x, y);
        if (!cell) continue;
        cell->setId(piece->getId(c.col, c.row));
        cell->setShadowVisible(false, 0);
        gameMode->onModeToMapSetBlock(x, y, touchedModeIndex);
    }
    gameMode->onModeToMap();
}

// The two texts are independent. A second clearing drop in a row that takes 3 lines plays both,
// with a combo count of 2 and a line count of 3.
void GameLayer::tryShowCombo(int lines) {
    if (!gameForm) return;
    if (comboCount > 1) {
        AnyParam p;
        p.add(DisplayNames::Pos, BlockMap::ToPosWithBlockXY(static_cast<int>(touchedCell.x), static_cast<int>(touchedCell.y)));
        p.add(DisplayNames::ComboCount, comboCount);
        gameForm->playAnimation(DisplayNames::ComboText, p);
    }
    if (lines > 2) {
        AnyParam p;
        p.add(DisplayNames::MultipleDisCount, lines);
        gameForm->playAnimation(DisplayNames::MultipleDisTips, p);
    }
}

void GameLayer::removeMode(int slot) {
    ObjMode* piece = modeManager.at(slot);
    if (!piece) return;
    // The type is read before remove(), after which the piece pointer must not be used.
    const int type = piece->getModeType();
    modeManager.remove(slot);
    modeRotate.reset(slot);
    if (!modeRotate.isCanRotateWithType(type)) return;
    // The rotate prop is paid for here, when a piece of a turnable type leaves the tray, and not
    // when it is turned.
    ModeRotate::UserData.changeCount(-1);
    if (gameForm) gameForm->call(DisplayNames::RefreshRotatePropCount, AnyParam());
    if (ModeRotate::UserData.count > 0) return;
    // The last prop is spent, so rotation goes off and the tips of all slots are hidden.
    modeRotate.off();
    if (!gameForm) return;
    std::vector<AnyParam> tips;
    for (int i = 0; i < modeManager.slotCount(); ++i) {
        AnyParam t;
        t.add(DisplayNames::IsVisible, false);
        tips.push_back(t);
    }
    AnyParam p;
    p.add(DisplayNames::IsVisibles, tips);
    gameForm->call(DisplayNames::SetAllRotateTipsVisible, p);
}

void GameLayer::clearHighlight() {
    if (ObjMode* piece = modeManager.at(touchedModeIndex)) piece->clearJewelHighLight();
    blockMap.hideAllHighlight();
}

// Also runs after a piece has returned to its slot. An empty tray is refilled first, so that the
// greying, the save and the game-over test all see the new pieces.
void GameLayer::afterFillToMap(float delay) {
    if (modeManager.getValidCount() < 1) gameMode->createMode(false);
    clearHighlight();
    checkModeGrey();
    saveGameData(false);
    gameMode->onAfterFillToMap();
    tryGameOver(delay, false);
}

// The mode stores its own data first, so that saveUserData() comes after those changes.
void GameLayer::saveGameData(bool clear) {
    gameMode->saveGameData(clear);
    kx::SingletonT<uiData>::getInstance()->saveUserData();
}

// With force set, the mode's own test is skipped. Touches go off at once, before the delay, so no
// piece can be moved while the clear plays and the board fades.
void GameLayer::tryGameOver(float delay, bool force) {
    if (!force && !gameMode->isGameOver()) return;
    if (gameForm) gameForm->setTouchEnable(false);
    setTouchEnabled(false);
    runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                            blockMap.fade(true, 0.1f, [this] {
                                                gameMode->onGameOver();
                                                // The clearing save follows onGameOver(), so the
                                                // mode handles the end before it is told to clear
                                                // its data.
                                                saveGameData(true);
                                            });
                                        })}));
}

void GameLayer::checkModeGrey() {
    modeManager.foreach ([this](int slot, ObjMode* piece) {
        // Sets the grey both ways, so a piece that fits again after a clear gets its colour back.
        if (piece && gameMode->isCanGrryMode(slot)) piece->setGrey(!mapCheck.isObjModeCanDown(piece, 0));
    });
}

void GameLayer::tryNewProduceMode() {
    if (modeManager.getValidCount() < 1) gameMode->createMode(false);
}

void GameLayer::produceNewMode(int slot, int type, bool animate, ObjJewel::JewelColor color) {
    // If the tray does not accept the piece, no rotate tip appears for it.
    if (!modeManager.setMode(slot, type, animate, color)) return;
    if (modeRotate.isCanRotateWithType(type) && gameForm) {
        AnyParam p;
        p.add(DisplayNames::Index, slot);
        p.add(DisplayNames::IsVisible, true);
        gameForm->call(DisplayNames::SetRotateTipsVisible, p);
    }
}

void GameLayer::calculateCanFillToMapModeType(std::vector<int>& fits, std::vector<int>& fitsNot) {
    auto* strategy = kx::SingletonT<orvel::RunDataManager>::getInstance()->findData<orvel::RDStrategy>();
    // Without the strategy data both lists stay as they came, so a caller must be ready for two
    // empty ones.
    if (!strategy) return;
    for (int type : strategy->getBaseModuleBlockId()) (mapCheck.isModeTypeCanDown(type, 0) ? fits : fitsNot).push_back(type);
}

// An empty slot counts as stuck. With rotation off only angle 0 is tried; with it on, one fit
// among the four quarter turns is enough.
bool GameLayer::isModeCantDown(ObjMode* piece) {
    if (!piece) return true;
    if (!modeRotate.isOn()) return !mapCheck.isObjModeCanDown(piece, 0);
    for (int angle : {0, 90, 180, 270})
        if (mapCheck.isObjModeCanDown(piece, angle)) return false;
    return true;
}

// An empty tray also gives true, since no piece fits, so the tray should be filled before this is
// asked.
bool GameLayer::isAllModeCantDown() {
    bool anyFits = false;
    modeManager.foreach ([&](int, ObjMode* piece) {
        if (piece && !anyFits) anyFits = !isModeCantDown(piece);
    });
    return !anyFits;
}

bool GameLayer::isLine(int type) {
    for (int t : {1, 2, 3, 4, 18, 19, 20, 21})
        if (t == type) return true;
    return false;
}

void GameLayer::clearAllJewels() { blockMap.resetId(0); }

bool GameLayer::isChallengeMode() { return uiData::CurrentGameMode == 1; }

// Builds new sprites and blocks from the current ids, so later changes on the board do not alter
// the picture. A size or grid of zero or less gives an empty node, not null.
engine::Node* GameLayer::blockMapSnapshot(int width, int height) {
    engine::Node* node = engine::Node::create();
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setCascadeOpacityEnabled(true);
    if (width <= 0 || height <= 0 || uiData::engineCol <= 0 || uiData::engineRow <= 0) return node;
    node->setContentSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    // Whole-number cells can leave a margin: a width of 500 over 9 columns gives 55 per cell and 5
    // units unused on the right. With an engineSpaceW of 80 the blocks are then scaled by 0.6875.
    const int cw = width / uiData::engineCol, ch = height / uiData::engineRow;
    const float scale = uiData::engineSpaceW > 0 ? static_cast<float>(cw) / static_cast<float>(uiData::engineSpaceW) : 1.f;
    blockMap.foreachMap([&](int x, int y, ObjJewel* source) {
        const char* frame = "img/block_di.png";
        // Alternates the two tiles by 3 x 3 box like a chessboard: cell (0, 0) gets block_di_1,
        // (3, 0) gets block_di_2 and (3, 3) gets block_di_1 again.
        if (uiData::Is9x9()) frame = ((y / 3) % 2 == 1) != ((x / 3) % 2 == 1) ? "img/block_di_2.png" : "img/block_di_1.png";
        // Row 0 is at the top while y grows upward, so the row is flipped: with 9 rows of 55, row
        // 0 is centred at 495 - 27 = 468.
        const engine::Vec2 at(static_cast<float>(x * cw + cw / 2), static_cast<float>((uiData::engineRow - y) * ch - ch / 2));
        if (engine::Sprite* tile = engine::Sprite::createWithSpriteFrameName(frame)) {
            tile->setPosition(at);
            // Scaled to the cell: a sprite's content size does not stretch its picture, which is
            // drawn at the frame's own size.
            const engine::Size frameSize = tile->getContentSize();
            if (frameSize.width > 0.f && frameSize.height > 0.f) {
                tile->setScaleX(static_cast<float>(cw) / frameSize.width);
                tile->setScaleY(static_cast<float>(ch) / frameSize.height);
            }
            // Below every block, whatever the order of the cells.
            node->addChild(tile, kSnapshotTileZOrder);
        }
        if (ObjJewel* cell = ObjJewel::create()) {
            cell->setCascadeOpacityEnabled(true);
            cell->setId(source->getId());
            cell->setPosition(at);
            cell->setScale(scale);
            if (source->isUsed() && !source->isChallengeJewel()) cell->setGreyVisible(true);
            node->addChild(cell);
        }
    });
    return node;
}
