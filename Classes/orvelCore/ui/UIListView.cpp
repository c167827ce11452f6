/*
 * Builds a scrolling list control around an inner CustomListView child and wraps each entry in a
 * layout cell of its own. Adding an entry goes through makeCell, then appendCell or insertCell,
 * which put the cell at the same index in the inner list and in _allItems, the list that holds the
 * extra reference. A schedule on the child _updateNode calls update() each frame, which either
 * runs the item pool or works through the queue of deferred tasks. This control's position stands
 * for its centre, so code that changes its size also has to move the inner list to minus half of
 * that size. The inner list may be null if its creation failed, so the code checks it before use.
 */
#include "orvelCore/ui/UIListView.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/ui/Layout.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/ui/ChildRemovalNotifier.h"
#include "orvelCore/ui/CustomListView.h"
#include "orvelCore/ui/TeachManager.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

enum Parameter : int {
    AnchorType = 0,
    EnterAction = 1,
    OutAction = 2,
    Direction = 3,
    Bounce = 4,
    Gravity = 5,
    Margin = 6,
    Inertia = 7,
    Magnetic = 8,
    ScrollBar = 9,
    ScrollBarX = 10,
    ScrollBarY = 11,
    Swallow = 12,
};

using engine::ui::ListView;
using engine::ui::ScrollView;

UIManager* ui() { return SingletonT<UIManager>::getInstance(); }

}  // namespace

// Read when a list or a cell is built, so changing it leaves existing lists and cells as they are.
bool UIListView::bListViewDefaultNotSwallowTouch = false;
const char* const UIListView::UIListViewPauseScrollEventSTR = "_UIListViewPauseScrollEvent_";
const char* const UIListView::UIListViewResumeScrollEventSTR = "_UIListViewResumeScrollEvent_";
const char* const UIListView::kDetectVisibleKey = "__check__";
const char* const UIListView::kUpdateKey = " ";

