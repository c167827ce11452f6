/*
 * Runs the tutorial as a walk over boards and steps. onInitPre builds the overlay and copies the
 * boards, and onInitEnd starts the walk; each step then sets the text, the marks, the finger and
 * the one allowed move. A clearing move comes back through handleCheckResult, which waits out the
 * wave and calls nextStep. The last step and the skip button both end in onGuideFinish, where the
 * mode is deleted by the restart, so code that leads there must not touch members afterwards.
 */
#include "modes/GuideGameMode.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "board/ObjMode.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/sched/Scheduler.h"
#include "foundation/RDGuideModel.h"
#include "foundation/RunDataManager.h"
#include "foundation/STools.h"
#include "foundation/VantaSDK.h"
#include "foundation/uiData.h"
#include "modes/ClearWave.h"
#include "modes/GameLayer.h"
#include "modes/GuideFinger.h"
#include "modes/NormalGameMode.h"
#include "modes/UIFormBaseGame.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/UIFormGame.h"

namespace {

// Tracked when the tutorial is set up and once more when it is finished for the first time.
constexpr const char* kStartEvent = "clickStart";
// The finger's pause before each of its moves.
constexpr float kFingerPause = 0.4f;

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }

}  // namespace

// ---- GuideControl ------------------------------------------------------------------

void GuideGameMode::GuideControl::init(GuideGameMode* owner) {
    // Stored before the model is looked up, so that start() can still queue the end when there are
    // no boards.
    mode = owner;
    guideDatas.clear();
    auto* model = kx::SingletonT<orvel::RunDataManager>::getInstance()->findData<orvel::RDGuideModel>();
    if (!model) {
        engine::log("GuideGameMode::GuideControl::init: no tutorial boards");
        return;
    }
    for (const orvel::GuideData& data : model->guideDatas) {
        // Works on a copy: the steps dropped below stay in the model's own list.
        orvel::GuideData board = data;
        // A step without cells could never be completed, because isCanDownXY accepts only the
        // cells of the current step.
        board.steps.erase(std::remove_if(board.steps.begin(), board.steps.end(),
                                         [](const orvel::GuideStep& s) { return s.cells.empty(); }),
                          board.steps.end());
        if (board.steps.empty()) continue;
        guideDatas.push_back(std::move(board));
    }
    if (guideDatas.empty()) engine::log("GuideGameMode::GuideControl::init: no tutorial board with a move");
}

// The pointer leads into guideDatas, so it holds only until that list changes. Either index out of
// range gives null, which the callers take as nothing to show.
const orvel::GuideStep* GuideGameMode::GuideControl::currentStep() const {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(guideDatas.size())) return nullptr;
    const auto& steps = guideDatas[static_cast<size_t>(dataIndex)].steps;
    if (stepIndex < 0 || stepIndex >= static_cast<int>(steps.size())) return nullptr;
    return &steps[static_cast<size_t>(stepIndex)];
}

void GuideGameMode::GuideControl::update(bool keepBoard) {
    const orvel::GuideStep* step = currentStep();
    if (!step || !mode) return;
    // The index needs no test of its own: currentStep has just returned a step of this board.
    const orvel::GuideData& data = guideDatas[static_cast<size_t>(dataIndex)];
    if (!keepBoard) {
        std::vector<int> colors = ObjJewel::GetAllColor();
        int preset = 0;
        if (!colors.empty()) {
            // The colour of the preset cells leaves the list before the list goes to the tray, so
            // no piece is drawn from that entry. Without any colours the preset stays 0.
            const size_t i = static_cast<size_t>(std::rand()) % colors.size();
            preset = colors[i];
            colors.erase(colors.begin() + static_cast<std::ptrdiff_t>(i));
        }
        mode->updateBlockMap(data.presetCells, preset);
        // The tray has to be laid before updateFinger below, which starts the finger at the
        // position of the slot's piece.
        mode->updateMode(data.pieceTypes, colors);
    }
    for (const auto& [x, y] : step->cells)
        if (ObjJewel* cell = mode->gameLayer->blockMap.at(x, y)) cell->setGuideHintVisible(true);
    mode->guideForm.setText(step->text);
    mode->updateFinger(step->slot, step->cells);
}

