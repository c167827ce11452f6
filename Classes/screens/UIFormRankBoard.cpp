/*
 * Shows a leaderboard with two tabs, the global list and a panel of the player's own best scores.
 * The tabs switch by moving the inactive view off the screen, not by hiding it, so the global list
 * can be filled while the local tab is in front. Entries live in the board singleton; named
 * refresh events lead to refreshList, which builds the pooled list once and afterwards only
 * refreshes it. The first visit to the global tab may pass through the nickname popup, whose
 * callbacks return here guarded by a life token.
 */
#include "screens/UIFormRankBoard.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "foundation/CommonTools.h"
#include "foundation/STools.h"
#include "foundation/uiData.h"
#include "modes/NormalGameMode.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/GameStateId.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIButton.h"
#include "orvelCore/ui/UICheckBox.h"
#include "orvelCore/ui/UILabelBase.h"
#include "orvelCore/ui/UIListView.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/GameScene.h"
#include "screens/RankBoardItem.h"
#include "screens/UIFormPlayerId.h"

namespace orvel {

namespace {

constexpr int kClickIntervalMs = 1000;
constexpr int kLoadingZOrder = 10;

kx::UIManager* ui() { return kx::SingletonT<kx::UIManager>::getInstance(); }
RankBoardSystem* board() { return RankBoardSystem::getInstance(); }

// The running scene; during a transition, the scene being entered.
engine::Scene* runningScene() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) return transition->getInScene();
    return scene;
}

}  // namespace

UIFormRankBoard::UIFormRankBoard(kx::CustomControlCreateFuncParameters&& parameters) {
    initWith(std::move(parameters));
    // Comes before the other steps because they work on the pointers it finds. A control that is
    // missing or of another type stays null, hence the null checks throughout the class.
    initBase();
    initCheckBox();
    registRefershFunc();
    initButton();
}

UIFormRankBoard::~UIFormRankBoard() = default;

// ---- Building -------------------------------------------------------------------------

void UIFormRankBoard::initBase() {
    const std::string& form = getFormName();
    _globalList = dynamic_cast<kx::UIListView*>(findChildByName(form, "tb1"));
    _localView = dynamic_cast<kx::UIListView*>(findChildByName(form, "tb7"));
    _globalCheckBox = dynamic_cast<kx::UICheckBox*>(findChildByName(form, "bt3"));
    _localCheckBox = dynamic_cast<kx::UICheckBox*>(findChildByName(form, "bt2"));
    _closeButton = dynamic_cast<kx::UIButton*>(findChildByName(form, "bt1"));
    if (_closeButton) {
        // Replaced by initButton's binding before the form can be touched.
        STools::ButtonBindSound(_closeButton, "sounds/button_push.mp3");
        _closeButton->setTouchEndCallback([this](kx::UIBase*) {
            kx::SingletonT<kx::VantaActionDataManager>::getInstance()->runActionByNode(this, kUnusedCloseActionId,
                                                                                         -1);
        });
    }
    // Both home positions are saved before showLocal first moves a view away; read any later, they
    // could be the off-screen position.
    if (_globalList) _globalListPos = _globalList->getPosition();
    if (_localView) _localViewPos = _localView->getPosition();

    if ((_loading = kx::Spine::create("loading", ""))) {
        _loading->setPosition(0, 0);
        _loading->setAnimation(0, "loading", true);
        _loading->setVisible(false);
        if (kx::UIBase* holder = findChildByName(form, "or3"))
            holder->addChild(_loading, kLoadingZOrder);
        else
            _loading = nullptr;  // nowhere to show it
    }

    // The panel lives in "tb7"; without it the panel would not outlive this frame.
    _bestPoint = _localView ? ui()->createUIControlByName("best_point", "or2", true) : nullptr;
    if (_bestPoint) {
        _bestPoint->setPosition(0, 0);
        kx::UIBase* play = STools::ButtonBindCallback(
            _bestPoint, "bt1",
            [] {
                engine::log("UIFormRankBoard::initBase bt1");
                uiData::CurrentGameMode = 0;
                uiData::CurrentIntoGameFrom = 0;
                uiData::CurrentIntoGameState = 0;
                CommonTools::replaceScene(GameStateId::Game, 0.5f);
            },
            kClickIntervalMs);
        // Within the game scene the button would only start that scene again, so it is hidden
        // there. Because runningScene looks through a transition, this also holds while the game
        // is still fading in.
        if (play && dynamic_cast<GameScene*>(runningScene())) play->setVisible(false);
        _localView->addChild(_bestPoint);
    }
}