UIListView::UIListView(const std::string& formName, const std::string& elementName, const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

UIListView::~UIListView() {
    // Balances the retain in appendCell and insertCell.
    for (Cell* cell : _allItems) cell->release();
}

void UIListView::initWith(const std::string& formName, const std::string& elementName,
                          const UISourceControlData& data) {
    UIBase::init();
    setUIElementName(formName, elementName);
    // Reads layout values by form and element index, so it is used only after setUIElementName has
    // run.
    auto layout = [&](int type) { return ui()->getBlockDataByType(getFormIndex(), getElementIndex(), type); };
    placeByEditorRect();
    const int z = layout(UIManager::LocalZOrder);
    setUILocalZOrder(z);
    setLocalZOrder(z);

    const UIControlParameters p(data);
    setEnterActionId(p.intAt(EnterAction));
    setOutActionId(p.intAt(OutAction));

    _listView = CustomListView::create();
    if (_listView) {
        _listView->setClippingEnabled(true);
        _listView->setClippingType(engine::ui::Layout::ClippingType::SCISSOR);
        _listView->setCascadeColorEnabled(true);
        _listView->setCascadeOpacityEnabled(true);
        _listView->setMagneticAllowedOutOfBoundary(false);
        const int direction = p.intAt(Direction);
        // A direction outside 0 to 3 becomes NONE, whereas a gravity or magnetic type out of range
        // is skipped and the inner list keeps its own default.
        _listView->setDirection(direction >= 0 && direction <= 3 ? static_cast<ScrollView::Direction>(direction)
                                                                 : ScrollView::Direction::NONE);
        _listView->setBounceEnabled(p.isOn(Bounce));
        const int gravity = p.intAt(Gravity);
        if (gravity >= 0 && gravity <= 5) _listView->setGravity(static_cast<ListView::Gravity>(gravity));
        _listView->setItemsMargin(p.floatAt(Margin));
        _listView->setInertiaScrollEnabled(p.isOn(Inertia));
        const int magnetic = p.intAt(Magnetic);
        if (magnetic >= 0 && magnetic <= 6) _listView->setMagneticType(static_cast<ListView::MagneticType>(magnetic));
        const int bar = p.intAt(ScrollBar);
        // Only the value 1 shows the bar, while any non-zero value sets the corner offset. A value
        // of 2 therefore stores the offset with the bar switched off.
        _listView->setScrollBarEnabled(bar == 1);
        if (bar != 0)
            _listView->setScrollBarPositionFromCorner(
                engine::Vec2(static_cast<float>(p.intAt(ScrollBarX)), static_cast<float>(p.intAt(ScrollBarY))));
        _listView->setTouchEnabled(true);
        if (bListViewDefaultNotSwallowTouch) _listView->setSwallowTouches(false);
        _listView->setContentSize(getContentSize());
        // Has to come after the static default above, because a parameter that is present
        // overrides it in either direction. Position 12 exists only when there are at least 13
        // parameters; with fewer, the default stands.
        if (p.count() > static_cast<size_t>(Swallow)) _listView->setSwallowTouches(p.isOn(Swallow));
        addChild(_listView);
    }

    _updateNode = engine::Node::create();
    addChild(_updateNode, kUpdateNodeZOrder);
    _updateNode->schedule([this](float dt) { update(dt); }, kUpdateKey);

    // The registered functions may be called after this list is gone. The life token is tested
    // first because reading _listView already goes through this.
    auto switchScrolling = [this, token = getLifeToken()](bool enabled) {
        if (!token.expired() && _listView) _listView->setEnabled(enabled);
    };
    ui()->registerUIRefreshFunctionWithName(UIListViewPauseScrollEventSTR, this,
                                            [switchScrolling] { switchScrolling(false); });
    ui()->registerUIRefreshFunctionWithName(UIListViewResumeScrollEventSTR, this,
                                            [switchScrolling] { switchScrolling(true); });
    if (_listView && SingletonT<TeachManager>::getInstance()->getCurrentTeach() != -1) _listView->setEnabled(false);

    // Runs after the inner list exists, because it also resets the content size to the editor
    // rectangle and positions the inner list.
    setAnchorType(p.intAt(AnchorType));
    if (layout(UIManager::StartHidden) == 1) setVisible(false);
}

// ---- Element overrides ------------------------------------------------------------------

void UIListView::onExit() {
    unscheduleUpdate();
    // Pending tasks are dropped without being run, so isLoadingAllItemComplete() reports true from
    // here until new ones are queued.
    _tasks.clear();
    UIBase::onExit();
}

void UIListView::update(float) {
    // A binder or a task may let the last reference to the list go.
    retain();
    // Only one of the two runs in a frame: while the pool can run, queued tasks stay where they
    // are.
    if (poolCanRun())
        updatePool();
    else
        runItemTasks();
    release();
}

// Runs at most tasksPerFrame tasks, then reports completion in the frame that empties the queue.
// With 10 tasks and the default of 4, the frames run 4, 4 and 2, and the callback fires in the
// third. A task that queues further work postpones the callback, since the queue is checked again
// after the loop.
void UIListView::runItemTasks() {
    const bool hadWork = _loading || !_tasks.empty();
    for (int i = 0; i < tasksPerFrame && !_tasks.empty(); ++i) {
        // Moved out and popped before the call, so the task itself may add to or clear the queue.
        // An empty function still uses up one of the frame's turns.
        std::function<void()> task = std::move(_tasks.front());
        _tasks.pop_front();
        if (task) task();
    }
    if (!_tasks.empty()) return;
    _loading = false;
    // Once per emptying of the queue, not every idle frame.
    if (hadWork && _loadingComplete) {
        // Called through a copy, so the callback may replace _loadingComplete while it is running.
        std::function<void()> done = _loadingComplete;
        done();
    }
}

void UIListView::onFormReadyLogic() {
    UIBase::onFormReadyLogic();
    if (!_listView) return;
    _listView->setContentSize(getContentSize());
    setAnchorType(getAnchorType());
    _listView->forceDoLayout();
    // Comes last so that the pool's container size is set after the layout pass, not before it.
    if (_poolMode) sizeContainerForPool();
}

// Moves the inner list but does not resize it; callers that change the size must set the inner
// list's content size themselves. An editor rectangle of 200 x 100 puts the inner list at (-100,
// -50).
void UIListView::setAnchorType(int type) {
    UIBase::setAnchorType(type);
    const engine::Size size = getEditorRect().size;
    setContentSize(size);
    if (_listView) _listView->setPosition(engine::Vec2(-size.width / 2, -size.height / 2));
}

void UIListView::alignWith(bool vertical, UIBase* a, UIBase* b) {
    UIBase::alignWith(vertical, a, b);
    if (!_listView) return;
    // Read after the base has aligned the control, so the inner list follows whatever size that
    // left.
    const engine::Size& size = getContentSize();
    _listView->setPosition(engine::Vec2(-size.width / 2, -size.height / 2));
    _listView->setContentSize(size);
}

void UIListView::onChildCreateComplete() {
    // The element children become static cells; the base's alignment is not
    // run for a list.
    std::vector<UIBase*> elements;
    // Collected into a separate vector first, because the loop below removes children from the
    // list being walked here. The cast skips children that are not controls, such as the update
    // node.
    for (engine::Node* child : getChildren())
        if (auto* element = dynamic_cast<UIBase*>(child)) elements.push_back(element);
    // Stable, so elements with equal z-order keep their child order.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const UIBase* a, const UIBase* b) { return a->getUILocalZOrder() < b->getUILocalZOrder(); });
    for (UIBase* element : elements) {
        // Keeps the element alive between leaving this parent and entering its cell, when the
        // parent's reference is gone.
        element->retain();
        removeChild(element, false);
        keepChildElement(element);
        pushBackCustomItem(element);
        // A list without its inner list keeps nothing.
        if (!element->getParent()) forgetChildElement(element);
        element->release();
    }
    if (_listView) _listView->forceDoLayout();
}

void UIListView::jumpToBottom() {
    if (_listView) _listView->jumpToBottom();
}
void UIListView::jumpToTop() {
    if (_listView) _listView->jumpToTop();
}
void UIListView::jumpToLeft() {
    if (_listView) _listView->jumpToLeft();
}
void UIListView::jumpToRight() {
    if (_listView) _listView->jumpToRight();
}

// ---- Cells ----------------------------------------------------------------------------------

bool UIListView::cellPlacement(int anchorType, const engine::Size& cell, engine::Vec2& position) {
    // For a 100 x 40 cell, Anchor_TopRight gives (100, 40) and Anchor_LeftCenter gives (0, 20);
    // the origin is the cell's bottom left corner.
    const float w = cell.width, h = cell.height;
    switch (anchorType) {
        case Anchor_Center: position = engine::Vec2(w / 2, h / 2); return true;
        case Anchor_TopLeft: position = engine::Vec2(0, h); return true;
        case Anchor_BottomLeft: position = engine::Vec2(0, 0); return true;
        case Anchor_TopRight: position = engine::Vec2(w, h); return true;
        case Anchor_BottomRight: position = engine::Vec2(w, 0); return true;
        case Anchor_TopCenter: position = engine::Vec2(w / 2, h); return true;
        case Anchor_BottomCenter: position = engine::Vec2(w / 2, 0); return true;
        case Anchor_LeftCenter: position = engine::Vec2(0, h / 2); return true;
        case Anchor_RightCenter: position = engine::Vec2(w, h / 2); return true;
        default: return false;
    }
}

// Returns null if the cell cannot be created, and accepts null content, which gives an empty cell.
// The cell may outlive this list, so the removal callback checks the life token before touching
// the child element list.
UIListView::Cell* UIListView::makeCell(engine::Node* content, const engine::Size& size, bool swallow) {
    // A control taken out of its cell leaves the child element list too.
    Cell* cell = ChildRemovalNotifier<engine::ui::Layout>::create([this, token = getLifeToken()](engine::Node* child) {
        if (!token.expired()) forgetChildElement(child);
    });
    if (!cell) return nullptr;
    cell->setCascadeColorEnabled(true);
    cell->setCascadeOpacityEnabled(true);
    cell->setTouchEnabled(true);
    if (!swallow) cell->setSwallowTouches(false);
    cell->setContentSize(size);
    if (content) cell->addChild(content);
    return cell;
}

void UIListView::placeContent(UIBase* control, Cell* cell) const {
    engine::Vec2 position;
    // With an unknown anchor type the control keeps both its position and its base position.
    if (!cellPlacement(control->getAnchorType(), cell->getContentSize(), position)) return;
    control->setPosition(position);
    control->setBasePosition(position);
}

// Requires a non-null inner list, which the callers check. The extra reference keeps the cell
// valid in _allItems even after the inner list drops it.
void UIListView::appendCell(Cell* cell) {
    _listView->pushBackCustomItem(cell);
    cell->retain();
    _allItems.push_back(cell);
}

void UIListView::insertCell(Cell* cell, int index) {
    // One clamped place for the inner list and the all-cells list.
    const int at = std::clamp(index, 0, static_cast<int>(_allItems.size()));
    _listView->insertCustomItem(cell, at);
    cell->retain();
    _allItems.insert(_allItems.begin() + at, cell);
}

void UIListView::pushBackCustomItem(UIBase* control) {
    // A control that already has a parent is ignored, so it must be detached before it is added
    // here.
    if (!_listView || !control || control->getParent()) return;
    Cell* cell = makeCell(control, control->getContentSize(), !bListViewDefaultNotSwallowTouch);
    if (!cell) return;
    placeContent(control, cell);
    appendCell(cell);
}

void UIListView::insertCustomItem(UIBase* control, int index) {
    if (!_listView || !control || control->getParent()) return;
    const engine::Size size = control->getContentSize();
    Cell* cell = makeCell(control, size, !bListViewDefaultNotSwallowTouch);
    if (!cell) return;
    control->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    control->setBasePosition(control->getPosition());
    insertCell(cell, index);
}

void UIListView::pushBackCustomItem(engine::Node* node) {
    // A control passed as a plain node is sent to the control overload, so it is still placed by
    // its anchor type.
    if (auto* control = dynamic_cast<UIBase*>(node)) return pushBackCustomItem(control);
    if (!_listView || !node || node->getParent()) return;
    if (Cell* cell = makeCell(node, node->getContentSize(), !bListViewDefaultNotSwallowTouch)) appendCell(cell);
}

void UIListView::insertCustomItem(engine::Node* node, int index) {
    if (!_listView || !node || node->getParent()) return;
    if (Cell* cell = makeCell(node, node->getContentSize(), !bListViewDefaultNotSwallowTouch)) insertCell(cell, index);
}

void UIListView::removeAllCells() {
    // The cells survive this call because _allItems still holds a reference to each, which lets
    // the loop below read their children before releasing them.
    if (_listView) _listView->removeAllItems();
    for (Cell* cell : _allItems) {
        for (engine::Node* child : cell->getChildren()) forgetChildElement(child);
        cell->release();
    }
    _allItems.clear();
    // These lists hold plain pointers to cells, so they are cleared without a release. They must
    // not outlast the references dropped above.
    _inUse.clear();
    _freePool.clear();
    _preAdded.clear();
    _rowOfCell.clear();
}

// ---- Moving ------------------------------------------------------------------------------------

void UIListView::jumpToPercent(float percent) {
    if (!_listView) return;
    if (vertical())
        _listView->jumpToPercentVertical(percent);
    else if (horizontal())
        _listView->jumpToPercentHorizontal(percent);
}

void UIListView::scrollToPercent(float percent, float seconds, bool attenuated) {
    if (!_listView) return;
    if (vertical())
        _listView->scrollToPercentVertical(percent, seconds, attenuated);
    else if (horizontal())
        _listView->scrollToPercentHorizontal(percent, seconds, attenuated);
}

// Measures the container's position against the scrollable range and clamps it, so an overshoot
// while bouncing stays within 0 to 100. With a container of 1000 and a view of 400 the range is
// 600: position -600 gives 0, -150 gives 75 and 0 gives 100. A zero range returns early to avoid
// dividing by it.
float UIListView::getCurrentScrollPercent() const {
    if (!_listView || (!vertical() && !horizontal())) return 0.f;
    const float range = containerExtent() - viewExtent();
    if (range == 0.f) return 0.f;
    return std::clamp((range + containerPosition()) * 100.f / range, 0.f, 100.f);
}

// ---- Others ------------------------------------------------------------------------------------

engine::Node* UIListView::getInnerContainer() const { return _listView ? _listView->getInnerContainer() : nullptr; }

void UIListView::forceDoLayout() {
    if (_listView) _listView->forceDoLayout();
}

void UIListView::addEventListener(const ListEventCallback& callback) {
    if (_listView) _listView->addEventListener(callback);
}

void UIListView::adaptScreenSize() {
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!_listView || !view || view->getScaleX() <= 0.f || view->getScaleY() <= 0.f) return;
    const engine::Size& design = SingletonT<GlobleConfig>::getInstance()->designSize;
    const engine::Size& frame = view->getFrameSize();
    engine::Rect rect = getEditorRect();
    engine::Vec2 position = getPosition();
    // The list keeps its top (or left) edge and takes the screen's extra
    // length along its axis.
    if (vertical()) {
        // Screen length in design units minus the design length, cut to a whole number. A frame
        // height of 2400 at scale 1.5 is 1600; against a design height of 1334 that leaves 266
        // extra. A negative result shrinks the list, and one that would leave no length changes
        // nothing.
        const float extra = static_cast<float>(static_cast<int>(frame.height / view->getScaleY() - design.height));
        if (rect.size.height + extra <= 0.f) return;
        rect.size.height += extra;
        // The position is the centre, so moving it down by half the growth keeps the top edge
        // still: 266 more height moves it by 133.
        position.y -= extra / 2;
    } else if (horizontal()) {
        const float extra = static_cast<float>(static_cast<int>(frame.width / view->getScaleX() - design.width));
        if (rect.size.width + extra <= 0.f) return;
        rect.size.width += extra;
        position.x += extra / 2;
    } else {
        return;
    }
    // Stored so that a later setAnchorType, which takes its size from the editor rectangle, keeps
    // the stretched length. A second call starts from this rectangle and adds the extra again.
    setEditorRect(rect);
    setPosition(position);
    setBasePosition(position);
    setContentSize(rect.size);
    _listView->setPosition(engine::Vec2(-rect.size.width / 2, -rect.size.height / 2));
    _listView->setContentSize(rect.size);
}

