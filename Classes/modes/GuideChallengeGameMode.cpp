/*
 * Runs a scripted lesson on the challenge board. onInitPre reads the targets and prepares the
 * finger and the step; onInitEnd opens the spotlight, whose tap makes GuideControl::update set the
 * hints, the finger and the allowed move. A drop comes back through onModeToMap, and a clear
 * through handleCheckResult, which lowers collectTargets at once and launches the gems. The win
 * waits until no gem is in flight, then passes through queueGameWin to onGameWin. The saved record
 * and the selected level are statics of ChallengeGameMode, so changes made here reach the daily
 * challenge too.
 */
#include "modes/GuideChallengeGameMode.h"

#include <algorithm>
#include <string>

#include "board/BlockMap.h"
#include "board/ObjJewel.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sched/Scheduler.h"
#include "foundation/DcUtil.h"
#include "foundation/uiData.h"
#include "modes/ClearWave.h"
#include "modes/GameLayer.h"
#include "modes/GemFlight.h"
#include "modes/GuideFinger.h"
#include "modes/NormalGameMode.h"
#include "modes/UIFormBaseGame.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/GuideMaskLayer.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"
#include "screens/UIFormChallenge.h"
#include "screens/UIFormDailyWin.h"

namespace {

// The spotlight: its lock delay, and the bubble's delay after its start.
constexpr float kSpotlightLock = 0.5f;
constexpr float kBubbleDelay = 0.5f;
// The spotlight's own finger (hidden) would stand this far from "or14".
const engine::Vec2 kSpotFingerOffset(80.f, -80.f);
// The pause between a step's piece going down and the next step.
constexpr float kNextStepDelay = 0.5f;
// One above GemFlight::kZOrder (900) on the same play layer, so the closing animation draws over
// gems still in flight.
constexpr int kEndZOrder = 901;

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

using UserGameData = ChallengeGameMode::UserGameData;
UserGameData& record() { return ChallengeGameMode::UserData; }

// A colour drawn from the list and taken out of it; 0 once it is empty.
int takeColour(std::vector<int>& colours) {
    if (colours.empty()) return 0;
    // The cast to an unsigned type comes before the remainder, so the index stays inside the list:
    // a draw of 14 with 6 colours takes index 2 and leaves 5 colours, none of which can repeat it.
    const size_t i = static_cast<size_t>(ChallengeGameMode::Rand()) % colours.size();
    const int colour = colours[i];
    colours.erase(colours.begin() + static_cast<std::ptrdiff_t>(i));
    return colour;
}

}  // namespace

// ---- GuideControl ------------------------------------------------------------------

void GuideChallengeGameMode::GuideControl::init(GuideChallengeGameMode* owner) {
    // The list is cleared first, so a second init doesn't add the step twice. Cell (4, 4) stands
    // first because updateFinger points at the first cell.
    mode = owner;
    stepIndex = 0;
    steps.clear();
    steps.push_back({1, {{4, 4}, {5, 4}, {4, 5}, {5, 5}}});
}

void GuideChallengeGameMode::GuideControl::start() {
    if (!mode) return;
    UIFormBaseGame* form = mode->gameLayer->gameForm;
    kx::UIBase* panel = form ? form->findChildByName(kDisplayForm, "or7") : nullptr;
    GuideMaskLayer* mask = panel ? GuideMaskLayer::Create() : nullptr;
    // Reached both when the panel is missing and when the mask can't be created; either way the
    // lesson goes on without a spotlight instead of waiting for a tap that can't come.
    if (!mask) {
        engine::log("GuideChallengeGameMode::GuideControl::start: no target panel or7, the step starts at once");
        stepIndex = 0;
        update();
        return;
    }
    mask->setLockDelayTime(kSpotlightLock);
    mask->setIsHideFinger();
    mask->setIsCanTouchAnyPostion(true);
    if (kx::UIBase* target = panel->findChildByName(kDisplayForm, "or14"))
        mask->setFingerPostion(target->getWorldPosition() + kSpotFingerOffset);
    else
        engine::log("GuideChallengeGameMode::GuideControl::start: the panel has no or14");
    // The tap may come after the mode has been deleted, hence the guard around a callback that
    // uses this control, a member of the mode.
    mask->setOnClickCallback(mode->guarded([this] {
        stepIndex = 0;
        update();
    }));

    kx::UIBase* anchor = form->findChildByName(kDisplayForm, "or27");
    if (anchor) {
        const engine::Vec2 at = anchor->getWorldPosition();
        // The delay runs as an action of the mask, the node the bubble is added to. The anchor's
        // world position is taken now and converted to the mask's space only when the bubble is
        // made.
        mask->runAction(engine::Sequence::create(
            {engine::DelayTime::create(kBubbleDelay), engine::CallFunc::create([mask, at] {
                 kx::UIBase* bubble = ui()->createUIControlByName(kDisplayForm, "tb8", true);
                 if (!bubble) {
                     engine::log("GuideChallengeGameMode::GuideControl::start: no bubble tb8");
                     return;
                 }
                 bubble->setPosition(mask->convertToNodeSpace(at));
                 mask->addChild(bubble);
             })}));
    } else {
        engine::log("GuideChallengeGameMode::GuideControl::start: the display has no or27, no bubble");
    }
    // The panel's place in its parent, carried to the screen the spotlight
    // is centred on, with the panel's size.
    mask->start(GuideMaskLayer::rectAround(panel->getWorldPosition(), panel->getContentSize()));
}

