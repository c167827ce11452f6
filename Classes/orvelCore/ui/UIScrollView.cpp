/*
 * Passes the scroll settings on to an inner toolkit scroll view and keeps a retained list of the
 * nodes added to it. The addChild() overloads share one path: adopt() checks the node, the inner
 * view takes it, and afterAdding() records it and lays out. doLayout() walks that list in the
 * order of adding and finally sets the inner container's size. init() has to succeed before the
 * forwarding setters and getters are used, since they call the inner view directly.
 */
#include "orvelCore/ui/UIScrollView.h"

#include <algorithm>

namespace kx {

// Only stores the arguments; init() applies them once the inner view exists.
UIScrollView::UIScrollView(const engine::Size& size, Direction direction)
    : _initialSize(size), _initialDirection(direction) {}

UIScrollView::~UIScrollView() {
    // Gives back the references taken in afterAdding().
    for (engine::Node* child : _children) child->release();
}

bool UIScrollView::init() {
    if (!UIBase::init()) return false;
    _scrollView = engine::ui::ScrollView::create();
    if (!_scrollView) return false;
    // The inner view is a direct child of the control and never enters _children, so it is not
    // laid out as an item.
    UIBase::addChild(_scrollView);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Comes after the inner view is made, so that the size reaches both the control and the view.
    setContentSize(_initialSize);
    setDirection(_initialDirection);
    setInertiaScrollEnabled(true);
    setBounceEnabled(true);
    setSwallowTouches(false);
    return true;
}

void UIScrollView::setDirection(Direction direction) { _scrollView->setDirection(direction); }
UIScrollView::Direction UIScrollView::getDirection() const { return _scrollView->getDirection(); }
void UIScrollView::setInertiaScrollEnabled(bool enabled) { _scrollView->setInertiaScrollEnabled(enabled); }
bool UIScrollView::isInertiaScrollEnabled() const { return _scrollView->isInertiaScrollEnabled(); }
void UIScrollView::setBounceEnabled(bool enabled) { _scrollView->setBounceEnabled(enabled); }
bool UIScrollView::isBounceEnabled() const { return _scrollView->isBounceEnabled(); }
void UIScrollView::setScrollBarEnabled(bool enabled) { _scrollView->setScrollBarEnabled(enabled); }
bool UIScrollView::isScrollBarEnabled() const { return _scrollView->isScrollBarEnabled(); }
const engine::Size& UIScrollView::getInnerContainerSize() const { return _scrollView->getInnerContainerSize(); }
void UIScrollView::setInnerContainerSize(const engine::Size& size) { _scrollView->setInnerContainerSize(size); }
const engine::Vec2& UIScrollView::getInnerContainerPosition() const {
    return _scrollView->getInnerContainerPosition();
}
void UIScrollView::setInnerContainerPosition(const engine::Vec2& position) {
    _scrollView->setInnerContainerPosition(position);
}
void UIScrollView::setSwallowTouches(bool swallow) { _scrollView->setSwallowTouches(swallow); }
bool UIScrollView::isSwallowTouches() const { return _scrollView->isSwallowTouches(); }

void UIScrollView::setContentSize(const engine::Size& size) {
    UIBase::setContentSize(size);
    // The view is null until init() has made it; a size set earlier reaches the control alone and
    // is replaced by _initialSize in init().
    if (_scrollView) _scrollView->setContentSize(size);
}

const engine::Size& UIScrollView::getContentSize() const {
    return _scrollView ? _scrollView->getContentSize() : UIBase::getContentSize();
}

// ---- Children --------------------------------------------------------------------------------

bool UIScrollView::adopt(engine::Node* child) {
    // Only a check, the caller does the adding. Null, the inner view itself and a node that
    // already has a parent are refused, and a refused node is added nowhere.
    return child && child != _scrollView && _scrollView && !child->getParent();
}

void UIScrollView::afterAdding(engine::Node* child) {
    // The list owns a reference, so its pointer stays valid even if the node leaves the inner view
    // by another way.
    child->retain();
    _children.push_back(child);
    // Each add lays out the whole list again; to add many nodes, switch autoLayout off and call
    // doLayout() once at the end.
    if (autoLayout) doLayout();
}

void UIScrollView::addChild(engine::Node* child) {
    if (child == _scrollView || !_scrollView) return UIBase::addChild(child);
    if (!adopt(child)) return;
    // This overload uses order -1, so its nodes lie behind those added with order 0.
    _scrollView->addChild(child, -1);
    afterAdding(child);
}

void UIScrollView::addChild(engine::Node* child, int localZOrder) {
    if (child == _scrollView || !_scrollView) return UIBase::addChild(child, localZOrder);
    if (!adopt(child)) return;
    _scrollView->addChild(child, localZOrder);
    afterAdding(child);
}

void UIScrollView::addChild(engine::Node* child, int localZOrder, int tag) {
    if (child == _scrollView || !_scrollView) return UIBase::addChild(child, localZOrder, tag);
    if (!adopt(child)) return;
    _scrollView->addChild(child, localZOrder, tag);
    afterAdding(child);
}

void UIScrollView::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    if (child == _scrollView || !_scrollView) return UIBase::addChild(child, localZOrder, name);
    if (!adopt(child)) return;
    _scrollView->addChild(child, localZOrder, name);
    afterAdding(child);
}