// With boards of 3 and 2 steps, the call at board 0, step 2 raises stepIndex to 3, finds no such
// step and goes to board 1, step 0. The call at board 1, step 1 leaves no board and ends the
// tutorial.
void GuideGameMode::GuideControl::nextStep() {
    if (!mode) return;
    ++stepIndex;
    if (dataIndex >= 0 && dataIndex < static_cast<int>(guideDatas.size()) &&
        stepIndex < static_cast<int>(guideDatas[static_cast<size_t>(dataIndex)].steps.size())) {
        // Within a board the placed blocks and the remaining pieces stay; only the text, marks,
        // finger and allowed move change.
        update(true);
        return;
    }
    ++dataIndex;
    stepIndex = 0;
    // The count also picks the clearing sound in handleCheckResult, so each board begins again
    // with the lowest one.
    mode->gameLayer->comboCount = 0;
    if (dataIndex < static_cast<int>(guideDatas.size())) {
        update(false);
        return;
    }
    // Must stay the last statement: this object is a member of the mode, which may be deleted
    // inside the call.
    mode->onGuideFinish();
}

void GuideGameMode::GuideControl::start() {
    dataIndex = 0;
    stepIndex = 0;
    if (guideDatas.empty()) {
        // Nothing to teach: the tutorial ends, though never inside the
        // layer's set-up.
        if (mode) mode->queueGuideFinish();
        return;
    }
    update(false);
}

void GuideGameMode::GuideControl::onFillToMapPre() {
    // Reads the step that was just played, so it has to run before nextStep moves the index on.
    if (const orvel::GuideStep* step = currentStep())
        if (mode) mode->guideForm.setText(step->doneText);
}

// ---- GuideForm ---------------------------------------------------------------------

GuideGameMode::GuideForm::~GuideForm() {
    if (!_layer) return;
    // onGuideFinish may already have detached the layer by emptying the top layer. The reference
    // taken in init keeps the pointer valid until the release here.
    if (_layer->getParent()) _layer->removeFromParent();
    _layer->release();
}

void GuideGameMode::GuideForm::init(engine::Node*, GuideGameMode* owner) {
    engine::Node* top = ui()->getTopLayer();
    _playLayer = owner ? owner->gameLayer : nullptr;
    _layer = engine::Layer::create();
    if (!_layer) return;
    // Balanced by the release in the destructor; it also keeps the layer alive when there is no
    // top layer to hold it.
    _layer->retain();
    form = ui()->createFormByName(kFormName, true);
    if (!form) {
        engine::log("GuideGameMode::GuideForm::init: no form %s", kFormName);
    } else {
        // Null when the control is missing or of another type; setText then does nothing.
        label = dynamic_cast<kx::UILabelTTF*>(form->findChildByName(kFormName, "tb1"));
        finger = engine::Sprite::createWithSpriteFrameName(GuideFinger::kFrame);
        if (finger) {
            finger->setVisible(false);
            form->addChild(finger);
        }
        // The end is queued and not run here, because onGuideFinish removes the form whose button
        // is making this call.
        std::function<void()> skip = owner ? owner->guarded([owner] {
            engine::log("GuideGameMode::GuideForm::init bt1");
            owner->queueGuideFinish();
        })
                                           : std::function<void()>();
        STools::ButtonBindCallback(form, "bt1", skip, kSkipIntervalMs);
        _layer->addChild(form, 1);
    }
    if (top)
        top->addChild(_layer);
    else
        engine::log("GuideGameMode::GuideForm::init: no top layer");
}

void GuideGameMode::GuideForm::showFinger(const engine::Vec2& from, const engine::Vec2& to) {
    if (!finger || !finger->getParent()) return;
    // Play-layer points into the finger's parent.
    engine::Vec2 a = from, b = to;
    // The play layer and the form can have different origins and scales, so both points pass
    // through world space. Without a play layer they are used as they come.
    if (_playLayer) {
        a = finger->getParent()->convertToNodeSpace(_playLayer->convertToWorldSpace(from));
        b = finger->getParent()->convertToNodeSpace(_playLayer->convertToWorldSpace(to));
    }
    GuideFinger::loop(finger, a, b, kFingerPause);
}

void GuideGameMode::GuideForm::setText(const std::string& key) {
    if (label) label->setString(key);
}