void UIFormRankBoard::initCheckBox() {
    // The delegates capture this as a raw pointer, so each one checks the token first and does
    // nothing once the form is gone.
    auto token = getLifeToken();
    if (_globalCheckBox)
        _globalCheckBox->getChangeDelegate() += [this, token](kx::UIBase*) {
            if (!token.expired()) onGlobalBoxChanged();
        };
    if (_localCheckBox)
        _localCheckBox->getChangeDelegate() += [this, token](kx::UIBase*) {
            if (!token.expired()) onLocalBoxChanged();
        };
}

void UIFormRankBoard::registRefershFunc() {
    // requestListRefresh raises this same event, so cached entries and a refresh raised by other
    // code reach the list along one path.
    ui()->registerUIRefreshFunctionWithName(kGlobalListEvent, this, [this] { refreshList(); });
    ui()->registerUIRefreshFunctionWithName(kLoadingEvent, this, [this] { refreshLoading(); });
}

void UIFormRankBoard::initButton() {
    if (!_closeButton) return;
    STools::ButtonBindCallback(
        _closeButton,
        [] {
            engine::log("UIFormRankBoard::initButton bt1");
            STools::PopFormRunOutAction(kFormName);
        },
        kClickIntervalMs);
}

// ---- Entering and the tabs -------------------------------------------------------------------

void UIFormRankBoard::onEnter() {
    kx::UICustomBase::onEnter();
    enterForm();
}

void UIFormRankBoard::requestListRefresh() { ui()->callUIRefreshFunctionsWithName(kGlobalListEvent, true); }

void UIFormRankBoard::enterForm() {
    const bool open = board()->rankBoardOpen();
    _hasNetwork = board()->hasNetwork();
    // Prepares the global list while the local tab is in front: without entries they are
    // requested, with entries already held the list is refreshed from them at once. Once the list
    // is built, re-entering the form skips this.
    if (open && _hasNetwork && !_isGlobalListInit) {
        if (board()->getAllUserInfo().empty())
            board()->updateUserInfo();
        else
            requestListRefresh();
    }
    // Each entry starts on the local tab, whichever tab was left open before.
    showLocal();
    pullLocalInfo();
}

void UIFormRankBoard::pullLocalInfo() {
    if (!_bestPoint) return;
    const char* labels[5] = {"tb6", "tb7", "tb8", "tb9", "tb10"};
    // The label's place in the array is the period: period 0 goes to "tb6", period 4 to "tb10". A
    // label that is not found is skipped and the others are still filled.
    for (int period = 0; period < 5; ++period)
        if (auto* label = dynamic_cast<kx::UILabelBase*>(_bestPoint->findChildByName("best_point", labels[period])))
            label->setString(NormalGameMode::UserData.getHistoryScore(period));
}

void UIFormRankBoard::showGlobal() {
    // The boxes are set without their change callbacks. An ordinary change would call
    // onLocalBoxChanged or onGlobalBoxChanged, which call the show methods again.
    if (_localCheckBox) _localCheckBox->setCheckedWithoutChangeCallFunc(false);
    if (_globalCheckBox) _globalCheckBox->setCheckedWithoutChangeCallFunc(true);
    if (_globalList) _globalList->setPosition(_globalListPos);
    if (_localView) _localView->setPosition(0, kAwayY);
    _showType = Global;
}

