/*
 * Takes a nickname from the edit field, checks it and either stores it or shows a short-lived
 * error tip. A press on the confirm button copies the text into enteredName, which
 * checkNameInappropriate then judges. Only a name that passes reaches the user data, and the
 * opener is told last through confirmCallback.
 */
#include "screens/UIFormPlayerId.h"

#include <algorithm>
#include <regex>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/ui/EditBox.h"
#include "foundation/CommonTools.h"
#include "foundation/uiData.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIEditBox.h"
#include "orvelCore/ui/UIManager.h"

namespace {

uiData* userData() { return kx::SingletonT<uiData>::getInstance(); }

}  // namespace

UIFormPlayerId::UIFormPlayerId(kx::CustomControlCreateFuncParameters&& parameters) {
    confirmCallback = nullptr;
    initWith(std::move(parameters));
    initBase();
}

UIFormPlayerId::~UIFormPlayerId() = default;

void UIFormPlayerId::initBase() {
    editBox = dynamic_cast<kx::UIEditBox*>(findChildByName(kFormName, "tb1"));
    okButton = findChildByName(kFormName, "bt2");
    if (editBox && editBox->editBox) {
        engine::ui::EditBox* field = editBox->editBox;
        field->setText(CommonTools::toMultiString(userData()->nickName));
        // The placeholder from the form data serves as the input of the text lookup, and the
        // result is written back over it.
        field->setPlaceHolder(CommonTools::toMultiString(field->getPlaceHolder()).c_str());
    }
    if (okButton) okButton->setTouchEndCallback([this](kx::UIBase*) { onConfirm(); });
}

void UIFormPlayerId::onConfirm() {
    engine::log("UIFormPlayerId::initBase bt2");
    // A missing field yields an empty name, which the check rejects, so the press ends in the
    // error tip.
    enteredName = editBox && editBox->editBox ? editBox->editBox->getText() : std::string();
    if (!checkNameInappropriate()) {
        showError();
        return;
    }
    RankBoardSystem::getInstance()->setFirstPopNickName(true);
    userData()->nickName = enteredName;
    userData()->saveUserData();
    // Touch goes off before the exit action starts, so the form takes no second confirmation while
    // it is closing.
    setTouchEnable(false);
    runOutAction();
    // Called through a local copy, which keeps the function alive for the whole call even if the
    // member is changed or destroyed meanwhile.
    if (const std::function<void()> confirmed = confirmCallback) confirmed();
}

bool UIFormPlayerId::checkNameInappropriate() const {
    // all_of is true for an empty range, so this one test turns away both "" and "   ".
    if (std::all_of(enteredName.begin(), enteredName.end(), [](char c) { return c == ' '; })) return false;
    // Exactly 20 bytes pass, 21 do not. Testing the size first also keeps long text away from the
    // regex.
    if (enteredName.size() > kMaxNameBytes) return false;
    // Compiled once, on first use. "Player 7" matches; "Player_7" fails on the underscore.
    static const std::regex kAllowed("^([a-z]|[A-Z]|[0-9]| )*$");
    return std::regex_match(enteredName, kAllowed);
}

void UIFormPlayerId::showError() {
    kx::UIBase* tip = kx::SingletonT<kx::UIManager>::getInstance()->createUIControlByName(kFormName, "tb5", true);
    kx::UIBase* holder = findChildByName(kFormName, "or6");
    if (!tip || !holder) return;
    tip->setPosition(engine::Vec2::ZERO);
    holder->addChild(tip);
    engine::FiniteTimeAction* show =
        kx::SingletonT<kx::VantaActionDataManager>::getInstance()->getGameActionBy(kErrorTipActionId);
    // Either branch ends in RemoveSelf, so tips do not pile up in the holder after repeated
    // errors; without the action the tip is simply removed again.
    if (show)
        tip->runAction(engine::Sequence::create({show, engine::RemoveSelf::create()}));
    else
        tip->runAction(engine::RemoveSelf::create());
}