// The loop never ends by itself, so it is stopped as well as hidden; the next showFinger makes the
// sprite visible again.
void GuideGameMode::GuideForm::hideFinger() {
    if (!finger) return;
    finger->stopAllActions();
    finger->setVisible(false);
}

// ---- GuideGameMode -----------------------------------------------------------------

const std::vector<const char*>& GuideGameMode::hiddenDisplayControls() {
    static const std::vector<const char*> names{"or6", "or7", "bt1", "bt2", "bt3"};
    return names;
}

GuideGameMode::GuideGameMode() : _token(kx::makeLifeToken()) {}

std::function<void()> GuideGameMode::guarded(std::function<void()> fn) {
    // Captures only a weak token, so a waiting call does not keep the mode alive. Nothing is read
    // from the mode after fn, since fn may be the call that deletes it.
    return [weak = kx::WeakLifeToken(_token), fn = std::move(fn)] {
        if (weak.expired()) return;
        fn();
    };
}

void GuideGameMode::queueGuideFinish() {
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(
        guarded([this] { onGuideFinish(); }));
}

void GuideGameMode::initBoardAndBlockMap() {
    const bool nine = uiData::Is9x9();
    BlockMap::ForeachMap([&](int x, int y) {
        const char* frame = "img/block_di.png";
        // Boxes of 3 x 3 alternate like a chessboard: cell (4, 1) lies in box (1, 0), the
        // difference is 1, and it gets block_di_2; cell (4, 4) gets block_di_1.
        if (nine) frame = std::abs(x / 3 - y / 3) % 2 == 0 ? "img/block_di_1.png" : "img/block_di_2.png";
        gameLayer->boardMap.setBoard(x, y, frame);
    });
}

// Until the first updateFinger the list is empty and no cell accepts a block.
bool GuideGameMode::isCanDownXY(int x, int y) {
    return std::find(allowedCells.begin(), allowedCells.end(), std::make_pair(x, y)) != allowedCells.end();
}

void GuideGameMode::handleCheckResult(const MapCheck::CheckResult& result) {
    BlockMap& board = gameLayer->blockMap;
    ClearWave::forEachCell(result, [&board](int x, int y, float delay) {
        if (ObjJewel* cell = board.at(x, y)) cell->die(delay);
    });

    char sound[64];
    if (result.getMultipleDisCount() < 3)
        std::snprintf(sound, sizeof sound, "sounds/dead_%d.mp3", std::clamp(gameLayer->comboCount, 0, 4));
    else
        std::snprintf(sound, sizeof sound, "sounds/combo_1.mp3");
    kx::SingletonT<kx::SoundManager>::getInstance()->playSound(sound, false, 1.0f, nullptr);

    // Finger and marks belong to the step just played; they stay away until the next update shows
    // new ones.
    guideForm.hideFinger();
    board.foreachMap([](int, int, ObjJewel* cell) { cell->setGuideHintVisible(false); });
    guideControl.onFillToMapPre();
    // The wait is the row count times the wave's own step plus half a second, so that the next
    // board is not laid over cells still waiting to die.
    gameLayer->runAction(engine::Sequence::create(
        {engine::DelayTime::create(static_cast<float>(uiData::engineRow) * ClearWave::kStep + 0.5f),
         engine::CallFunc::create(guarded([this] { guideControl.nextStep(); }))}));
    gameLayer->checkModeGrey();
}

kx::UIBase* GuideGameMode::displayControl(const char* name) {
    kx::UIBase* display = gameLayer ? gameLayer->gameForm : nullptr;
    // Controls are looked up under the form's own name, whichever display form the layer has; null
    // without layer, form or control.
    return display ? display->findChildByName(display->getFormName(), name) : nullptr;
}

void GuideGameMode::setDisplayControlsVisible(bool visible) {
    for (const char* name : hiddenDisplayControls())
        if (kx::UIBase* c = displayControl(name)) c->setVisible(visible);
}

// The overlay must exist before onInitEnd starts the walk, or the first step's text and finger
// would be lost.
void GuideGameMode::onInitPre(bool) {
    VantaSDK::trackEvent(kStartEvent);
    guideForm.init(gameLayer, this);
    guideControl.init(this);
    setDisplayControlsVisible(false);
}

void GuideGameMode::onInitEnd(bool) { guideControl.start(); }

