/*
 * Flows child elements into rows and keeps its own list of them beside the scene graph's children.
 * The list holds one reference per item and is filled by pushBack or, from the children present,
 * by onChildCreateComplete. Removal takes an item off the list at once and hands its reference to
 * a queued function that detaches it later. doLayout reads only the list, so an item awaiting
 * removal takes up no room.
 */
#include "orvelCore/ui/UIFlowLayoutPanel.h"

#include <algorithm>

#include "engine/sched/Scheduler.h"
#include "orvelCore/ui/UIContainerBuilding.h"
#include "orvelCore/ui/UIControlParameters.h"

namespace kx {

namespace {

enum Parameter : int {
    EnterAction = 0,
    OutAction = 1,
    HorizontalSpacing = 2,
    VerticalSpacing = 3,
    HorizontalType = 4,
    ItemVerticalType = 5,
    BlockVerticalType = 6,
};

// The width counts the spacing between items but not after the last; the height is that of the
// tallest item.
struct Row {
    std::vector<UIBase*> items;
    float width = 0.f;
    float height = 0.f;
};

}  // namespace

UIFlowLayoutPanel::UIFlowLayoutPanel(const std::string& formName, const std::string& elementName,
                                     const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

UIFlowLayoutPanel::UIFlowLayoutPanel(const engine::Size& size, int horizontalType, int itemVerticalType,
                                     int blockVerticalType, int horizontalSpacing, int verticalSpacing)
    : _horizontalType(horizontalType),
      _itemVerticalType(itemVerticalType),
      _blockVerticalType(blockVerticalType),
      _horizontalSpacing(static_cast<float>(horizontalSpacing)),
      _verticalSpacing(static_cast<float>(verticalSpacing)) {
    UIBase::init();
    setEditorRect(engine::Rect(0, 0, size.width, size.height));
    setAnchorType(Anchor_Center);
    setContentSize(size);
    setPosition(engine::Vec2(size.width / 2, size.height / 2));
    setBasePosition(getPosition());
}

UIFlowLayoutPanel::~UIFlowLayoutPanel() { clearItems(); }

void UIFlowLayoutPanel::initWith(const std::string& formName, const std::string& elementName,
                                 const UISourceControlData& data) {
    buildContainerElement(*this, formName, elementName);
    const UIControlParameters p(data);
    setEnterActionId(p.intAt(EnterAction));
    setOutActionId(p.intAt(OutAction));
    _horizontalSpacing = p.floatAt(HorizontalSpacing);
    _verticalSpacing = p.floatAt(VerticalSpacing);
    _horizontalType = p.intAt(HorizontalType);
    _itemVerticalType = p.intAt(ItemVerticalType);
    _blockVerticalType = p.intOr(BlockVerticalType, Flow_VCenter);
    hideWhenTheLayoutSays(*this);
}

// Gives back the list's references and leaves the children attached. Items handed to removeLater
// are already off the list, so they are not released twice.
void UIFlowLayoutPanel::clearItems() {
    for (UIBase* item : _items) item->release();
    _items.clear();
}

// An element with a parent is refused, which also keeps duplicates out. A removed item has its
// parent until the queued function runs, so pushing it back before then does nothing.
void UIFlowLayoutPanel::pushBack(UIBase* element) {
    if (!element || element->getParent()) return;
    element->retain();
    _items.push_back(element);
    addElement(element);
    element->setAnchorType(Anchor_Center);
    if (_autoLayout) doLayout();
}

void UIFlowLayoutPanel::removeLater(UIBase* item) {
    // The queued removal owns the item's reference from here on.
    getScheduler()->performFunctionInEngineThread([token = getLifeToken(), item] {
        // The token tells whether the panel still exists. The release below happens either way, or
        // the item would leak.
        if (!token.expired()) item->removeFromParent();
        item->release();
    });
}

void UIFlowLayoutPanel::remove(UIBase* element) {
    auto it = std::find(_items.begin(), _items.end(), element);
    if (it == _items.end()) return;
    _items.erase(it);
    removeLater(element);
    if (_autoLayout) doLayout();
}

void UIFlowLayoutPanel::remove(int index) {
    if (index >= 0 && static_cast<size_t>(index) < _items.size()) {
        UIBase* item = _items[static_cast<size_t>(index)];
        _items.erase(_items.begin() + index);
        // Hidden now because the item stays in the scene graph until the queue runs.
        item->setVisible(false);
        removeLater(item);
    }
    if (_autoLayout) doLayout();
}

void UIFlowLayoutPanel::removeAll() {
    std::vector<UIBase*> former;
    // Each reference passes to its queued removal, so nothing is released here.
    former.swap(_items);
    for (UIBase* item : former) removeLater(item);
}

void UIFlowLayoutPanel::doLayout() {
    const float panelWidth = getContentSize().width;
    const float panelHeight = getContentSize().height;
    const float sx = _horizontalSpacing, sy = _verticalSpacing;

    std::vector<Row> rows;
    Row current;
    // Where the next item would start, spacing included. With a panel 100 wide, spacing 10 and
    // three items of 40 it goes 0, 50, 100; the third item would reach 140, so the first row
    // closes with width 100 - 10 = 90.
    float running = 0.f;
    auto closeCurrent = [&] {
        current.width = running - sx;
        rows.push_back(current);
        current = Row();
        running = 0.f;
    };
    for (UIBase* item : _items) {
        const engine::Size& size = item->getContentSize();
        if (running + size.width <= panelWidth) {
            current.items.push_back(item);
            running += size.width + sx;
            current.height = std::max(current.height, size.height);
        } else if (!current.items.empty()) {
            closeCurrent();
            current.items.push_back(item);
            running = size.width + sx;
            current.height = size.height;
        } else {
            // Wider than the panel: a row of its own.
            rows.push_back(Row{{item}, size.width, size.height});
        }
    }
    // The last row is closed even when its items have no height, so that
    // they are placed too.
    if (!current.items.empty()) closeCurrent();

    float blockHeight = 0.f;
    for (size_t i = 0; i < rows.size(); ++i) blockHeight += rows[i].height + (i > 0 ? sy : 0.f);

    // The upper edge of the next row, moving down from here. For a panel 100 high and a block of
    // 60 it starts at 50 (top), 30 (centre) or 10 (bottom).
    float top = panelHeight / 2;
    if (_blockVerticalType == Flow_VCenter)
        top = panelHeight / 2 - (panelHeight - blockHeight) / 2;
    else if (_blockVerticalType != Flow_Top)
        top = panelHeight / 2 - (panelHeight - blockHeight);

    for (const Row& row : rows) {
        // The left edge of the next item. For a panel 100 wide and a row of 90 it starts at -50,
        // -45 or -40.
        float left = _horizontalType == Flow_Left     ? -panelWidth / 2
                     : _horizontalType == Flow_HCenter ? -row.width / 2
                                                       : panelWidth / 2 - row.width;
        for (UIBase* item : row.items) {
            const engine::Size& size = item->getContentSize();
            const float y = _itemVerticalType == Flow_Top       ? top - size.height / 2
                            : _itemVerticalType == Flow_VCenter ? top - row.height / 2
                                                                : top - row.height + size.height / 2;
            item->setPosition(engine::Vec2(left + size.width / 2, y));
            item->setBasePosition(item->getPosition());
            left += size.width + sx;
        }
        top -= row.height + sy;
    }
    // A centred block of 160 in a panel of 100 starts at 50 + 30 = 80, which is the panel's upper
    // edge once its height is 160.
    if (blockHeight > panelHeight) setContentSize(engine::Size(panelWidth, blockHeight));
}

void UIFlowLayoutPanel::onFormReadyLogic() {
    UIBase::onFormReadyLogic();
    doLayout();
}

void UIFlowLayoutPanel::onChildCreateComplete() {
    UIBase::onChildCreateComplete();
    // The list is rebuilt from the children, so the references it held are given back first.
    clearItems();
    for (engine::Node* child : getChildren()) {
        if (auto* element = dynamic_cast<UIBase*>(child)) {
            element->setAnchorType(Anchor_Center);
            element->retain();
            _items.push_back(element);
        }
    }
    // Stable, so children of equal z-order keep their child order.
    std::stable_sort(_items.begin(), _items.end(),
                     [](const UIBase* a, const UIBase* b) { return a->getUILocalZOrder() < b->getUILocalZOrder(); });
    doLayout();
}

}  // namespace kx
