// The daily challenge's play once the board is set: the clear and its
// collected gems flying to their targets, the idle shine, and the two ends
// (no piece fits while a target remains; every target collected).
#include <algorithm>
#include <string>

#include "board/BlockMap.h"
#include "board/ObjJewel.h"
#include "board/ObjMode.h"
#include "debug/VivuruzudBible.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "foundation/ADTag.h"
#include "foundation/ADsLogic.h"
#include "foundation/DcUtil.h"
#include "foundation/VantaSDK.h"
#include "foundation/uiData.h"
#include "modes/ChallengeGameMode.h"
#include "modes/GameLayer.h"
#include "modes/GemFlight.h"
#include "modes/UIFormBaseGame.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/UIFormDailyLose.h"
#include "screens/UIFormDailyWin.h"

namespace {

constexpr const char* kDisplayForm = "newbattle";
constexpr int kEndZOrder = 901;
// Delay added for each cell of distance from the point where a line starts to die.
constexpr float kDieStep = 0.1f;
constexpr float kShineInterval = 4.f;

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

void playSound(const std::string& path) {
    kx::SingletonT<kx::SoundManager>::getInstance()->playSound(path, false, 1.0f, nullptr);
}

}  // namespace

// A missing form or anchor is not fatal: it is logged and the end animations fall back to the
// design centre.
engine::Vec2 ChallengeGameMode::displayAnchor(const char* name) const {
    kx::UIBase* form = gameLayer->gameForm;
    kx::UIBase* anchor = form ? form->findChildByName(kDisplayForm, name) : nullptr;
    if (anchor) return anchor->getWorldPosition();
    engine::log("ChallengeGameMode: the display has no %s, the animation plays mid-screen", name);
    return kx::SingletonT<kx::GlobleConfig>::getInstance()->designCenter;
}

// ---- The clear ----

void ChallengeGameMode::handleCheckResult(const MapCheck::CheckResult& result) { deleteBlock(result); }

// Runs the same handler over rows, columns and boxes: targets are lowered at once, while the gem's
// flight and the cell's death play out later. The win is therefore already decided when the loops
// end, even though gems may still be flying.
void ChallengeGameMode::deleteBlock(const MapCheck::CheckResult& result) {
    BlockMap& map = gameLayer->blockMap;
    // Holds back onGemGone() while the lines are being walked, so a flight that ends during the
    // loops cannot start the win halfway through the clear.
    _clearing = true;
    auto handle = [&](int x, int y, float delay) {
        ObjJewel* cell = map.at(x, y);
        if (!cell) return;
        if (cell->isChallengeJewel()) {
            collect(cell->getProperty(ObjJewel::ChallengeJewel), 1);
            flyToTarget(cell, 1);
        }
        cell->die(delay);
    };
    // A line without a recorded origin dies from index 0.
    auto originOf = [](const std::map<int, int>& origins, int line) {
        const auto it = origins.find(line);
        return it == origins.end() ? 0 : it->second;
    };
    const int cols = uiData::engineCol, rows = uiData::engineRow;
    // The delay grows with distance on both sides. With 8 columns and origin 3, cell 3 dies at 0,
    // cells 2, 1 and 0 at 0.1, 0.2 and 0.3, and cells 4 to 7 at 0.1 to 0.4.
    for (int r : result.fullRows) {
        const int c = originOf(result.rowOrigin, r);
        handle(c, r, 0.f);
        for (int d = 1; c - d >= 0; ++d) handle(c - d, r, kDieStep * static_cast<float>(d));
        for (int d = 1; c + d < cols; ++d) handle(c + d, r, kDieStep * static_cast<float>(d));
    }
    for (int c : result.fullCols) {
        const int r = originOf(result.colOrigin, c);
        handle(c, r, 0.f);
        for (int d = 1; r - d >= 0; ++d) handle(c, r - d, kDieStep * static_cast<float>(d));
        for (int d = 1; r + d < rows; ++d) handle(c, r + d, kDieStep * static_cast<float>(d));
    }
    // Boxes count only on the 9 x 9 board. Their cells die in list order, not by distance from the
    // dropped piece.
    if (uiData::Is9x9())
        for (const std::vector<MapCheck::Cell>& box : result.fullAreas)
            for (size_t i = 0; i < box.size(); ++i) handle(box[i].first, box[i].second, kDieStep * static_cast<float>(i));
    _clearing = false;

    const bool won = isGameWin();
    // Touch goes off as soon as the targets are met, so no further piece can be dropped while the
    // last gems fly.
    if (won) gameLayer->setTouchEnabled(false);
    // More than two lines at once have their own sound; otherwise the combo count picks it, capped
    // at 4, so a combo of 6 plays dead_4.
    if (result.getMultipleDisCount() > 2)
        playSound("sounds/combo_1.mp3");
    else
        playSound("sounds/dead_" + std::to_string(std::min(gameLayer->comboCount, 4)) + ".mp3");
    // Nothing left in flight would ever start the win: start it now.
    if (won && _gemsInFlight == 0 && !isWin) onGameWin();
}

