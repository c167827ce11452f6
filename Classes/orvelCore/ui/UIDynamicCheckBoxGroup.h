#pragma once

#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Label;
class Sprite;
class Texture2D;
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

namespace kx {

class AniPlayer;
class CustomListView;
class UIAniBox;

// Width of one page cell in a tab bar's page list.
extern int designItemWidth;

// Control type 23: a horizontal tab bar drawing its own tabs. The current
// tab is S wide (a share of the bar), the others share the rest equally (N
// each); a selection animates every tab's width and place, switches each
// tab's image, player action and label to the look of its state (normal,
// selected or unopened) and slides the highlight bar. A tap on an unopened
// tab is reported instead of selecting it.
//
// With page forms (one per tab) the pages stand side by side in a snapping
// page list (bTouchScroll, the default): swiping selects the tab of the page
// reached, selecting scrolls to its page. Without bTouchScroll the pages are
// stacked layers, one shown at a time. Every tab carries a tip node for
// badges.
//
// A selection only sets the current tab: the looks, the page, the selection
// action and the selection callback follow in the next frame's update, once
// however many selections came before it.
//
// Node tree: the group (content size of its rectangle, standing at its
// centre) holds the container at (-w/2, 0); the container holds the highlight
// bar (z -1), the tab nodes (z 0) and the tip nodes (z 10); in scrolling mode
// the group also holds the page list, whose cells hold one page each (tag 111).
class UIDynamicCheckBoxGroup : public CreateSimpleT<UIDynamicCheckBoxGroup, UIBase> {
public:
    // Where setNodeTipIcon puts a badge relative to its tab's tip node (w, h
    // the group's content size, n the tab count); other values: (0, 0).
    enum TipNodePosType : int {
        TipLeftCenter = 0,    // (-w/(4n), 0)
        TipLeftTop = 1,       // (-w/(4n), h/2)
        TipLeftBottom = 2,    // (-w/(4n), -h/2)
        TipCenter = 3,        // (0, 0)
        TipCenterTop = 4,     // (0, h/2)
        TipCenterBottom = 5,  // (0, -h/2)
        TipRightCenter = 6,   // (w/(4n), 0)
        TipRightTop = 7,      // (w/(4n), h/2)
        TipRightBottom = 8,   // (w/(4n), -h/2)
    };

    // One tab: its background sprite, label and player.
    class DynamicControlNode : public CreateSimpleT<DynamicControlNode, engine::Node> {
    public:
        ~DynamicControlNode() override;

        engine::Node* background = nullptr;  // a sprite (a stretchable one in the code-made bar)
        engine::Label* label = nullptr;
        AniPlayer* player = nullptr;
        float selectedScale = 0;  // S / pixel width of the selected image
        float normalScale = 0;    // N / pixel width of the normal image
        float unopenedScale = 0;  // N / pixel width of the unopened image; 0 without one
        engine::Rect tabRect;     // container space
        int tabIndex = 0;
    };

    enum TabState : int { Tab_Normal = 0, Tab_Selected = 1, Tab_Unopened = 2 };

    // Pages in a scrolling list (true) or as stacked layers (false).
    static bool bTouchScroll;
    // Extra x offset of the current tab's tip node.
    static float tipNodeOffsetXInSelect;

    static constexpr int kTweenTag = 9001;
    static constexpr int kPageCellTag = 111;
    static constexpr int kTipZOrder = 10;
    // Where the bar without form data stands (editor rectangle).
    static const engine::Rect kCodeBarRect;

    UIDynamicCheckBoxGroup();
    UIDynamicCheckBoxGroup(const std::string& formName, const std::string& elementName,
                           const UISourceControlData& data);
    ~UIDynamicCheckBoxGroup() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    // A bar without form data at kCodeBarRect: stretchable tabs of the two
    // images, no players, labels, pages or highlight bar; a tap selects the
    // tab under it.
    void initWith(const std::string& selectedImage, const std::string& normalImage, int tabCount);

    void initScrollBase();
    void refreshFormLvMapInfo();
    void jumpToIndex(int tab);
    void setCurrentListViewIndex(int item);
    void setCurrentLayerByIndex(int tab, bool force);
    void setCurLayerIndex(int tab);
    void setControlUnOpen(int tab);
    void removeControlUnOpen(int tab);

    void setNodeTipIcon(UIAniBox* box, int tab, int tag, TipNodePosType position);
    void setNodeTipIconPosOffset(int tab, int tag, const engine::Vec2& offset);
    void showNodeTipIcon(int tab, int tag, bool show);
    engine::Node* getTipIcon(int tab, int tag) const;

