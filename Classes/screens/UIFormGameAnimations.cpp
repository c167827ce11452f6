// The endless display's named animations: the new-record badge, the combo
// label, the praise for a clear of several lines, the all-clear effect and
// the history hint. Each is played on the running play layer, so a restart
// takes what still plays away with the old layer.
#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "foundation/CommonTools.h"
#include "foundation/RDHistoryScore.h"
#include "foundation/RunDataManager.h"
#include "modes/DisplayNames.h"
#include "modes/GameLayer.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/ui/UILabelBase.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/UIFormGame.h"

namespace {

// Handed to CommonTools::vibrate as seconds, once for each praise, whether or not its skeleton can
// be shown.
constexpr float kPraiseVibrateSeconds = 0.1f;

}  // namespace

// Binds every queue item to its show function. A handler has to lead to onPlayEnd with its own
// item name, either at once or from a completion listener, because that call is what tells the
// queue the item is over. The weak token is checked before the form is touched.
void UIFormGame::initAnimation() {
    using namespace DisplayNames;
    const kx::WeakLifeToken token = getLifeToken();
    _animationPlayBuffer.registerAnimation(
        BreakHistoryTips,
        [this, token](AnyParam p) {
            if (!token.expired()) showBreakHistoryTips(p.getInt(BreakIndex));
        },
        BreakHistoryTipsPriority);
    _animationPlayBuffer.registerAnimation(
        ComboText,
        [this, token](AnyParam p) {
            if (!token.expired()) showComboText(p.getVec2(Pos), p.getInt(ComboCount));
        },
        ComboTextPriority);
    // Ends the item directly, without going through showHistoryTips, which does the same for a
    // direct caller.
    _animationPlayBuffer.registerAnimation(
        HistoryTips,
        [this, token](AnyParam) {
            if (!token.expired()) _animationPlayBuffer.onPlayEnd(HistoryTips);
        },
        HistoryTipsPriority);
    _animationPlayBuffer.registerAnimation(
        AllRemove,
        [this, token](AnyParam) {
            if (!token.expired()) showAllRemove();
        },
        AllRemovePriority);
    _animationPlayBuffer.registerAnimation(
        MultipleDisTips,
        [this, token](AnyParam p) {
            if (!token.expired()) showMultipleDisTips(p.getInt(MultipleDisCount));
        },
        MultipleDisTipsPriority);
}

// Example: an effect starts at generation 3, then a restart raises layerGeneration to 4. A late
// completion compares 3 with 4 and is dropped, so it cannot end an item of the same name that the
// new game is playing.
void UIFormGame::endAnimation(const std::string& item, int generation) {
    if (generation == layerGeneration) _animationPlayBuffer.onPlayEnd(item);
}

void UIFormGame::playOnLayer(const char* skeleton, const char* skin, const char* animation, const char* anchor,
                             int zOrder, const char* item) {
    // With no play layer nothing is created, so one null test covers both failures and the log
    // line tells them apart.
    kx::Spine* node = _gameLayer ? kx::Spine::create(skeleton, "") : nullptr;
    if (!node) {
        engine::log("UIFormGame: %s not shown (%s)", item, _gameLayer ? "no skeleton" : "no play layer");
        _animationPlayBuffer.onPlayEnd(item);
        return;
    }
    // A null skin leaves the skeleton as created; the all-clear effect and the praise rely on
    // this.
    if (skin) node->setSkin(skin);
    if (!node->setAnimation(0, animation, false)) {
        engine::log("UIFormGame: %s not shown (no animation %s in %s)", item, animation, skeleton);
        _animationPlayBuffer.onPlayEnd(item);
        return;
    }
    // A missing anchor places the effect at the origin instead of dropping it. The world position
    // becomes a position on the play layer, so the two spaces have to coincide.
    kx::UIBase* at = element(anchor);
    node->setPosition(at ? at->getWorldPosition() : engine::Vec2::ZERO);
    const kx::WeakLifeToken token = getLifeToken();
    // The listener runs long after this call, so it takes its own copy of the item name and the
    // generation valid at the start.
    const std::string name = item;
    const int generation = layerGeneration;
    node->setCompleteListener(
        [this, token, node, name, generation](spine::TrackEntry*) {
            node->setCompleteListener(nullptr, nullptr);
            node->removeFromParent();
            if (!token.expired()) endAnimation(name, generation);
        },
        nullptr);
    _gameLayer->addChild(node, zOrder);
}

// Periods count from 0 while table entries and skins count from 1: breakIndex 4 plays the sound of
// entry 5 and shows skin "5". Without the table the badge appears silently.
void UIFormGame::showBreakHistoryTips(int breakIndex) {
    auto* table = kx::SingletonT<orvel::RunDataManager>::getInstance()->findData<orvel::RDHistoryScore>();
    if (table) {
        const std::string& sound = table->getHistoryScoreVec(breakIndex + 1).soundPath;
        kx::SingletonT<kx::SoundManager>::getInstance()->playSound(sound, false, 1.0f, nullptr);
    }
    const std::string skin = std::to_string(breakIndex + 1);
    playOnLayer("battle_tips", skin.c_str(), "wd_show", "or8", kRecordBadgeZOrder, DisplayNames::BreakHistoryTips);
}

void UIFormGame::showComboText(const engine::Vec2& pos, int comboCount) {
    // Created by the first combo, then reused by later ones instead of stacking labels.
    if (!comboLabel && _gameLayer) {
        comboLabel = kx::SingletonT<kx::UIManager>::getInstance()->createUIControlByName(kFormName, "tb5", true);
        if (comboLabel) _gameLayer->addChild(comboLabel, kComboLabelZOrder);
    }
    if (comboLabel) {
        // An earlier combo may still be animating or have left the label faded or hidden, so its
        // actions are stopped and its look reset before the enter action runs again.
        comboLabel->stopAllActions();
        comboLabel->setVisible(true);
        comboLabel->setOpacity(255);
        if (auto* label = dynamic_cast<kx::UILabelBase*>(comboLabel))
            label->setString("COMBO!x" + std::to_string(comboCount));
        comboLabel->setBasePosition(engine::Vec2(comboLabelX(pos.x), pos.y));
        comboLabel->runEnterAction();
    }
    // Outside the null check, so the item also ends when no label could be made.
    _animationPlayBuffer.onPlayEnd(DisplayNames::ComboText);
}

void UIFormGame::showHistoryTips() { _animationPlayBuffer.onPlayEnd(DisplayNames::HistoryTips); }

void UIFormGame::showAllRemove() {
    playOnLayer("refresh", nullptr, "show", "or9", kAllClearZOrder, DisplayNames::AllRemove);
}

void UIFormGame::showMultipleDisTips(int multipleDisCount) {
    CommonTools::vibrate(kPraiseVibrateSeconds);
    playOnLayer("combo", nullptr, praiseAnimationName(multipleDisCount), "or8", kPraiseZOrder,
                DisplayNames::MultipleDisTips);
    // The leaf plays beside the praise and has no part in the queue: the item ends with the
    // "combo" skeleton alone. A leaf without "show" keeps its current animation.
    if (!leaf || !leaf->setAnimation(0, "show", false)) return;
    kx::Spine* node = leaf;
    // Once "show" is over the leaf returns to its idle loop. The listener is then cleared, since a
    // looping Spine animation reports completion on each pass and would restart "stand2" every
    // time.
    leaf->setCompleteListener(
        [node](spine::TrackEntry*) {
            node->setAnimation(0, "stand2", true);
            node->setCompleteListener(nullptr, nullptr);
        },
        nullptr);
}
