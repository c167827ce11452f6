// The tab bar's pages: the snapping page list of scrolling mode, the stacked
// layers of layer mode, and unopened tabs taking their pages out.
#include <cmath>
#include <limits>

#include "engine/render/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/CustomListView.h"
#include "orvelCore/ui/UIDynamicCheckBoxGroup.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

// Shorthand for the form manager, which creates pages by name and keeps the skip-enter
// registrations.
UIManager* ui() { return SingletonT<UIManager>::getInstance(); }
const GlobleConfig* config() { return SingletonT<GlobleConfig>::getInstance(); }

// Serves both as the point of the view to measure from and as the anchor inside a cell, so an item
// counts as reached when its middle is at the view's middle.
const engine::Vec2 kCentre(0.5f, 0.5f);

// Slots of _pageSwitchActions, used in layer mode. Going from layer 2 to tab 0 is backward: slot 0
// for the arriving page, slot 1 for the leaving one.
enum PageSwitch : size_t { BackwardEnter = 0, BackwardOut = 1, ForwardEnter = 2, ForwardOut = 3 };

}  // namespace

// Returns null for an index outside the pages, so the initial _currentLayer of -1 can be passed
// unchecked. A valid slot is null as well until its page has been created.
UIBase* UIDynamicCheckBoxGroup::getPage(int index) const {
    return index >= 0 && static_cast<size_t>(index) < _pages.size() ? _pages[static_cast<size_t>(index)] : nullptr;
}

// Swaps the page in a slot along with the group's own reference to it; null empties the slot. The
// index is not checked here, so callers must pass one inside _pages.
void UIDynamicCheckBoxGroup::keepPage(int index, UIBase* page) {
    UIBase*& slot = _pages[static_cast<size_t>(index)];
    if (slot == page) return;
    if (page) page->retain();
    if (slot) slot->release();
    slot = page;
}

// ---- Scrolling mode ---------------------------------------------------------------------

void UIDynamicCheckBoxGroup::initScrollBase() {
    // Layer mode builds nothing here: setCurrentLayerByIndex creates each page when it is first
    // shown.
    if (!bTouchScroll) return;
    const engine::Size& design = config()->designSize;
    const engine::Size& editor = config()->editorSize;
    if (!_pageList) {
        CustomListView* list = CustomListView::create();
        if (!list) return;
        _pageList = list;
        list->setClippingEnabled(false);
        list->setClippingType(engine::ui::Layout::ClippingType::STENCIL);
        list->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
        list->setScrollBarEnabled(false);
        list->setScrollDuration(0.001f);
        list->setSwallowTouches(false);
        list->setTouchEnabled(true);
        list->setMagneticType(engine::ui::ListView::MagneticType::CENTER);
        list->setContentSize(design);
        list->setMagneticAllowedOutOfBoundary(true);
        list->outOfBoundaryTolerance = 120;
        list->setBounceEnabled(false);
        list->maxFlingItemCount = 1;
        // The callback captures a raw this, so it checks the life token before touching the group.
        auto token = getLifeToken();
        // The qualified call picks ScrollView's overload, whose event kinds are the ones
        // onPageListEvent compares against.
        list->engine::ui::ScrollView::addEventListener([this, token](engine::Ref*, engine::ui::ScrollView::EventType kind) {
            if (!token.expired()) onPageListEvent(static_cast<int>(kind));
        });
        // v^(1/8) / 7: three square roots.
        list->setAttenuatingAutoScrollTimeFunc(
            [](float v) { return std::sqrt(std::sqrt(std::sqrt(v))) / 7.f; });
        // The world origin in the group's own space, so the list is placed relative to the screen
        // and not to where the bar stands.
        engine::Vec2 at = convertToNodeSpace(engine::Vec2::ZERO);
        at.x -= design.width - editor.width;
        at.y += (design.height - editor.height) / 2;
        list->setPosition(at);
        addChild(list, _layerZOrder);
    }
    // Fills only the empty slots. A page that cannot be created leaves its slot null and gets no
    // cell below.
    for (const auto& [name, index] : _pageIndexByName) {
        if (index < 0 || static_cast<size_t>(index) >= _pages.size() || _pages[static_cast<size_t>(index)]) continue;
        if (UIBase* page = ui()->createFormByName(name, false)) keepPage(index, page);
    }
    // Cells follow page order but skip unopened tabs, so item and page numbers can differ: with
    // tab 1 of three unopened, page 2 sits in item 1.
    for (size_t i = 0; i < _pages.size(); ++i) {
        UIBase* page = _pages[i];
        if (!page || isUnopened(static_cast<int>(i))) continue;
        _pageList->pushBackCustomItem(makePageCell(page, static_cast<int>(i)));
    }
    refreshFormLvMapInfo();
}