void GuideChallengeGameMode::GuideControl::update() {
    // An index outside the list shows nothing, so a call after the last step is harmless to the
    // hints and to the allowed move.
    if (!mode || stepIndex < 0 || stepIndex >= static_cast<int>(steps.size())) return;
    const Step& step = steps[static_cast<size_t>(stepIndex)];
    for (const auto& [x, y] : step.cells)
        if (ObjJewel* cell = mode->gameLayer->blockMap.at(x, y)) cell->setGuideHintVisible(true);
    mode->updateFinger(step.slot, step.cells);
}

void GuideChallengeGameMode::GuideControl::onFillToMapEnd() {
    // With the single step the index goes from 0 to 1, equals the size, and update isn't called.
    // The allowed slot and cells keep their last values.
    ++stepIndex;
    if (stepIndex < static_cast<int>(steps.size())) update();
}

// ---- GuideForm ---------------------------------------------------------------------

void GuideChallengeGameMode::GuideForm::init(engine::Node* node, GuideChallengeGameMode*) {
    // The play layer holds the new layer, and that layer holds the finger; the two members are
    // plain pointers into this tree and delete nothing.
    _layer = engine::Layer::create();
    if (!_layer) return;
    finger = engine::Sprite::createWithSpriteFrameName(GuideFinger::kFrame);
    if (finger) {
        finger->setVisible(false);
        _layer->addChild(finger, kFingerZOrder);
    } else {
        engine::log("GuideChallengeGameMode::GuideForm::init: no finger %s", GuideFinger::kFrame);
    }
    if (node) node->addChild(_layer, kLayerZOrder);
}

void GuideChallengeGameMode::GuideForm::showFinger(const engine::Vec2& from, const engine::Vec2& to) {
    // The finger's own first pause is 0 s: it moves at once.
    GuideFinger::loop(finger, from, to, 0.f);
}

void GuideChallengeGameMode::GuideForm::hideFinger() {
    if (!finger) return;
    finger->stopAllActions();
    finger->setVisible(false);
}

// ---- GuideChallengeGameMode --------------------------------------------------------

GuideChallengeGameMode::GuideChallengeGameMode() : _token(kx::makeLifeToken()) {}

std::function<void()> GuideChallengeGameMode::guarded(std::function<void()> fn) {
    // The lambda keeps a weak token, not the mode itself, so a pending call doesn't prolong the
    // mode's life. The test comes first because fn usually uses the mode's members.
    return [weak = kx::WeakLifeToken(_token), fn = std::move(fn)] {
        if (weak.expired()) return;
        fn();
    };
}

void GuideChallengeGameMode::queueGameWin() {
    // onGameWin restarts the display, which deletes this mode. Queued, it runs after
    // handleCheckResult or a gem's callback has returned, not underneath them.
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(guarded([this] { onGameWin(); }));
}

const ChallengeGameMode::LevelGameData::LevelMeta* GuideChallengeGameMode::level() {
    // Looked up anew on each call through SelectLevel. onGameWin moves SelectLevel to a daily
    // level, and from then on the result is no longer the tutorial's.
    return ChallengeGameMode::LevelData.findLevel(ChallengeGameMode::SelectLevel);
}

engine::Vec2 GuideChallengeGameMode::displayAnchor(const char* name) const {
    kx::UIBase* form = gameLayer->gameForm;
    if (kx::UIBase* anchor = form ? form->findChildByName(kDisplayForm, name) : nullptr) return anchor->getWorldPosition();
    engine::log("GuideChallengeGameMode: the display has no %s, the animation plays mid-screen", name);
    return kx::SingletonT<kx::GlobleConfig>::getInstance()->designCenter;
}

