#pragma once

#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace kx {

// Control type 15: flows its child elements into rows inside its width,
// wrapping when the next child does not fit, and aligns each row across the
// panel, each child in its row's height and the block of rows in the panel.
// A block taller than the panel grows the panel (it never shrinks again).
// Coordinates are relative to the panel's centre (its position); items are
// placed by their centres (anchor type 0).
//
// Parameters by position: 0 enter and 1 exit action, 2 horizontal and
// 3 vertical spacing, 4 horizontal layout type, 5 item vertical layout type,
// 6 (optional) block vertical layout type.
//
// Removals from the scene graph wait for the engine thread's next run of
// queued functions and do nothing once the panel is gone; the removed item
// is kept alive until then.
class UIFlowLayoutPanel : public CreateSimpleT<UIFlowLayoutPanel, UIBase> {
public:
    // Where each row sits across the panel: 0 left, 1 centre, other right.
    enum FlowHorizontalLayoutType : int { Flow_Left = 0, Flow_HCenter = 1, Flow_Right = 2 };
    // Where a child sits in its row, or the block in the panel: 0 top,
    // 1 centre, other bottom.
    enum FlowVerticalLayoutType : int { Flow_Top = 0, Flow_VCenter = 1, Flow_Bottom = 2 };

    UIFlowLayoutPanel(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    // A panel made in code: editor rectangle (0, 0, width, height), centred
    // on (width / 2, height / 2).
    UIFlowLayoutPanel(const engine::Size& size, int horizontalType, int itemVerticalType, int blockVerticalType,
                      int horizontalSpacing, int verticalSpacing);
    ~UIFlowLayoutPanel() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    void pushBack(UIBase* element);
    // An element that is not among the items changes nothing.
    void remove(UIBase* element);
    // An index out of range only lays out again.
    void remove(int index);
    // No layout follows.
    void removeAll();
    void doLayout();

    void onFormReadyLogic() override;
    void onChildCreateComplete() override;

    const std::vector<UIBase*>& getItems() const { return _items; }
    void setAutoLayout(bool on) { _autoLayout = on; }
    bool isAutoLayout() const { return _autoLayout; }
    float getHorizontalSpacing() const { return _horizontalSpacing; }
    float getVerticalSpacing() const { return _verticalSpacing; }

private:
    // Takes the item out of the scene graph on the engine thread's next run.
    void removeLater(UIBase* item);
    void clearItems();

    int _horizontalType = Flow_Left;
    int _itemVerticalType = Flow_VCenter;
    int _blockVerticalType = Flow_VCenter;
    bool _autoLayout = true;
    std::vector<UIBase*> _items;  // retained
    float _horizontalSpacing = 0.f;
    float _verticalSpacing = 0.f;
};

}  // namespace kx