// Wraps a page in a touchable cell and centres it there: a 960 wide editor size in a 1280 wide
// cell puts the page at x 160. The page must have no parent when it comes in.
engine::ui::Widget* UIDynamicCheckBoxGroup::makePageCell(UIBase* page, int zOrder) const {
    const engine::Size& editor = config()->editorSize;
    const float height = _pageList->getContentSize().height;
    engine::ui::Layout* cell = engine::ui::Layout::create();
    cell->setCascadeColorEnabled(true);
    cell->setCascadeOpacityEnabled(true);
    cell->setTouchEnabled(true);
    cell->setContentSize(engine::Size(static_cast<float>(designItemWidth), height));
    // The tag is how itemHoldingPage and refreshFormLvMapInfo find the page inside a cell again.
    cell->addChild(page, 0, kPageCellTag);
    cell->setLocalZOrder(zOrder);
    page->setContentSize(editor);
    page->setPosition((static_cast<float>(designItemWidth) - editor.width) / 2, (height - editor.height) / 2);
    return cell;
}

// Searches the cells themselves rather than _itemOfPage, so the answer does not depend on the
// tables being up to date. -1 means no list, no page or no cell.
int UIDynamicCheckBoxGroup::itemHoldingPage(int page) const {
    const UIBase* form = getPage(page);
    if (!_pageList || !form) return -1;
    const auto& items = _pageList->getItems();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->getChildByTag(kPageCellTag) == form) return static_cast<int>(i);
    return -1;
}

// Rebuilds both page-item tables from the cells and puts the current tab's page back in view. It
// has to run after any cell is added or removed, since later items shift. The layout is forced
// first so that the jump works with current cell positions.
void UIDynamicCheckBoxGroup::refreshFormLvMapInfo() {
    if (!_pageList) return;
    _pageList->forceDoLayout();
    _itemOfPage.assign(_pages.size(), -1);
    const auto& items = _pageList->getItems();
    // -1 marks an item without a known page, as it marks a page without an item in the other
    // table.
    _pageOfItem.assign(items.size(), -1);
    for (size_t i = 0; i < items.size(); ++i) {
        const engine::Node* child = items[i]->getChildByTag(kPageCellTag);
        for (size_t p = 0; p < _pages.size(); ++p)
            if (child && child == _pages[p]) {
                _pageOfItem[i] = static_cast<int>(p);
                _itemOfPage[p] = static_cast<int>(i);
            }
    }
    // If the current tab has no cell, the list stays where it is and _currentLayer keeps its
    // value.
    if (_currentTab >= 0 && static_cast<size_t>(_currentTab) < _itemOfPage.size() &&
        _itemOfPage[static_cast<size_t>(_currentTab)] >= 0) {
        _pageList->jumpToItem(_itemOfPage[static_cast<size_t>(_currentTab)], kCentre, kCentre);
        _currentLayer = _currentTab;
    }
}

// Shows a tab's page at once, without scrolling. It leaves _currentTab and _dirty alone, so the
// bar's selection does not follow from here.
void UIDynamicCheckBoxGroup::jumpToIndex(int tab) {
    if (!_pageList || tab < 0 || static_cast<size_t>(tab) >= _itemOfPage.size()) return;
    const int item = _itemOfPage[static_cast<size_t>(tab)];
    if (item < 0) return;
    _pageList->jumpToItem(item, kCentre, kCentre);
    _currentLayer = tab;
}

// Takes a list item, not a tab; the two differ once a tab is unopened. _currentTab changes only
// when the scroll's end event arrives.
void UIDynamicCheckBoxGroup::setCurrentListViewIndex(int item) {
    if (!_pageList || item < 0 || static_cast<size_t>(item) >= _pageList->getItems().size()) return;
    engine::ui::Widget* closest = _pageList->getClosestItemToPositionInCurrentView(kCentre, kCentre);
    if (_pageList->getIndex(closest) == item) return;
    _pageList->scrollToItem(item, kCentre, kCentre, 0.2f);
    _scrollingToSelection = true;
}

