#pragma once

#include <map>
#include <string>
#include <vector>

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/core/NullClass.h"
#include "orvelCore/ui/UICheckBoxGroup.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace kx {

// Control type 7: a check-box group whose i-th check box switches on the
// i-th layer, a whole form built by data name the first time it is shown
// and kept inside the group as a child element (a tab bar with one form per
// tab). The layer switched off runs its exit action one z-order step below
// or above the group and joins the form system's skip-enter set, so the
// group's enter action does not bring it back; the layer switched on leaves
// that set and runs its enter action.
//
// Parameters by position: 0 anchor type, 1 enter action, 2 exit action,
// 3 the check boxes' element names and 4 the layer form names, both
// separated by "|" (the i-th layer belongs to the i-th box), 5 a layer
// switched off goes below the group when not 0 (above when 0), 6 the layers'
// z-order offset.
class UIMultiLayerCheckBoxGroup : public CreateSimpleT<UIMultiLayerCheckBoxGroup, UICheckBoxGroup> {
public:
    UIMultiLayerCheckBoxGroup();
    UIMultiLayerCheckBoxGroup(const std::string& formName, const std::string& elementName,
                              const UISourceControlData& data);
    ~UIMultiLayerCheckBoxGroup() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    // Switches to the layer of the check box of that element name; nothing
    // for a name without a layer or the current layer's.
    void setCurrentLayerByCheckBoxName(const std::string& name);
    // Switches to the layer of that index (built when it is not yet); its
    // check box is checked and the current one's unchecked, both silently.
    void setCurrentLayer(int index);

    // The current layer's check box checked (unchecked) silently, then the
    // element's enter (exit) action.
    void runEnterAction() override;
    void runOutAction() override;
    // Takes the member check boxes (the element's alignment is not applied).
    void onChildCreateComplete() override;
    // Every layer leaves the skip-enter set.
    void onExit() override;

    int getCurrentLayerIndex() const { return _currentLayer; }
    // The built layer of that index, or null.
    UIBase* getLayer(int index) const;
    int getLayerCount() const { return static_cast<int>(_layers.size()); }
    int getLayerZOffset() const { return _layerZOffset; }
    bool isLeavingLayerBelow() const { return _leaveLayerBelow; }

private:
    struct LayerRef {
        UIBase* form = nullptr;
        WeakLifeToken token;
        UIBase* get() const { return token.expired() ? nullptr : form; }
    };

    UICheckBox* boxAt(int index) const;
    // The current layer runs its exit action one step away from the group
    // (or is removed).
    void sendCurrentLayerOut();
    // Only the current layer is outside the skip-enter set.
    void updateSkipEnterSet();
    // Builds the layer when needed, then its z-order and enter action.
    void bringLayerIn(int index);

    std::map<int, Member> _boxByIndex;
    std::map<int, std::string> _layerNameByIndex;
    std::map<std::string, int> _layerIndexByName;
    std::map<std::string, std::string> _layerNameByBoxName;
    std::vector<std::string> _boxNames;
    std::vector<LayerRef> _layers;
    std::vector<UIBase*> _memberElements;  // not retained: child elements
    int _currentLayer = -1;
    int _layerZOffset = 0;
    bool _leaveLayerBelow = false;
    bool _removeSwitchedOffLayers = false;
};

}  // namespace kx
