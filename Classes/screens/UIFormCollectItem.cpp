/*
 * Builds a row of the trophy list from the form's row template and redraws it for whichever month
 * it is bound to. setData strips the boxes of every stage, derives a stage from the day count and
 * puts a skeleton into each box of that stage. The entrance is kept apart behind a flag on the
 * node, so binding a row again changes its pieces without replaying the entrance.
 */
#include <string>

#include "foundation/CommonTools.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/Spine.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "screens/CollectProgressManager.h"
#include "screens/UIFormCollect.h"

using Item = UIFormCollect::UIFormCollectItem;

const std::map<int, std::vector<std::string>> Item::GemShowNodeNames = {
    {1, {"or11"}},
    {2, {"or12", "or13"}},
    {3, {"or14", "or15", "or16"}},
    {4, {"or7", "or8", "or9", "or10"}},
};

Item* Item::Create() {
    auto* item = new Item();
    // On failure release drops the creation reference; on success autorelease gives it up later,
    // so the node lives on only if someone adds or retains it.
    if (!item->init()) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

Item::~UIFormCollectItem() = default;

bool Item::init() {
    if (!engine::Node::init()) return false;
    setCascadeOpacityEnabled(true);
    // A form without the row template gives an empty row; binding it shows
    // nothing.
    _row = kx::SingletonT<kx::UIManager>::getInstance()->createUIControlByName(UIFormCollect::kFormName, kRowControl,
                                                                               true);
    if (!_row) return true;
    const engine::Size size = _row->getContentSize();
    _row->setPosition(size.width / 2.f, size.height / 2.f);
    // Together with the cascade on the row node itself, this lets an opacity change on the row
    // reach the control's contents.
    _row->setCascadeColorAndOpacityEnabled(true);
    setContentSize(size);
    addChild(_row);
    return true;
}

int Item::stageFor(int count) {
    // Tested from the highest limit down, so the first match decides: 14 days give stage 2, 15
    // give 3, and 25 or more give 4.
    if (count >= 25) return 4;
    if (count >= 15) return 3;
    if (count >= 5) return 2;
    if (count >= 1) return 1;
    return 0;
}

kx::UIBase* Item::findPiece(const std::string& name) const {
    return _row ? _row->findChildByName(UIFormCollect::kFormName, name) : nullptr;
}

void Item::setData(const Data& data, bool animated) {
    if (!_row) return;
    // Year 124 with month 0 reads "2024-1".
    if (auto* label = dynamic_cast<kx::UILabelTTF*>(findPiece(kLabel)))
        label->setString(std::to_string(data.year + 1900) + "-" + std::to_string(data.month + 1));
    // Every box loses the skeletons of earlier binds, so a pooled row holds
    // only the pieces of the month it shows now.
    for (const auto& [stage, names] : GemShowNodeNames)
        for (const std::string& name : names) {
            kx::UIBase* piece = findPiece(name);
            if (!piece) continue;
            piece->setVisible(false);
            // Gathered first and removed afterwards, because removing a child changes the list
            // being walked. Children that are not skeletons stay.
            std::vector<engine::Node*> old;
            for (engine::Node* child : piece->getChildren())
                if (dynamic_cast<kx::Spine*>(child)) old.push_back(child);
            for (engine::Node* child : old) piece->removeChild(child, true);
        }
    const auto names = GemShowNodeNames.find(stageFor(data.count));
    // Stage 0 has no entry, so a month without finished days keeps its label and shows no piece.
    if (names == GemShowNodeNames.end()) return;
    // Skins are named by the stored month, 0 to 11, not by the label's 1 to 12: January uses skin
    // "0".
    const std::string skin = std::to_string(data.month);
    for (size_t k = 1; k <= names->second.size(); ++k) {
        // k starts at 1 to match the animation names, hence the k - 1: stage 2 plays "stand1" in
        // "or12" and "stand2" in "or13".
        kx::UIBase* piece = findPiece(names->second[k - 1]);
        if (!piece) continue;
        kx::Spine* skeleton = kx::Spine::create(CollectProgressManager::kTrophySkeleton, "");
        if (!skeleton) continue;
        skeleton->setSkin(skin);
        skeleton->setAnimation(0, "stand" + std::to_string(k), true);
        skeleton->setScale(kPieceScale);
        piece->setVisible(true);
        piece->addChild(skeleton);
        if (animated && k == names->second.size())
            kx::SingletonT<kx::VantaActionDataManager>::getInstance()->runActionByNode(skeleton, kPulseAction, -1);
    }
}

void Item::runEnterAction(float delay) {
    if (_inited) return;
    // Set before the delay, not after it, so a second bind during the wait cannot start another
    // entrance.
    _inited = true;
    setVisible(false);
    CommonTools::delayTimeDo(this, delay, [this] {
        setVisible(true);
        kx::SingletonT<kx::VantaActionDataManager>::getInstance()->runActionByNode(this, kEnterAction, -1);
    });
}
