/*
 * Builds and fills one leaderboard row from form data. init creates the row's look once, and
 * initWith may then run again and again on the same row, switching controls between own and other
 * player and between medal and number. The private helpers look controls up by name and skip a
 * missing one, so a row without its look accepts the same calls and shows nothing. The entry
 * action runs once, guarded by a flag.
 */
#include "screens/RankBoardItem.h"

#include <cstdio>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "foundation/CommonTools.h"
#include "foundation/uiData.h"
#include "online/RankBoardSystem.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UILabelBase.h"
#include "orvelCore/ui/UIManager.h"

RankBoardItem* RankBoardItem::create() {
    auto* item = new RankBoardItem();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    // The row goes to the autorelease pool, so a caller that wants to keep it must add it to a
    // parent or retain it.
    item->autorelease();
    return item;
}

RankBoardItem::~RankBoardItem() = default;

bool RankBoardItem::init() {
    if (!engine::Node::init()) return false;
    _itemUI = kx::SingletonT<kx::UIManager>::getInstance()->createUIControlByName("rank", "or8", true);
    if (!_itemUI) return true;  // a row without its look: every fill does nothing
    // The row shows and hides itself; its look is always on (the template may
    // be laid out hidden in the form, which builds it too).
    _itemUI->setVisible(true);
    const engine::Size size = _itemUI->getContentSize();
    // The look sits at the middle of a row of its own size: a look of 600 by 80 is placed at 300,
    // 40.
    _itemUI->setPosition(size.width / 2, size.height / 2);
    setContentSize(size);
    addChild(_itemUI);
    // Both switches are needed for a fade of the row to pass through the look to its children.
    setCascadeOpacityEnabled(true);
    _itemUI->setCascadeOpacityEnabled(true);
    return true;
}

kx::UIBase* RankBoardItem::control(const std::string& name) const {
    return _itemUI ? _itemUI->findChildByName("rank", name) : nullptr;
}

void RankBoardItem::show(const std::string& name, bool visible) const {
    if (kx::UIBase* c = control(name)) c->setVisible(visible);
}

void RankBoardItem::write(const std::string& name, const std::string& text) const {
    if (auto* label = dynamic_cast<kx::UILabelBase*>(control(name))) label->setString(text);
}

void RankBoardItem::write(const std::string& name, int number) const {
    if (auto* label = dynamic_cast<kx::UILabelBase*>(control(name))) label->setString(number);
}

void RankBoardItem::initWith(const RankBoardUserInfo& info) {
    _userInfo = info;
    _isSelf = RankBoardSystem::getInstance()->isSelf(info.uid);
    const bool self = _isSelf;
    // The player's own name comes from the local user data and not from the entry, so the row
    // shows the name held on this device.
    write(self ? "tb5" : "tb3", self ? kx::SingletonT<uiData>::getInstance()->nickName : info.info.nick);
    write(self ? "tb6" : "tb4", info.score);
    const int place = info.rank;
    write(self ? "tb8" : "tb2", place);
    // Place 2 shows only "or10" and hides both number labels. Place 7 shows "or12" and the number
    // in "tb8" on the own row or "tb2" on another's. A place below 1 shows neither medal nor
    // number.
    const bool numbered = place >= 4;
    show("tb2", numbered && !self);
    show("tb8", numbered && self);
    show("or5", !self);
    show("or6", self);
    show("or9", place == 1);
    show("or10", place == 2);
    show("or11", place == 3);
    show("or12", numbered);
    changeCountry("or7", info.info.countryCode);
}

void RankBoardItem::changeCountry(const std::string& controlName, const std::string& code) {
    kx::UIBase* holder = control(controlName);
    if (!holder) return;
    char frameName[64];
    // snprintf cuts an overlong code to fit the 64 bytes; the cut name then finds a frame only if
    // one has exactly that name.
    std::snprintf(frameName, sizeof(frameName), kFlagFrameFormat, code.c_str());
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    // The tag finds the sprite made by an earlier fill, so a refilled row swaps its frame and does
    // not stack a second flag on top.
    auto* flag = dynamic_cast<engine::Sprite*>(holder->getChildByTag(kFlagTag));
    if (!frame) {
        if (flag) flag->setVisible(false);
        return;
    }
    if (flag) {
        flag->setSpriteFrame(frame);
        flag->setVisible(true);
        return;
    }
    if (engine::Sprite* made = engine::Sprite::createWithSpriteFrame(frame)) holder->addChild(made, 0, kFlagTag);
}

void RankBoardItem::runEnterAction(float delay) {
    if (_isNodeInit) return;
    // Set before the delay starts, so a second call during the wait does not hide the row or start
    // another action.
    _isNodeInit = true;
    engine::Node::setVisible(false);
    CommonTools::delayTimeDo(this, delay, [this] {
        engine::Node::setVisible(true);
        kx::SingletonT<kx::VantaActionDataManager>::getInstance()->runActionByNode(this, kEnterActionId, -1);
    });
}
