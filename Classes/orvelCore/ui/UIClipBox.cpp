/*
 * Builds a box that shows its child elements through a clipping node. initWith sets up the
 * clipping node with its optional fill layer and stencil; the children are first built as ordinary
 * children of the box and are moved into that node on a later engine thread run. The clipping
 * node's removal callback and keepChildElement keep the box's child element list in step with the
 * moves.
 */
#include "orvelCore/ui/UIClipBox.h"

#include <vector>

#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/ui/ChildRemovalNotifier.h"
#include "orvelCore/ui/UIContainerBuilding.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

enum Parameter : int {
    AlphaThreshold = 0,
    FillColour = 1,
    EnterAction = 2,
    OutAction = 3,
    StencilImage = 4,
    Inverted = 5,
};

}  // namespace

UIClipBox::UIClipBox(const std::string& formName, const std::string& elementName, const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

UIClipBox::~UIClipBox() = default;

void UIClipBox::initWith(const std::string& formName, const std::string& elementName,
                         const UISourceControlData& data) {
    buildContainerElement(*this, formName, elementName);
    // Comes after buildContainerElement, which sets an anchor type of its own.
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const UIManager* ui = SingletonT<UIManager>::getInstance();
    // The layout lookups use the form and element index, so they follow the naming done in
    // buildContainerElement.
    _width = ui->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::RectWidth);
    _height = ui->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::RectHeight);

    const UIControlParameters p(data);
    _alphaThreshold = p.floatAt(AlphaThreshold);
    const unsigned int colour = p.uintAt(FillColour);
    _color = engine::Color4B::fromARGB(colour);
    setEnterActionId(p.intAt(EnterAction));
    setOutActionId(p.intAt(OutAction));
    _inverted = p.isOn(Inverted);

    // A child taken out of the clipping node leaves the child element list.
    _clipping = ChildRemovalNotifier<engine::ClippingNode>::create([this, token = getLifeToken()](engine::Node* child) {
        // The clipping node's callback may come after the box's life token has expired; the list
        // is then left alone.
        if (!token.expired()) forgetChildElement(child);
    });
    if (_clipping) {
        _clipping->setAlphaThreshold(_alphaThreshold);
        _clipping->setInverted(_inverted);
        // Tests the whole value, not only its alpha: 0x00FF0000 still makes a layer, 0 makes none.
        if (colour != 0) {
            _colorLayer = engine::LayerColor::create(_color, static_cast<float>(_width), static_cast<float>(_height));
            if (_colorLayer) _clipping->addChild(_colorLayer);
        }
        const std::string image = p.optionalTextAt(StencilImage);
        _stencil = image.empty() ? nullptr : engine::Sprite::create(image);
        if (_stencil) {
            // Centres the stencil with integer halves: a width of 101 puts it at x = 50.
            _stencil->setPosition(engine::Vec2(static_cast<float>(_width / 2), static_cast<float>(_height / 2)));
            _clipping->setStencil(_stencil);
        }
        addChild(_clipping);
    }
    hideWhenTheLayoutSays(*this);
}

void UIClipBox::onChildCreateComplete() {
    UIBase::onChildCreateComplete();
    getScheduler()->performFunctionInEngineThread([this, token = getLifeToken()] {
        if (!token.expired()) moveChildrenIntoClipping();
    });
}

void UIClipBox::moveChildrenIntoClipping() {
    // Without a clipping node the elements stay direct children of the box, and no enter action is
    // run here.
    if (!_clipping) return;
    // Collected first, because removeChild below changes the child list being walked. The clipping
    // node itself is no UIBase and so is not picked up.
    std::vector<UIBase*> children;
    for (engine::Node* child : getChildren())
        if (auto* element = dynamic_cast<UIBase*>(child)) children.push_back(element);
    for (UIBase* child : children) {
        // Holds a reference while the child has no parent; removeChild could otherwise drop the
        // last one.
        child->retain();
        removeChild(child, false);
        _clipping->addChild(child);
        // Puts the child back on the box's child element list, now that its parent is the clipping
        // node.
        keepChildElement(child);
        child->runEnterAction();
        child->release();
    }
}

}  // namespace kx