void GuideChallengeGameMode::onInitPre(bool) {
    DcUtil::trackEvent("dailyChallenge", "enter", "1");
    NormalGameMode::UserGameData& profile = NormalGameMode::UserData;
    // Saved only on the first entry, when the flag really changes.
    if (!profile.isLoseFormChallengeBtnUnlockAnimationPlayed) {
        profile.isLoseFormChallengeBtnUnlockAnimationPlayed = true;
        profile.save();
    }
    guideForm.init(gameLayer, this);
    guideControl.init(this);
    if (const auto* tutorial = level())
        collectTargets = ChallengeGameMode::LevelGameData::getTarget(tutorial->targets);
    else
        engine::log("GuideChallengeGameMode::onInitPre: no tutorial level %d, the tutorial ends at once",
                    ChallengeGameMode::SelectLevel);
}

void GuideChallengeGameMode::initBoardAndBlockMap() {
    ChallengeGameMode::layTiles(*gameLayer);
    // A fresh list per call: the board's colour isn't withheld from createMode, so a piece may
    // come in the same colour as the board.
    std::vector<int> colours = ObjJewel::GetAllColor();
    const int colour = takeColour(colours);
    if (const auto* tutorial = level()) ChallengeGameMode::fillFromPage(gameLayer->blockMap, *tutorial, colour);
}

void GuideChallengeGameMode::createMode(bool initial) {
    const auto* tutorial = level();
    const std::vector<int> types = tutorial ? tutorial->pieces : std::vector<int>();
    std::vector<int> colours = ObjJewel::GetAllColor();
    for (int i = 0; i < uiData::engineModeCount; ++i) {
        // Slots past the end of the list count as -1: with pieces {-1, 7}, slot 0 stays empty,
        // slot 1 gets type 7 and slot 2 stays empty. Skipped slots use up no colour.
        const int type = static_cast<size_t>(i) < types.size() ? types[static_cast<size_t>(i)] : -1;
        if (type == -1) continue;
        const int colour = takeColour(colours);
        gameLayer->produceNewMode(i, type, !initial, static_cast<ObjJewel::JewelColor>(colour));
    }
}

void GuideChallengeGameMode::onInitEnd(bool) {
    if (!level()) {
        // Nothing to teach: the player goes on to the daily challenge, though
        // never inside the layer's set-up.
        queueGameWin();
        return;
    }
    guideControl.start();
}

bool GuideChallengeGameMode::isGameWin() { return ChallengeGameMode::allCollected(collectTargets); }

void GuideChallengeGameMode::saveGameData(bool) { record().save(); }

bool GuideChallengeGameMode::isCanDownXY(int x, int y) {
    // The list is empty until the first updateFinger, so no cell accepts a piece while the
    // spotlight is still up.
    return std::find(allowedCells.begin(), allowedCells.end(), std::make_pair(x, y)) != allowedCells.end();
}

void GuideChallengeGameMode::onModeToMap() {
    guideForm.hideFinger();
    gameLayer->blockMap.foreachMap([](int, int, ObjJewel* cell) { cell->setGuideHintVisible(false); });
    // The delay runs on the play layer, but its callback needs the mode, so it is guarded as well.
    gameLayer->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kNextStepDelay),
         engine::CallFunc::create(guarded([this] { guideControl.onFillToMapEnd(); }))}));
}

void GuideChallengeGameMode::handleCheckResult(const MapCheck::CheckResult& result) {
    BlockMap& board = gameLayer->blockMap;
    // A gem without its skeleton lands inside flyToTarget and calls onGemGone during this loop.
    // The flag keeps that call from queueing the win before all cells have been handled; the check
    // at the end of the method does it instead.
    _clearing = true;
    ClearWave::forEachCell(result, [&](int x, int y, float delay) {
        ObjJewel* cell = board.at(x, y);
        if (!cell) return;
        if (cell->isChallengeJewel()) {
            // The target is lowered before the flight, since a gem that lands at once has
            // onGemGone look at the targets. die comes last, because the flight reads the cell's
            // kind and position.
            collect(cell->getProperty(ObjJewel::ChallengeJewel), 1);
            flyToTarget(cell, 1);
        }
        cell->die(delay);
    });
    _clearing = false;
    const bool won = isGameWin();
    // The targets are already at 0 while gems may still be flying; the player can't drop another
    // piece in the meantime.
    if (won) gameLayer->setTouchEnabled(false);
    kx::SingletonT<kx::SoundManager>::getInstance()->playSound(kClearSound, false, 1.0f, nullptr);
    // No gem left in flight would ever end it: it ends after the clear.
    if (won && _gemsInFlight == 0 && !winHandled) queueGameWin();
}