void UIScrollView::removeChild(engine::Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    // A node that is not in the list is left to the base class.
    if (it == _children.end()) return UIBase::removeChild(child, cleanup);
    _children.erase(it);
    _scrollView->removeChild(child, cleanup);
    // Released last, so the list's reference keeps the node alive while the inner view lets go of
    // it.
    child->release();
    // Closes the gap even when autoLayout is off.
    doLayout();
}

void UIScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    // The inner view itself stays, so the control can be filled again. No layout follows, and this
    // function leaves the inner container's size alone.
    if (_scrollView) _scrollView->removeAllChildrenWithCleanup(cleanup);
    for (engine::Node* child : _children) child->release();
    _children.clear();
}

// ---- Layout ------------------------------------------------------------------------------------

void UIScrollView::doLayout() {
    if (!_scrollView) return;
    const Direction direction = getDirection();
    if (direction == Direction::NONE) return;
    // Any direction other than NONE and VERTICAL is laid out horizontally.
    const bool vertical = direction == Direction::VERTICAL;
    const engine::Size inner = getInnerContainerSize();
    // A count below 1 is taken as 1; with a step of 0 the loop over the lines would never end.
    const size_t perLine = static_cast<size_t>(std::max(itemsPerLine, 1));
    const float half = spacing / 2;

    auto along = [vertical](const engine::Size& s) { return vertical ? s.height : s.width; };
    auto across = [vertical](const engine::Size& s) { return vertical ? s.width : s.height; };
    // Puts the child's box centre on (x, y), whatever its anchor point.
    auto centreOn = [](engine::Node* child, float x, float y) {
        const engine::Size& s = child->getContentSize();
        const engine::Vec2& a = child->getAnchorPoint();
        // A child 100 wide with anchor x 0, to be centred on 50, gets position 50 - 0.5 * 100 = 0.
        child->setPosition(engine::Vec2(x + (a.x - 0.5f) * s.width, y + (a.y - 0.5f) * s.height));
    };

    float offset = half;
    for (size_t first = 0; first < _children.size(); first += perLine) {
        const size_t end = std::min(first + perLine, _children.size());
        float length = 0.f, stacked = 0.f;
        for (size_t i = first; i < end; ++i) {
            length = std::max(length, along(_children[i]->getContentSize()));
            // The spacing counts only between neighbours: three children of 40 with spacing 10
            // stack to 140.
            stacked += across(_children[i]->getContentSize()) + (i > first ? spacing : 0.f);
        }
        // Cut to a whole number: a longest child of 50.7 gives a line of 50.
        length = static_cast<float>(static_cast<int>(length));
        const float middle = offset + length / 2;
        const float span = vertical ? inner.width : inner.height;
        // Where the line's stack starts, running right to left (vertical)
        // or top down (horizontal).
        float start;
        if (vertical) {
            // With a span of 300 and a stack of 140, alignment 0 starts at 140 and ends at the
            // left edge, 1 runs from 220 to 80, and 2 from 300 to 160.
            start = alignment == 0 ? stacked : alignment == 1 ? span / 2 + stacked / 2 : alignment == 2 ? span : 0.f;
        } else {
            // Here the start edge is the top, so alignments 0 and 2 swap their formulas.
            start = alignment == 0 ? span : alignment == 1 ? span / 2 + stacked / 2 : alignment == 2 ? stacked : 0.f;
        }
        for (size_t i = first; i < end; ++i) {
            const float extent = across(_children[i]->getContentSize());
            // From a start of 220, children of 40 with spacing 10 get the centres 200, 150 and
            // 100, so in a vertical container the first one added is the rightmost.
            const float centre = start - extent / 2;
            if (vertical)
                centreOn(_children[i], centre, middle);
            else
                centreOn(_children[i], middle, centre);
            start -= extent + spacing;
        }
        // With spacing 10, two lines of 50 cover 5 to 55 and 60 to 110, and the offset ends at
        // 115.
        offset += length + half;
    }
    // The lines, half the spacing before each and one half more after.
    const float length = std::max(offset, 0.f);
    // Only the size along the scroll axis changes. Without children it is just half the spacing.
    setInnerContainerSize(vertical ? engine::Size(inner.width, length) : engine::Size(length, inner.height));
}

}  // namespace kx
