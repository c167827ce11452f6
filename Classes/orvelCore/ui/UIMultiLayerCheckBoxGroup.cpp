/*
 * Reads box names and layer names from the control data into lookup tables, then keeps one layer
 * form in front at a time. A box's change callback and setCurrentLayer go through the same steps:
 * the old layer is sent out, the skip-enter registrations are renewed for the new index, and the
 * new layer is entered, built first if its slot is empty. initWith has to run before
 * onChildCreateComplete, which relies on those tables. Layers are held with life tokens, so a form
 * destroyed elsewhere reads as null.
 */
#include "orvelCore/ui/UIMultiLayerCheckBoxGroup.h"

#include <memory>

#include "orvelCore/core/Tools.h"
#include "orvelCore/ui/UICheckBox.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

enum Param : int {
    BoxNames = 3,
    LayerNames = 4,
    LayerBelow = 5,
    LayerZOffset = 6,
};

UIManager* ui() { return SingletonT<UIManager>::getInstance(); }

}  // namespace

UIMultiLayerCheckBoxGroup::UIMultiLayerCheckBoxGroup() = default;

UIMultiLayerCheckBoxGroup::UIMultiLayerCheckBoxGroup(const std::string& formName, const std::string& elementName,
                                                     const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

UIMultiLayerCheckBoxGroup::~UIMultiLayerCheckBoxGroup() = default;

void UIMultiLayerCheckBoxGroup::initWith(const std::string& formName, const std::string& elementName,
                                         const UISourceControlData& data) {
    UIAniBox::initWith(formName, elementName, data, false);
    const UIControlParameters p(data);
    _boxNames = readMemberNames(p.textAt(BoxNames));
    const std::vector<std::string> layerNames = Tools::split(p.textAt(LayerNames), "|");
    _leaveLayerBelow = p.intAt(LayerBelow) != 0;
    _layerZOffset = p.intAt(LayerZOffset);
    // One empty slot per layer name, whatever the number of boxes. With two boxes and three
    // layers, index 2 has a name and a slot but no box, so it is reached through
    // setCurrentLayer(2) and not by a click.
    _layers.assign(layerNames.size(), LayerRef());
    for (size_t i = 0; i < layerNames.size(); ++i) _layerNameByIndex[static_cast<int>(i)] = layerNames[i];
    for (size_t i = 0; i < _boxNames.size() && i < layerNames.size(); ++i) {
        _layerIndexByName[layerNames[i]] = static_cast<int>(i);
        _layerNameByBoxName[_boxNames[i]] = layerNames[i];
    }
}

// The sign is tested before the cast to size_t, because _currentLayer starts at -1 and is passed
// in here as it is.
UIBase* UIMultiLayerCheckBoxGroup::getLayer(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _layers.size()) return nullptr;
    return _layers[static_cast<size_t>(index)].get();
}

UICheckBox* UIMultiLayerCheckBoxGroup::boxAt(int index) const {
    auto it = _boxByIndex.find(index);
    return it == _boxByIndex.end() ? nullptr : it->second.get();
}

void UIMultiLayerCheckBoxGroup::onChildCreateComplete() {
    _memberElements = findMemberElements();
    // One list shared by the callbacks of all the boxes below; it lives as long as a callback
    // holds it.
    auto members = std::make_shared<const Members>(findMemberBoxes());
    for (const Member& member : *members) {
        UICheckBox* box = member.box;
        auto position = _memberNames.find(box->getElementName());
        if (position != _memberNames.end()) _boxByIndex[position->second] = member;
        box->setToggleMode(UICheckBox::Toggle_CheckOnly);
        // A box that is already checked when the children are ready brings its layer in at once,
        // since no change event will announce it.
        if (box->isChecked()) setCurrentLayerByCheckBoxName(box->getElementName());
        // The delegate belongs to the box and may outlive the group, so the token is tested before
        // anything is reached through this.
        box->getChangeDelegate() += [this, token = getLifeToken(), members](UIBase* reporter) {
            if (token.expired()) return;
            auto* changed = dynamic_cast<UICheckBox*>(reporter);
            if (changed) setCurrentLayerByCheckBoxName(changed->getElementName());
            // Leaves just the reporting box checked. The silent setter matters: an ordinary change
            // would call this delegate again for the boxes being cleared.
            for (const Member& other : *members)
                if (UICheckBox* q = other.get()) q->setCheckedWithoutChangeCallFunc(q == changed && changed->isChecked());
        };
    }
}