void UIDynamicCheckBoxGroup::onPageListEvent(int kind) {
    using Kind = engine::ui::ScrollView::EventType;
    // The list has come to rest: the tab of the page reached becomes current, and the dirty flag
    // lets update apply it. After a scroll started by a selection the tab already matches, so
    // nothing is selected twice.
    if (kind == static_cast<int>(Kind::AUTOSCROLL_ENDED)) {
        _scrollingToSelection = false;
        // Measures to a point a fifth of the way into each cell, not to its middle. With gapless
        // cells a centred page's point lies 0.3 cell widths left of the view's centre and the next
        // one's 0.7 right, so the centred page still wins.
        engine::ui::Widget* closest =
            _pageList->getClosestItemToPositionInCurrentView(kCentre, engine::Vec2(0.2f, 0.2f));
        const long item = static_cast<long>(_pageList->getIndex(closest));
        if (item < 0 || static_cast<size_t>(item) >= _pageOfItem.size()) return;
        const int tab = _pageOfItem[static_cast<size_t>(item)];
        if (tab >= 0 && tab != _currentTab) {
            _currentTab = tab;
            _dirty = true;
        }
        return;
    }
    if (kind == static_cast<int>(Kind::SCROLLING_BEGAN)) _scrollingToSelection = false;  // a drag takes over
    // The bar follows drags and flings; while the list scrolls to a selected
    // tab's page the bar is on its own way there (a second move of it would
    // leave it off its tab).
    if (kind != static_cast<int>(Kind::CONTAINER_MOVED) || !_highlightBar || _scrollingToSelection) return;
    // The bar follows the drag between the current tab's page and the
    // neighbour page the container moves towards, both found through the
    // page-item tables (an unopened tab before the current one has no item).
    if (_currentTab < 0 || static_cast<size_t>(_currentTab) >= _itemOfPage.size()) return;
    const int item = _itemOfPage[static_cast<size_t>(_currentTab)];
    if (item < 0) return;
    // The container position at which the current tab's page is centred; the drag is measured from
    // it.
    const engine::Vec2 d0 = _pageList->getDestPositionByIndex(item, kCentre, kCentre);
    const engine::Vec2& p = _pageList->getInnerContainerPosition();
    // The container moves left to reveal later items, so a smaller x means forward.
    const bool forward = p.x < d0.x || (p.x == d0.x && p.y < d0.y);
    const int neighbour = forward ? item + 1 : item - 1;
    if (neighbour < 0 || static_cast<size_t>(neighbour) >= _pageOfItem.size()) return;
    const int f = _pageOfItem[static_cast<size_t>(neighbour)];
    if (f < 0) return;
    const float d1 = _pageList->getDestPositionByIndex(neighbour, kCentre, kCentre).x;
    // Equal destinations would make the division below divide by zero.
    if (std::fabs(d0.x - d1) <= std::numeric_limits<float>::epsilon()) return;
    // Share of the way to the neighbour: with d0 -1000, d1 -2000 and the container at -1300, t is
    // 0.3.
    const float t = (d0.x - p.x) / (d0.x - d1);
    const float S = _selectedWidth, N = _normalWidth;
    // A selected tab i has its centre at S/2 + N*i, as the tabs before it are N wide. With S 400
    // and N 100, going from tab 1 (300) to tab 2 (400) at t 0.3 puts the bar at 330.
    _highlightBar->setPosition(t * (S / 2 + N * static_cast<float>(f)) +
                                   (1 - t) * (S / 2 + N * static_cast<float>(_currentTab)),
                               0);
}

// ---- Showing a page ---------------------------------------------------------------------