int GuideChallengeGameMode::collect(int kind, int n) {
    // Changes only the mode's own count; the number on the display falls later, when the gem
    // lands.
    return ChallengeGameMode::lowerTarget(collectTargets, kind, n);
}

void GuideChallengeGameMode::flyToTarget(ObjJewel* cell, int n) {
    // Counted before the launch because the callback may run before fly returns. Counted
    // afterwards, that callback would find 0 and lower nothing, the count would stay at 1, and the
    // win would never be queued.
    ++_gemsInFlight;
    GemFlight::fly(gameLayer, cell, n, [this] { onGemGone(); });
}

void GuideChallengeGameMode::onGemGone() {
    if (_gemsInFlight > 0) --_gemsInFlight;
    // The restart takes the play layer with every gem still flying: the end
    // waits for the last one.
    if (!_clearing && _gemsInFlight == 0 && isGameWin() && !winHandled) queueGameWin();
}

void GuideChallengeGameMode::onGameWin() {
    // winHandled is set here and not when the call is queued, so a second queued call is possible
    // and stops at this test.
    if (winHandled) return;
    winHandled = true;
    record().guideCompleted = true;
    saveGameData(true);
    // Mode 1 is the daily challenge in createGameMode. Mode and day are set before the restart,
    // and the record is saved before the display is looked up, so a missing display doesn't lose
    // the completion.
    uiData::CurrentGameMode = 1;
    ChallengeGameMode::SelectLevel = record().getMonthNoPassDayOrToday();
    engine::Node* layer = ui()->getMainFormLayer();
    auto* display = layer ? dynamic_cast<UIFormChallenge*>(layer->getChildByName(orvel::GameScene::kDisplayName)) : nullptr;
    if (!display) {
        engine::log("GuideChallengeGameMode::onGameWin: no daily-challenge display %s, no daily level follows",
                    orvel::GameScene::kDisplayName);
        return;
    }
    // The restart replaces the play layer and deletes this mode.
    display->playAgain();
}

void GuideChallengeGameMode::updateOneFullTips(const Cells& cells) {
    // Uses the plain hint, not the guide hint, so onModeToMap doesn't switch it off.
    for (const auto& [x, y] : cells)
        if (ObjJewel* cell = gameLayer->blockMap.at(x, y)) cell->setHintVisible(true);
}

void GuideChallengeGameMode::updateFinger(int slot, const Cells& cells) {
    // Without cells the finger heads for the layer's origin and no cell is allowed.
    const engine::Vec2 to = cells.empty() ? engine::Vec2::ZERO : BlockMap::ToPosWithBlockXY(cells[0].first, cells[0].second);
    guideForm.showFinger(GuideFinger::startOf(*gameLayer, slot, to), to);
    allowedSlot = slot;
    allowedCells = cells;
}

void GuideChallengeGameMode::onGameWin_back() {
    winHandled = true;
    gameLayer->setAllTouchEnable(false);
    record().guideCompleted = true;
    const bool first = record().finish();
    saveGameData(true);

    // Captures only the flag, by value, so the popup can still open from the skeleton's listener
    // without touching the mode.
    auto showWin = [first] {
        if (auto* win = dynamic_cast<UIFormDailyWin*>(ui()->popUpFormByName(UIFormDailyWin::kFormName, false)))
            win->initProgress(first);
        DcUtil::trackEvent("dailyChallenge", "gameVictory", "1");
    };
    kx::Spine* wellDone = kx::Spine::create("well_done", "");
    if (wellDone) wellDone->setSkin("eg");
    if (!wellDone || !wellDone->setAnimation(0, "wd_show", false)) {
        engine::log("GuideChallengeGameMode::onGameWin_back: no skeleton well_done with wd_show");
        showWin();
        return;
    }
    wellDone->setPosition(gameLayer->convertToNodeSpace(displayAnchor("or8")));
    const auto targets = ChallengeGameMode::LevelData.getUnsortSelectedTarget();
    // Slot names count from 1: the first target goes to wd_gem_1. A gem without an image leaves
    // its slot as it is and doesn't shift the others.
    for (size_t i = 0; i < targets.size(); ++i)
        if (engine::Sprite* gem = engine::Sprite::createWithSpriteFrameName(ObjJewel::GetChallengeImageName(targets[i].first)))
            wellDone->addSlotChild("wd_gem_" + std::to_string(i + 1), gem);
    gameLayer->addChild(wellDone, kEndZOrder);
    wellDone->setCompleteListener(
        [wellDone, showWin](spine::TrackEntry*) {
            wellDone->setCompleteListener(nullptr, nullptr);
            showWin();
            wellDone->removeFromParent();
        },
        nullptr);
}