void UIFormRankBoard::showLocal() {
    if (_localCheckBox) _localCheckBox->setCheckedWithoutChangeCallFunc(true);
    if (_globalCheckBox) _globalCheckBox->setCheckedWithoutChangeCallFunc(false);
    if (_localView) _localView->setPosition(_localViewPos);
    if (_globalList) _globalList->setPosition(0, kAwayY);
    // Loading belongs to the global tab alone, so leaving that tab hides it even if a request is
    // still running. showGlobal has no counterpart to this: whoever starts a request turns the
    // loading on.
    setLoadingVisible(false);
    _showType = Local;
}

void UIFormRankBoard::onGlobalBoxChanged() {
    // The two boxes act as one switch. Tapping the active Global box unchecks it, which leads to
    // the local tab, so one of the tabs is in front after any tap.
    if (_globalCheckBox && _globalCheckBox->isChecked()) {
        showGlobal();
        if (!_isGlobalListInit) pullGlobalInfo();
    } else {
        showLocal();
    }
}

void UIFormRankBoard::onLocalBoxChanged() {
    if (_localCheckBox && _localCheckBox->isChecked()) {
        showLocal();
    } else {
        showGlobal();
        // Unchecking Local means going to Global, so the same pull is needed here as in
        // onGlobalBoxChanged, and again only while the list has not been built.
        if (!_isGlobalListInit) pullGlobalInfo();
    }
}

// ---- The global list ------------------------------------------------------------------------------

void UIFormRankBoard::pullGlobalInfo() {
    // With the nickname already chosen the entries are used or fetched directly. Otherwise the
    // nickname popup comes first and the request waits for onNicknameConfirmed.
    if (board()->getFirstPopNickName()) {
        if (board()->getAllUserInfo().empty()) {
            setLoadingVisible(true);
            board()->pullGlobalInfo();
        } else {
            requestListRefresh();
        }
        return;
    }
    auto* nickname = dynamic_cast<UIFormPlayerId*>(ui()->popUpFormByName(UIFormPlayerId::kFormName, false));
    // Without the popup nothing is requested; the global tab stays in front as it is.
    if (!nickname) return;
    nickname->setLocalZOrder(kNicknameZOrder);
    auto token = getLifeToken();
    // Setting this after the popup was opened is early enough, since the popup reads
    // confirmCallback only when a name is confirmed. The token covers the case that this form goes
    // before the popup does.
    nickname->confirmCallback = [this, token] {
        if (!token.expired()) onNicknameConfirmed();
    };
    // Cancelling leads back to the local tab with no name chosen, so the next visit to the global
    // tab asks again for as long as the flag stays unset.
    if (kx::UIBase* cancel = nickname->findChildByName(nickname->getFormName(), "bt1"))
        cancel->setTouchEndCallback([this, token](kx::UIBase*) {
            if (!token.expired()) showLocal();
        });
}

void UIFormRankBoard::onNicknameConfirmed() {
    // _hasNetwork is the value read when the form was entered, not the state at this moment.
    // Without a network no request starts and no loading is shown, but the tab still switches
    // below.
    if (!_isGlobalListInit && _hasNetwork) {
        if (board()->getAllUserInfo().empty()) {
            setLoadingVisible(true);
            board()->updateUserInfo();
        } else {
            requestListRefresh();
        }
    }
    // Leaves the loading spine as set above, so it keeps showing over the global tab until a
    // refresh arrives.
    showGlobal();
}