    void onExit() override;
    void update(float delta) override;
    void onFormReadyLogic() override;
    void onChildCreateComplete() override;

    // Called with the current tab each time a selection is applied.
    std::function<void(int)> selectCallback;
    // Called with an unopened tab's index when it is tapped.
    std::function<void(int)> unOpenCallback;

    int getTabCount() const { return static_cast<int>(_tabs.size()); }
    int getCurrentTab() const { return _currentTab; }
    int getCurrentLayer() const { return _currentLayer; }
    bool isDirty() const { return _dirty; }
    float getSelectedWidth() const { return _selectedWidth; }
    float getNormalWidth() const { return _normalWidth; }
    bool isUnopened(int tab) const { return _unopened.count(tab) != 0; }
    TabState stateOf(int tab) const;
    // The whole-number centre of a tab in container space, for the current tab.
    float tabCentreX(int tab) const;
    DynamicControlNode* getTabNode(int tab) const;
    engine::Node* getTipNode(int tab) const;
    engine::Node* getContainer() const { return _container; }
    engine::Sprite* getHighlightBar() const { return _highlightBar; }
    CustomListView* getPageList() const { return _pageList; }
    UIBase* getPage(int index) const;
    const std::vector<int>& getItemOfPage() const { return _itemOfPage; }
    const std::vector<int>& getPageOfItem() const { return _pageOfItem; }
    // The player action of a tab in a state (layout value 3 added); -1 none.
    int actionOf(int tab, TabState state) const;
    const std::vector<int>& getPageSwitchActions() const { return _pageSwitchActions; }

private:
    void readParameters(const UISourceControlData& data);
    void buildTabs();
    void computeScales(DynamicControlNode* node) const;
    float scaleOf(const DynamicControlNode* node, TabState state) const;
    engine::Texture2D* imageOf(TabState state) const;
    engine::Vec2 offsetOf(TabState state) const;
    void showImage(DynamicControlNode* node, TabState state) const;
    void applyLabelMode(DynamicControlNode* node) const;
    engine::Rect tabRectOf(int tab) const;
    float tipXOf(int tab) const;
    void laySizes(float width);
    void listenToTouches();
    bool touchBegan(const engine::Vec2& world, engine::Event* event);
    void touchEnded(const engine::Vec2& world);
    int tabAt(const engine::Vec2& containerPoint) const;
    void onPageListEvent(int kind);
    engine::ui::Widget* makePageCell(UIBase* page, int zOrder) const;
    int itemHoldingPage(int page) const;
    void keepPage(int index, UIBase* page);
    bool validTab(int tab) const { return tab >= 0 && tab < getTabCount(); }

    bool _dirty = true;
    bool _codeBar = false;
    int _initialTab = 0;
    int _currentTab = 0;
    int _currentLayer = -1;
    float _selectedWidth = 400.f;
    float _normalWidth = 0;
    int _selectedPercent = 0;
    float _offsetMoveDuration = 0;
    int _offsetEase = 0;
    float _switchDuration = 0;
    int _switchEase = 0;
    int _highlightEase = 0;
    bool _animateOffsets = false;
    engine::Vec2 _normalOffset, _selectedOffset, _unopenedOffset;
    int _labelMode = 0;
    int _selectionActionId = -1;
    int _aniFile = -1;
    int _aniAction = 0;
    engine::Texture2D* _normalImage = nullptr;
    engine::Texture2D* _selectedImage = nullptr;
    engine::Texture2D* _unopenedImage = nullptr;
    std::vector<int> _actions;
    std::vector<std::string> _labelTexts;
    std::string _labelForm, _labelElement;
    bool _hasLabels = false;
    engine::Vec2 _labelPosition;
    std::vector<DynamicControlNode*> _tabs;
    std::vector<engine::Node*> _tips;
    engine::Node* _container = nullptr;
    engine::Sprite* _highlightBar = nullptr;
    bool _hasPages = false;
    bool _switchedOffBelow = false;
    int _layerZOrder = 0;
    bool _keepTouchDuringSwitch = false;
    bool _removeSwitchedOffLayer = false;
    std::map<int, std::string> _pageNameByIndex;
    std::map<std::string, int> _pageIndexByName;
    std::vector<UIBase*> _pages;  // each held with one reference of the group's own
    std::vector<int> _itemOfPage;
    std::vector<int> _pageOfItem;
    std::unordered_set<int> _unopened;
    std::vector<int> _pageSwitchActions = {-1, -1, -1, -1};
    CustomListView* _pageList = nullptr;
    bool _scrollingToSelection = false;  // the page list runs to the selected tab's page
    engine::EventListenerTouchOneByOne* _listener = nullptr;
};

}  // namespace kx