void GuideGameMode::updateBlockMap(const std::vector<std::pair<int, int>>& cells, int color) {
    BlockMap& board = gameLayer->blockMap;
    // Clears what the previous board left before the preset cells are filled; preset cells off the
    // board are skipped.
    board.resetId(0);
    for (const auto& [x, y] : cells)
        if (ObjJewel* cell = board.at(x, y)) cell->setProperty({{ObjJewel::Used, 1}, {ObjJewel::Color, color}});
}

// The colours come by value, so drawing them out leaves the caller's list whole. Entry i of the
// types goes to slot i, and slots beyond the list are not touched.
void GuideGameMode::updateMode(const std::vector<int>& types, std::vector<int> colors) {
    for (size_t i = 0; i < types.size(); ++i) {
        int color = 0;
        if (!colors.empty()) {
            const size_t k = static_cast<size_t>(std::rand()) % colors.size();
            color = colors[k];
            colors.erase(colors.begin() + static_cast<std::ptrdiff_t>(k));
        }
        gameLayer->modeManager.setMode(static_cast<int>(i), types[i], false, color);
    }
}

void GuideGameMode::updateFinger(int slot, const std::vector<std::pair<int, int>>& cells) {
    // The finger points at the first listed cell only, while all the cells together form the
    // allowed move.
    const engine::Vec2 to = cells.empty() ? engine::Vec2::ZERO : BlockMap::ToPosWithBlockXY(cells[0].first, cells[0].second);
    guideForm.showFinger(GuideFinger::startOf(*gameLayer, slot, to), to);
    allowedSlot = slot;
    allowedCells = cells;
    // Comes last so that whatever it asks of isCanTouchMode or isCanDownXY is answered for the new
    // step.
    gameLayer->checkModeGrey();
}

void GuideGameMode::updateOneFullTips(const std::vector<std::pair<int, int>>& cells) {
    for (const auto& [x, y] : cells)
        if (ObjJewel* cell = gameLayer->blockMap.at(x, y)) cell->setHintVisible(true);
}

void GuideGameMode::onGuideFinish() {
    if (_finished) return;
    // Set before anything else: a skip queued while the last step is ending would otherwise run
    // the end twice.
    _finished = true;
    NormalGameMode::UserGameData& profile = NormalGameMode::UserData;
    // Read before the flag is set and kept as a local, because it is needed again after the mode
    // is gone.
    const bool firstTime = !profile.guideCompleted;
    if (firstTime) {
        profile.guideCompleted = true;
        profile.save();
        VantaSDK::trackEvent(kStartEvent);
    }
    // Takes every child off the top layer, not just this overlay.
    if (engine::Node* top = ui()->getTopLayer()) top->removeAllChildren();
    uiData::CurrentIntoGameState = 0;
    uiData::CurrentGameMode = 0;
    // Has to come before the restart, since it reaches the controls through gameLayer.
    setDisplayControlsVisible(true);
    UIFormGame* display = gameLayer ? dynamic_cast<UIFormGame*>(gameLayer->gameForm) : nullptr;
    if (!display) {
        engine::log("GuideGameMode::onGuideFinish: not on the endless display, no game follows");
        return;
    }
    // The restart replaces the play layer and deletes this mode: from here on
    // only locals.
    display->playAgain(false);
    if (!firstTime) return;
    // Touches stay off until the popup closes. Every way out below must turn them on again,
    // including the one where the popup cannot be made.
    display->setAllTouchEnable(false);
    display->retain();
    // The pointer's deleter only gives back the retain above, so the display lives as long as the
    // delayed call or the popup's exit callback holds a copy. Both capture this pointer and
    // nothing of the mode.
    std::shared_ptr<UIFormGame> held(display, [](UIFormGame* d) { d->release(); });
    display->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kTipsDelay), engine::CallFunc::create([held] {
             kx::UIBase* tips = ui()->popUpFormByName(kPopUpTips, false);
             if (!tips) {
                 engine::log("GuideGameMode::onGuideFinish: no popup %s", kPopUpTips);
                 held->setAllTouchEnable(true);
                 return;
             }
             tips->setTouchEnable(false);
             tips->setOnExitCallback([held] { held->setAllTouchEnable(true); });
         })}));
}