void UIFormRankBoard::refreshList() {
    // Without the list there is nothing to refresh. A list moved off the
    // screen still counts as shown; a hidden one waits.
    if (!_globalList || !_globalList->isVisible()) return;
    // After the first build only the row count and the row contents are renewed; the pool and its
    // callbacks stay as initGlobalList set them.
    if (_isGlobalListInit) {
        _globalList->setItemPoolAllShowCount(static_cast<int>(board()->getAllUserInfo().size()) + 2);
        _globalList->forceRefreshInPoolMode();
    } else {
        initGlobalList();
    }
    // Reached even when initGlobalList found no entries, so an empty result ends the loading too.
    setLoadingVisible(false);
}

void UIFormRankBoard::initGlobalList() {
    const size_t entries = board()->getAllUserInfo().size();
    // Returning before the flag is set keeps the list marked as not built, so a later refresh with
    // entries tries again.
    if (entries == 0 || !_globalList) return;
    // The list works with a pool of row objects: the first callback makes a row, the second fills
    // it for an index. The count is larger than the number of entries, and fillRow hides the rows
    // past the end: with 50 entries the count is 54, and indices 50 to 53 have nothing to show.
    _globalList->setUseItemPoolMode(
        true, true, kPooledRows, static_cast<int>(entries) + 4, [] { return RankBoardItem::create(); },
        [this](engine::Node* row, int index) { fillRow(row, index); }, 0);
    _globalList->scrollToPercent(0, 0, false);
    // From here on refreshList takes its refresh branch, and the tab handlers no longer pull data.
    _isGlobalListInit = true;
}

void UIFormRankBoard::fillRow(engine::Node* row, int index) {
    auto* item = dynamic_cast<RankBoardItem*>(row);
    if (!item) return;
    // Fetched anew for each row instead of being kept from the build, so the range check uses the
    // present size even if the entries have changed since the row count was set.
    const auto& entries = board()->getAllUserInfo();
    if (index < 0 || static_cast<size_t>(index) >= entries.size()) {
        item->setVisible(false);
        return;
    }
    item->initWith(entries[static_cast<size_t>(index)]);
    // Needed because a pooled row may have been hidden by the range check when it last stood for
    // an index past the end.
    item->setVisible(true);
    // Rows 0 to 7 run the enter action with a value that grows by 0.1 per row: row 3 gets 0.3 and
    // row 7 gets 0.7. Rows from 8 on are marked as initialised and run none.
    if (index > 7)
        item->setIsNodeInit(true);
    else
        item->runEnterAction(static_cast<float>(index) * 0.1f);
}

void UIFormRankBoard::refreshLoading() {
    // All three conditions must hold: the global tab is in front, its list is not built yet, and
    // the nickname popup is closed. While that popup is open the player is still typing, so no
    // loading is shown behind it.
    setLoadingVisible(_showType == Global && !_isGlobalListInit && !ui()->getPopUpForm(UIFormPlayerId::kFormName));
}

// ---- Never called ------------------------------------------------------------------------------------

void UIFormRankBoard::switchList(ShowFormType type, bool flag) {
    if (type == Local) {
        if (_localView) _localView->setPosition(_localViewPos);
        if (_globalList) _globalList->setPosition(0, kAwayY);
        setLoadingVisible(false);
        _showType = Local;
        if (flag) pullLocalInfo();
    } else if (type == Global) {
        if (_globalList) _globalList->setPosition(_globalListPos);
        if (_localView) _localView->setPosition(0, kAwayY);
        _showType = Global;
        if (!_isGlobalListInit && !flag) pullGlobalInfo();
    } else {
        _showType = type;
    }
}

void UIFormRankBoard::enableOtherCheckBox(ShowFormType type) {
    if (type == Local && _globalCheckBox) _globalCheckBox->setCheckedWithoutChangeCallFunc(false);
    if (type == Global && _localCheckBox) _localCheckBox->setCheckedWithoutChangeCallFunc(false);
}

void UIFormRankBoard::setLoadingVisible(bool visible) {
    // The spine is null when it could not be created or had no holder; checking here lets every
    // caller switch the loading without testing for it.
    if (_loading) _loading->setVisible(visible);
}

}  // namespace orvel