// Gives each cell a per-frame check of whether it overlaps the view. Offsets, cell lengths and
// direction are captured now, while the container's extent and position and the view's extent are
// read each frame. Call it again after adding, removing or resizing cells.
void UIListView::doSetAllChildDetectVisble() {
    if (!_listView) return;
    const bool vert = vertical();
    int offset = 0;
    for (Cell* cell : _allItems) {
        // A cell outside the inner list takes up no space, so it adds nothing to the offset
        // either.
        if (!cell->getParent()) continue;
        const float a = static_cast<float>(offset);
        const float h = axisOf(cell->getContentSize());
        // Drops the check from an earlier call, so the new offsets replace the old ones.
        cell->unschedule(kDetectVisibleKey);
        cell->schedule(
            [this, token = getLifeToken(), cell, a, h, vert](float) {
                if (token.expired() || !_listView) return;
                const float c = containerExtent(), v = viewExtent(), pos = containerPosition();
                // Vertical offsets count down from the container's top, horizontal ones from its
                // left. With c = 1000, v = 400, a = 200 and h = 100, a vertical cell shows for
                // positions from -800 to -300, and a horizontal one from -300 to 200. Both ends
                // are inclusive, so a cell just touching the edge counts as shown.
                const bool shown = vert ? (a - c <= pos && pos <= a + h + v - c) : (-(a + h) <= pos && pos <= v - a);
                cell->setVisible(shown);
            },
            kDetectVisibleKey);
        // Start of the next cell: lengths of 100 with a margin of 10 give 0, 110, 220. Any
        // fraction is cut off at each step.
        offset = static_cast<int>(a + h + margin());
    }
}

}  // namespace kx
