#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/ui/ListView.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine::ui {
class Layout;
}

namespace kx {

class CustomListView;

// Control type 8: the list control of forms, over a CustomListView.
//
// Static mode: every entry is a cell (a toolkit layout the size of its
// content, the content its only child). The list view's child elements from
// the form data become its cells, in ascending layout z-order, once its
// children are built; code appends or inserts more.
//
// Item-pool mode (setUseItemPoolMode): the list shows a row count of rows of
// the prototype's extent but owns a small pool of cells. The creator makes a
// cell's content once, the binder fills it for a row, and every frame the
// cells whose rows left the view are hidden and put back in the pool and
// the rows that came into it are bound, largest row first. At most one cell
// is added per frame while more rows are visible than there are cells, and a
// change of the content length resizes the container; in such a frame
// nothing is bound.
//
// Rows run from the container's top end (vertical) or its right end
// (horizontal); a row slot is the margin then the prototype extent, and the
// cell coordinate of row r along the axis is C - (r + 1) x (E + m) for the
// container extent C.
//
// Parameters by position: 0 anchor type (applied last), 1 enter and 2 exit
// action, 3 direction (1 vertical, 2 horizontal), 4 bounce, 5 gravity,
// 6 item margin, 7 inertia, 8 magnetic type, 9 scroll bar (when not 0, 10 and
// 11 its offset from the corner), 12 (optional) the list swallows touches.
//
// Every list view disables its scrolling on "_UIListViewPauseScrollEvent_"
// and enables it on "_UIListViewResumeScrollEvent_"; one built while a
// tutorial runs starts disabled.
class UIListView : public CreateSimpleT<UIListView, UIBase> {
public:
    using ItemCreator = std::function<engine::Node*()>;
    using ItemBinder = std::function<void(engine::Node*, int)>;
    using ListEventCallback = std::function<void(engine::Ref*, engine::ui::ListView::EventType)>;
    using Cell = engine::ui::Layout;

    // When true, new list views and the cells pushBackCustomItem and
    // insertCustomItem make stop swallowing touches.
    static bool bListViewDefaultNotSwallowTouch;
    static const char* const UIListViewPauseScrollEventSTR;
    static const char* const UIListViewResumeScrollEventSTR;
    // Key of a cell's visibility schedule (doSetAllChildDetectVisble).
    static const char* const kDetectVisibleKey;
    // Key of the per-frame schedule on the update node.
    static const char* const kUpdateKey;
    static constexpr int kUpdateNodeZOrder = 10;