int ChallengeGameMode::collect(int kind, int n) { return lowerTarget(collectTargets, kind, n); }

int ChallengeGameMode::lowerTarget(std::map<int, int>& targets, int kind, int n) {
    // The index operator inserts an absent kind at 0, and the clamp keeps it there, so collecting
    // a gem that is no target never blocks the win. With 2 left, taking 3 gives 0.
    int& left = targets[kind];
    left = std::max(left - n, 0);
    return left;
}

bool ChallengeGameMode::allCollected(const std::map<int, int>& targets) {
    return std::all_of(targets.begin(), targets.end(), [](const auto& t) { return t.second <= 0; });
}

void ChallengeGameMode::onGemGone() {
    if (_gemsInFlight > 0) --_gemsInFlight;
    // Further gems may land after the win has begun; isWin keeps them from starting it again.
    if (!_clearing && isGameWin() && !isWin) onGameWin();
}

void ChallengeGameMode::flyToTarget(ObjJewel* cell, int n) {
    // Counted before the flight is started, so the callback finds this gem in the counter however
    // early it runs.
    ++_gemsInFlight;
    GemFlight::fly(gameLayer, cell, n, [this] { onGemGone(); });
}

// ---- Ends ----

bool ChallengeGameMode::isGameWin() { return allCollected(collectTargets); }

bool ChallengeGameMode::isCollectFinished() { return isGameWin(); }

bool ChallengeGameMode::isGameOver() {
    // The win is tested first: a board where no piece fits is no loss once the targets are met.
    if (isGameWin()) return false;
    return gameLayer->isAllModeCantDown();
}

// Runs once per game, guarded by isOver, which also stops the idle shine. The loss popup waits for
// the "no_move" animation, or opens at once when the skeleton or animation is unavailable.
void ChallengeGameMode::onGameOver() {
    if (isOver) return;
    isOver = true;
    kx::Spine* noMove = kx::Spine::create("combo", "");
    if (!noMove || !noMove->setAnimation(0, "no_move", false)) {
        engine::log("ChallengeGameMode::onGameOver: no skeleton combo with no_move, the loss follows at once");
        showLose();
        return;
    }
    noMove->setPosition(gameLayer->convertToNodeSpace(displayAnchor("or8")));
    gameLayer->addChild(noMove, kEndZOrder);
    // The form may be closed while the animation plays; the listener checks this token and then
    // skips the popup.
    const kx::WeakLifeToken formAlive = gameLayer->gameForm ? gameLayer->gameForm->getLifeToken() : kx::WeakLifeToken();
    noMove->setCompleteListener(
        [this, noMove, formAlive](spine::TrackEntry*) {
            noMove->setCompleteListener(nullptr, nullptr);
            if (!formAlive.expired()) showLose();
            noMove->removeFromParent();
        },
        nullptr);
}

void ChallengeGameMode::showLose() {
    auto* lose = dynamic_cast<UIFormDailyLose*>(ui()->popUpFormByName(UIFormDailyLose::kFormName, false));
    if (lose) {
        kx::UIBase* frame = lose->findChildByName(UIFormDailyLose::kFormName, "or4");
        // The snapshot is sized to the popup's frame; without that frame the popup gets a null
        // snapshot.
        engine::Node* snapshot =
            frame ? gameLayer->blockMapSnapshot(static_cast<int>(frame->getContentSize().width), static_cast<int>(frame->getContentSize().height))
                  : nullptr;
        lose->initUI(collectTargets, snapshot, gameLayer->modeManager.getAllMode());
    } else {
        engine::log("ChallengeGameMode::onGameOver: the popup %s did not open", UIFormDailyLose::kFormName);
    }
    // The ad and the event follow even when the popup did not open.
    ADsLogic::showFullAd(ADTag::DailyChallenge, VantaSDK::AD_GAME_PASSLEVEL, {});
    DcUtil::trackEvent("dailyChallenge", "gameOver", "1");
}