void UIDynamicCheckBoxGroup::setCurrentLayerByIndex(int tab, bool force) {
    // Scrolling mode only moves the list; layer mode swaps the stacked pages and creates the new
    // one if needed. Force gets past this check and, in layer mode, leaves out the enter switch
    // action.
    if (tab == _currentLayer && !force) return;
    if (_pageList) {
        if (tab < 0 || static_cast<size_t>(tab) >= _itemOfPage.size()) return;
        const int item = _itemOfPage[static_cast<size_t>(tab)];
        if (item == -1) return;
        engine::ui::Widget* closest = _pageList->getClosestItemToPositionInCurrentView(kCentre, kCentre);
        if (_pageList->getIndex(closest) != item) {
            _pageList->scrollToItem(item, kCentre, kCentre, 0.2f);
            _scrollingToSelection = true;
        }
        // Set as soon as the scroll starts, so repeated calls for this tab return early while it
        // runs.
        _currentLayer = tab;
        return;
    }

    // Layer mode.
    auto name = _pageNameByIndex.find(tab);
    if (name == _pageNameByIndex.end()) return;
    // The page is looked up by name, so tabs naming the same page share one slot and k can differ
    // from tab.
    auto found = _pageIndexByName.find(name->second);
    if (found == _pageIndexByName.end()) return;
    const int k = found->second;
    if (k < 0 || static_cast<size_t>(k) >= _pages.size() || k == _currentLayer) return;
    // With nothing shown yet _currentLayer is -1, so the first page counts as forward.
    const bool backward = tab < _currentLayer;
    const int enterAction = _pageSwitchActions[backward ? BackwardEnter : ForwardEnter];
    const int outAction = _pageSwitchActions[backward ? BackwardOut : ForwardOut];
    VantaActionDataManager* actions = SingletonT<VantaActionDataManager>::getInstance();

    if (UIBase* shown = getPage(_currentLayer)) {
        // Either the old page leaves the tree and the group drops its reference, to be created
        // anew next time, or it stays alive 1000 z steps below or above while its out actions run.
        // The group's reference keeps the page valid through removeFromParent.
        if (_removeSwitchedOffLayer) {
            shown->removeFromParent();
            keepPage(_currentLayer, nullptr);
        } else {
            shown->setLocalZOrder(_switchedOffBelow ? _layerZOrder - 1000 : _layerZOrder + 1000);
            shown->runOutAction();
            if (outAction != -1) actions->runActionByNodeBy(shown, outAction, nullptr, -1);
        }
    }

    _currentLayer = k;
    UIManager* manager = ui();
    // Of the pages that exist, only the one being shown is left unregistered, and this is settled
    // before its enter action runs.
    for (size_t i = 0; i < _pages.size(); ++i) {
        const UIBase* page = _pages[i];
        if (!page) continue;
        if (static_cast<int>(i) == k)
            manager->unRegisterSkipEnterActionElement(page->getFormName(), page->getElementName());
        else
            manager->registerSkipEnterActionElement(page->getFormName(), page->getElementName());
    }

    if (UIBase* page = getPage(k)) {
        page->setLocalZOrder(_layerZOrder);
        page->runEnterAction();
        if (enterAction != -1 && !force) actions->runActionByNodeBy(page, enterAction, nullptr, -1);
        return;
    }
    UIBase* page = manager->createFormByName(name->second, false);
    if (!page) return;
    keepPage(k, page);
    addElement(page);
    // If the group has moved from its base position, the new page is shifted equally: a group 50
    // lower puts the page 50 lower. The page's base position moves along with it.
    const engine::Vec2 moved = getPosition() - getBasePosition();
    if (moved.x != 0 || moved.y != 0) {
        page->setPosition(page->getPosition() + moved);
        page->setBasePosition(page->getPosition());
    }
    page->runEnterAction();
    if (enterAction != -1 && !force) actions->runActionByNodeBy(page, enterAction, nullptr, -1);
    page->setLocalZOrder(_layerZOrder);
}

// ---- Unopened tabs ----------------------------------------------------------------------

void UIDynamicCheckBoxGroup::setControlUnOpen(int tab) {
    // An already unopened tab is left alone, so its page is not taken out twice. In layer mode
    // only the mark and the dirty flag change.
    if (!validTab(tab) || isUnopened(tab)) return;
    _unopened.insert(tab);
    _dirty = true;
    if (!_pageList) return;
    const int item = itemHoldingPage(tab);
    if (item >= 0) {
        // The page leaves its cell without clean-up first: it keeps its
        // listeners and actions for removeControlUnOpen.
        UIBase* page = getPage(tab);
        // Keeps the page alive across the removal, whatever other references are dropped
        // meanwhile.
        page->retain();
        _pageList->getItems()[static_cast<size_t>(item)]->removeChild(page, false);
        _pageList->removeItem(item);
        page->release();
    }
    refreshFormLvMapInfo();
}

void UIDynamicCheckBoxGroup::removeControlUnOpen(int tab) {
    // Undoes setControlUnOpen: the kept page gets a fresh cell in tab order. The check for an
    // existing cell prevents a second one for the same page.
    if (!validTab(tab) || !isUnopened(tab)) return;
    _unopened.erase(tab);
    _dirty = true;
    if (!_pageList || itemHoldingPage(tab) >= 0) return;
    // Finds the nearest opened tab to the left, whose item the new cell must follow. With tabs 1
    // and 2 of four unopened, opening 2 passes over 1, finds tab 0 at item 0 and inserts at 1,
    // ahead of page 3. With none to the left it goes first.
    int q = tab - 1;
    while (q >= 0 && isUnopened(q)) --q;
    int at = 0;
    if (q >= 0) {
        const int before = static_cast<size_t>(q) < _itemOfPage.size() ? _itemOfPage[static_cast<size_t>(q)] : -1;
        at = before + 1;
    }
    if (UIBase* page = getPage(tab))
        _pageList->insertCustomItem(makePageCell(page, tab), at);
    refreshFormLvMapInfo();
}

// ---- Building and leaving -----------------------------------------------------------------

void UIDynamicCheckBoxGroup::onChildCreateComplete() {
    // Forced, so the initial page appears without a switch action.
    if (_hasPages) setCurrentLayerByIndex(_initialTab, true);
}

void UIDynamicCheckBoxGroup::onExit() {
    // Withdraws the registrations made while switching layers, so none of them outlasts the bar's
    // time on screen.
    UIManager* manager = ui();
    for (const UIBase* page : _pages)
        if (page) manager->unRegisterSkipEnterActionElement(page->getFormName(), page->getElementName());
    UIBase::onExit();
}

}  // namespace kx