// The name is resolved in two steps, box name to layer name to index. Each way out comes before
// sendCurrentLayerOut, so an unknown name or the current layer's own box leaves the shown layer
// untouched.
void UIMultiLayerCheckBoxGroup::setCurrentLayerByCheckBoxName(const std::string& name) {
    auto layerName = _layerNameByBoxName.find(name);
    if (layerName == _layerNameByBoxName.end()) return;
    auto index = _layerIndexByName.find(layerName->second);
    if (index == _layerIndexByName.end()) return;
    const int i = index->second;
    if (i < 0 || static_cast<size_t>(i) >= _layers.size() || i == _currentLayer) return;
    // The order counts: sendCurrentLayerOut reads the old _currentLayer, updateSkipEnterSet the
    // new one.
    sendCurrentLayerOut();
    _currentLayer = i;
    updateSkipEnterSet();
    bringLayerIn(i);
}

void UIMultiLayerCheckBoxGroup::setCurrentLayer(int index) {
    if (getLayer(_currentLayer)) {
        sendCurrentLayerOut();
        if (UICheckBox* box = boxAt(_currentLayer)) box->setCheckedWithoutChangeCallFunc(false);
    }
    if (index >= 0 && static_cast<size_t>(index) < _layers.size()) {
        _currentLayer = index;
        updateSkipEnterSet();
        bringLayerIn(index);
        if (UICheckBox* box = boxAt(index)) box->setCheckedWithoutChangeCallFunc(true);
    }
    // An index out of range is stored too. After setCurrentLayer(-1) the old layer is out, its box
    // is unchecked, and getLayer and boxAt give null for the current index until the next switch.
    _currentLayer = index;
}

void UIMultiLayerCheckBoxGroup::sendCurrentLayerOut() {
    UIBase* layer = getLayer(_currentLayer);
    if (!layer) return;
    if (_removeSwitchedOffLayers) {
        layer->removeFromParent();
        _layers[static_cast<size_t>(_currentLayer)] = LayerRef();
        return;
    }
    // With the group at z-order 10 and an offset of 2, the current layer sits at 12; one switched
    // off goes to 11 when layers are left below, otherwise to 13.
    layer->setLocalZOrder(getLocalZOrder() + (_leaveLayerBelow ? -1 : 1) + _layerZOffset);
    layer->runOutAction();
}

void UIMultiLayerCheckBoxGroup::updateSkipEnterSet() {
    UIManager* manager = ui();
    for (size_t i = 0; i < _layers.size(); ++i) {
        const UIBase* layer = _layers[i].get();
        // An empty slot has no form to take the names from; a layer built later is the current one
        // at that moment and so belongs outside the set.
        if (!layer) continue;
        if (static_cast<int>(i) == _currentLayer)
            manager->unRegisterSkipEnterActionElement(layer->getFormName(), layer->getElementName());
        else
            manager->registerSkipEnterActionElement(layer->getFormName(), layer->getElementName());
    }
}

void UIMultiLayerCheckBoxGroup::bringLayerIn(int index) {
    const int z = getLocalZOrder() + _layerZOffset;
    if (UIBase* layer = getLayer(index)) {
        layer->setLocalZOrder(z);
        layer->runEnterAction();
        return;
    }
    // Both callers have checked the index against _layers, and initWith named each slot, so the
    // lookup adds no empty entry to the map.
    UIBase* form = ui()->createFormByName(_layerNameByIndex[index], false);
    if (!form) return;
    addElement(form);
    _layers[static_cast<size_t>(index)] = LayerRef{form, form->getLifeToken()};
    // A group moved from where it was placed takes its new layer along.
    const engine::Vec2 moved = getPosition() - getBasePosition();
    if (moved.x != 0 || moved.y != 0) {
        // With a group based at (100, 50) and now at (120, 50), a form at (5, 5) goes to (25, 5).
        // Its base position follows, or it would still name the unshifted place.
        form->setPosition(form->getPosition() + moved);
        form->setBasePosition(form->getPosition());
    }
    form->runEnterAction();
    form->setLocalZOrder(z);
}

void UIMultiLayerCheckBoxGroup::runEnterAction() {
    if (UICheckBox* box = boxAt(_currentLayer)) box->setCheckedWithoutChangeCallFunc(true);
    runEnterActionBy(ActionWrapFunc());
}

void UIMultiLayerCheckBoxGroup::runOutAction() {
    // _currentLayer is kept, so the next runEnterAction checks the same box again.
    if (UICheckBox* box = boxAt(_currentLayer)) box->setCheckedWithoutChangeCallFunc(false);
    runOutActionBy(ActionWrapFunc());
}

void UIMultiLayerCheckBoxGroup::onExit() {
    UIManager* manager = ui();
    // The set is keyed by names read from the live layers, so this needs the forms to exist still;
    // expired ones are passed over.
    for (const LayerRef& ref : _layers)
        if (const UIBase* layer = ref.get())
            manager->unRegisterSkipEnterActionElement(layer->getFormName(), layer->getElementName());
    UICheckBoxGroup::onExit();
}

}  // namespace kx