// Reached from the clear, from a landing gem and from the debug event, so isWin lets only the
// first call through. The order is: block touch, mark the day, save, then play the animation that
// leads to showWin().
void ChallengeGameMode::onGameWin() {
    if (isWin) return;
    isWin = true;
    gameLayer->setAllTouchEnable(false);
    // finish() does not save by itself, so it comes before saveGameData(). Its result, whether
    // this day is newly won, is carried through the animation to the popup.
    const bool first = UserData.finish();
    saveGameData(true);

    kx::Spine* wellDone = kx::Spine::create("well_done", "");
    if (wellDone) wellDone->setSkin("eg");
    if (!wellDone || !wellDone->setAnimation(0, "wd_show", false)) {
        engine::log("ChallengeGameMode::onGameWin: no skeleton well_done with wd_show, the win follows at once");
        showWin(first);
        return;
    }
    wellDone->setPosition(gameLayer->convertToNodeSpace(displayAnchor("or8")));
    // Taken from the level because collectTargets has been counted down by now and is sorted by
    // kind, not in file order.
    const std::vector<LevelGameData::Target> targets = LevelData.getUnsortSelectedTarget();
    // Twelve slots are filled by cycling through the targets: with 3 targets, slot 4 shows the
    // first again. The empty check also keeps the modulo from dividing by zero.
    for (size_t i = 1; !targets.empty() && i <= 12; ++i) {
        const int kind = targets[(i - 1) % targets.size()].first;
        if (engine::Sprite* gem = engine::Sprite::createWithSpriteFrameName(ObjJewel::GetChallengeImageName(kind)))
            wellDone->addSlotChild("wd_gem_" + std::to_string(i), gem);
    }
    gameLayer->addChild(wellDone, kEndZOrder);
    const kx::WeakLifeToken formAlive = gameLayer->gameForm ? gameLayer->gameForm->getLifeToken() : kx::WeakLifeToken();
    wellDone->setCompleteListener(
        [this, wellDone, formAlive, first](spine::TrackEntry*) {
            wellDone->setCompleteListener(nullptr, nullptr);
            if (!formAlive.expired()) showWin(first);
            wellDone->removeFromParent();
        },
        nullptr);
}

void ChallengeGameMode::showWin(bool first) {
    // The ad's callback captures this token and the flag but not the mode, and opens the popup
    // only if the form still lives.
    const kx::WeakLifeToken formAlive = gameLayer->gameForm ? gameLayer->gameForm->getLifeToken() : kx::WeakLifeToken();
    // The ad may close after this game's layer and mode are gone.
    ADsLogic::showFullAd(ADTag::DailyChallenge, VantaSDK::AD_GAME_PASSLEVEL, [formAlive, first] {
        if (formAlive.expired()) return;
        if (auto* win = dynamic_cast<UIFormDailyWin*>(ui()->popUpFormByName(UIFormDailyWin::kFormName, false)))
            win->initProgress(first);
        else
            engine::log("ChallengeGameMode::onGameWin: the popup %s did not open", UIFormDailyWin::kFormName);
    });
    DcUtil::trackEvent("dailyChallenge", "gameVictory", "1");
}

void ChallengeGameMode::onBible(const std::string& event, int) {
    // Wins directly, without looking at the remaining targets.
    if (event == VivuruzudBible::EVENT_WIN) onGameWin();
}

// ---- Idle shine ----

void ChallengeGameMode::onUpdate(float dt) { tryShowBlockLightEffect(dt); }

void ChallengeGameMode::tryShowBlockLightEffect(float dt) {
    if (isWin || isOver) return;
    lightEffectTime += dt;
    if (lightEffectTime < kShineInterval) return;
    // Subtracting instead of resetting keeps the remainder: at 4.1 seconds, 0.1 carries over. The
    // interval is used up even if the board turns out to have nothing to shine.
    lightEffectTime -= kShineInterval;
    BlockMap& map = gameLayer->blockMap;
    if (map.isAllEmpty()) return;
    std::vector<ObjJewel*> plain;
    map.foreachMap([&](int, int, ObjJewel* cell) {
        // Cells carrying a gem are left out, so only plain blocks shine.
        if (map.isFullWithBlock(cell) && cell->getProperty(ObjJewel::ChallengeJewel) < 1) plain.push_back(cell);
    });
    if (plain.empty()) return;
    // A fifth of the candidates, rounded down but at least one: 23 cells give 4, and 3 cells give
    // 1.
    const int count = std::max(static_cast<int>(static_cast<float>(plain.size()) * 0.2f), 1);
    for (int i = 0; i < count && !plain.empty(); ++i) {
        const size_t pick = static_cast<size_t>(Rand()) % plain.size();
        plain[pick]->playLightEffect();
        // Removing the picked cell keeps it from being drawn twice in the same shine.
        plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(pick));
    }
}