    UIListView(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    ~UIListView() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    // ---- Element overrides ------------------------------------------------------
    void onExit() override;
    void update(float dt) override;
    void onFormReadyLogic() override;
    // Stores the type, takes the editor rectangle's size and places the inner
    // list at minus half of it (the position stands for the centre).
    void setAnchorType(int type) override;
    void onChildCreateComplete() override;
    void alignWith(bool vertical, UIBase* a, UIBase* b) override;

    virtual void jumpToBottom();
    virtual void jumpToTop();
    virtual void jumpToLeft();
    virtual void jumpToRight();

    // ---- Static cells -----------------------------------------------------------------
    // Wraps the control in a new cell and appends it, the control placed in
    // the cell by its anchor type.
    void pushBackCustomItem(UIBase* control);
    // Wraps the control in a new cell inserted at the index (limited to the
    // cells present), the control centred in it.
    void insertCustomItem(UIBase* control, int index);
    // The same for a plain node, whose position is left alone.
    void pushBackCustomItem(engine::Node* node);
    void insertCustomItem(engine::Node* node, int index);

    // ---- Item-pool mode ------------------------------------------------------------------
    void setUseItemPoolMode(bool on, bool onDemand, int prototypeCount, int rowCount, ItemCreator creator,
                            ItemBinder binder, int preAddCount);
    // New row count; the container's position along the axis is scaled by
    // the new content length over the container's extent.
    void setItemPoolAllShowCount(int rowCount);
    void forceRefreshInPoolMode();
    void clearDataInPoolMode();
    // One more pool cell of the type (-1 the default type).
    void itemPoolModeCreatePrototypeItem(int type);
    void preAddLayoutItemsCount(int count);
    float getLengthOfListview() const;
    float getItemContainerPosXorYByIndex(int row) const;
    int getItemIndexByContainerPos(const engine::Vec2& position) const;
    std::pair<int, int> getCurMinAndMaxIndex() const;
    // -1: every row is of the default type.
    int getItemTypeByPosIndex(int row) const;

    // ---- Moving -------------------------------------------------------------------------------
    void jumpToItem(int index, const engine::Vec2& positionRatioInView, const engine::Vec2& itemAnchorPoint);
    void scrollToItem(int index, float seconds, const engine::Vec2& positionRatioInView,
                      const engine::Vec2& itemAnchorPoint);
    void jumpToPercent(float percent);
    void scrollToPercent(float percent, float seconds, bool attenuated);
    // 0 at the top (or left) end, 100 at the other; 0 when nothing scrolls.
    float getCurrentScrollPercent() const;

    // ---- Others -----------------------------------------------------------------------------------
    engine::Node* getInnerContainer() const;
    void forceDoLayout();
    void addEventListener(const ListEventCallback& callback);
    bool isLoadingAllItemComplete() const { return _tasks.empty(); }
    // Stretches the list along its axis from the design size to the screen.
    void adaptScreenSize();
    // Every cell shows itself only while it overlaps the view along the axis.
    void doSetAllChildDetectVisble();

    CustomListView* getListView() const { return _listView; }
    const std::vector<Cell*>& getAllItems() const { return _allItems; }
    bool isItemPoolMode() const { return _poolMode; }
    int getRowCount() const { return _rowCount; }
    int getPrototypeCount() const { return _prototypeCount; }
    const engine::Size& getPrototypeSize() const { return _prototypeSize; }
    const std::vector<Cell*>& getCellsInUse() const { return _inUse; }
    const std::vector<Cell*>& getFreePool() const { return _freePool; }
    // The row a cell in use shows, -1 for another cell.
    int getRowOfCell(Cell* cell) const;
    engine::Node* getUpdateNode() const { return _updateNode; }

    // Deferred item tasks, run outside item-pool mode, tasksPerFrame a frame.
    std::deque<std::function<void()>>& getItemTasks() { return _tasks; }
    void setLoadingCompleteCallback(std::function<void()> callback) { _loadingComplete = std::move(callback); }
    int tasksPerFrame = 4;

    // Where a control goes in a cell of that size by its anchor type; false
    // for a type outside 0 to 8 (the position is left alone).
    static bool cellPlacement(int anchorType, const engine::Size& cell, engine::Vec2& position);

private:
    // Per item type other than the default: never filled, so every row is of
    // the default type.
    struct ItemTypeTable {
        std::vector<int> rows;
        engine::Size size;
        std::vector<Cell*> inUse;
        std::vector<Cell*> freePool;
        ItemCreator creator;
    };

    bool vertical() const;
    bool horizontal() const;
    float axisOf(const engine::Vec2& v) const { return vertical() ? v.y : v.x; }
    float axisOf(const engine::Size& s) const { return vertical() ? s.height : s.width; }
    float margin() const;
    float containerExtent() const;
    float containerPosition() const;
    float viewExtent() const;
    // Places the container along the axis at `position`, the other
    // coordinate kept.
    void setContainerAxisPosition(float position);

    // A new cell around the content (retained in the all-cells list by the
    // callers that keep it); a child leaving it leaves the child element
    // list.
    Cell* makeCell(engine::Node* content, const engine::Size& size, bool swallow);
    void insertCell(Cell* cell, int index);
    void appendCell(Cell* cell);
    void placeContent(UIBase* control, Cell* cell) const;
    // Empties the inner list and every cell list; the controls that were
    // child elements in them are forgotten.
    void removeAllCells();
    void sizeContainerForPool();
    bool poolCanRun() const;
    void updatePool();
    void runItemTasks();
    void recycleCells(std::vector<int>& wanted);
    void bindRows(const std::vector<int>& wanted);

    CustomListView* _listView = nullptr;  // a child
    std::vector<Cell*> _allItems;         // retained
    std::deque<std::function<void()>> _tasks;
    bool _loading = false;
    std::function<void()> _loadingComplete;

    bool _poolMode = false;
    bool _onDemand = false;
    int _prototypeCount = 0;
    int _rowCount = 0;
    engine::Size _prototypeSize;
    std::vector<Cell*> _inUse;
    std::map<Cell*, int> _rowOfCell;
    std::vector<Cell*> _freePool;
    ItemCreator _creator;
    ItemBinder _binder;
    bool _layoutDirty = false;
    std::vector<Cell*> _preAdded;
    std::map<int, ItemTypeTable> _typeTables;

    engine::Node* _updateNode = nullptr;  // a child
};

}  // namespace kx
