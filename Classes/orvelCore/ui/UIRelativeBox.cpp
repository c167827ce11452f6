/*
 * Turns the position type into an actual place for the box, worked out again whenever its enter
 * action is about to run. initWith reads the type and the follow factor; beforeRunEnterAction then
 * calls reLocate, which starts either from the parent element's rectangle or from the screen in
 * pixels. Both paths end in one world point, which becomes the node's position, its base position
 * and the centre of its editor rectangle, so the three agree. The size is read from the editor
 * rectangle and stays unchanged.
 */
#include "orvelCore/ui/UIRelativeBox.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "orvelCore/core/Tools.h"
#include "orvelCore/ui/UIContainerBuilding.h"
#include "orvelCore/ui/UIControlParameters.h"

namespace kx {

namespace {

enum Parameter : int {
    EnterAction = 0,
    OutAction = 1,
    Type = 2,
    FollowFactor = 3,
};

// The point of a w x h box of that type inside a PW x PH rectangle,
// measured from its top-left corner downward; false for another type.
bool pointInRect(int type, float w, float h, float pw, float ph, engine::Vec2& point) {
    // The result is the centre of the box, not its corner: a 40 x 20 box of type Position_TopRight
    // in a 200 x 100 rectangle gives (180, 10).
    switch (type) {
        case UIRelativeBox::Position_Center: point = engine::Vec2(pw / 2, ph / 2); return true;
        case UIRelativeBox::Position_TopLeft: point = engine::Vec2(w / 2, h / 2); return true;
        case UIRelativeBox::Position_BottomLeft: point = engine::Vec2(w / 2, ph - h / 2); return true;
        case UIRelativeBox::Position_TopRight: point = engine::Vec2(pw - w / 2, h / 2); return true;
        case UIRelativeBox::Position_BottomRight: point = engine::Vec2(pw - w / 2, ph - h / 2); return true;
        case UIRelativeBox::Position_TopCenter: point = engine::Vec2(pw / 2, h / 2); return true;
        case UIRelativeBox::Position_BottomCenter: point = engine::Vec2(pw / 2, ph - h / 2); return true;
        case UIRelativeBox::Position_LeftCenter: point = engine::Vec2(w / 2, ph / 2); return true;
        case UIRelativeBox::Position_RightCenter: point = engine::Vec2(pw - w / 2, ph / 2); return true;
        default: return false;
    }
}

}  // namespace

UIRelativeBox::UIRelativeBox(const std::string& formName, const std::string& elementName,
                             const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

UIRelativeBox::~UIRelativeBox() = default;

void UIRelativeBox::initWith(const std::string& formName, const std::string& elementName,
                             const UISourceControlData& data) {
    buildContainerElement(*this, formName, elementName);
    const UIControlParameters p(data);
    setEnterActionId(p.intAt(EnterAction));
    setOutActionId(p.intAt(OutAction));
    // When this runs from the constructor, the virtual call reaches this class's setType, not an
    // override in a derived class.
    setType(p.intAt(Type));
    // A definition with only three values leaves the follow factor as it was.
    if (p.count() > static_cast<size_t>(FollowFactor)) setFollowFactor(p.floatAt(FollowFactor));
    hideWhenTheLayoutSays(*this);
}

void UIRelativeBox::beforeRunEnterAction() {
    // Placing comes first, so that the base's part already finds the new position and base
    // position.
    reLocate();
    UIBase::beforeRunEnterAction();
}

void UIRelativeBox::reLocate() {
    auto* parent = dynamic_cast<UIBase*>(getParent());
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!parent || !view) return;
    const float sx = view->getScaleX(), sy = view->getScaleY();
    // Both scales are divisors below; in this form the test also turns away a scale that is not a
    // number.
    if (!(sx > 0.f) || !(sy > 0.f)) return;
    const engine::Rect& viewport = view->getViewPortRect();
    // Under SHOW_ALL the screen is the viewport itself, so its origin counts as 0. Otherwise it is
    // the whole frame, and the viewport's origin is taken off when pixels become design units.
    const engine::Rect screen = view->getResolutionPolicy() == engine::ResolutionPolicy::SHOW_ALL
                                    ? engine::Rect(0, 0, viewport.size.width, viewport.size.height)
                                    : engine::Rect(viewport.origin.x, viewport.origin.y, view->getFrameSize().width,
                                                   view->getFrameSize().height);
    const float w = getEditorRect().size.width, h = getEditorRect().size.height;

    engine::Vec2 target;  // world (design) space
    // A parent with an empty element name, or one equal to its form name, takes the screen path in
    // the else branch.
    if (parent->getFormName() != parent->getElementName() && !parent->getElementName().empty()) {
        const engine::Size& parentSize = parent->getEditorRect().size;
        // The parent's world position is taken as its centre. Its top-left corner is converted to
        // downward y, because the offset is measured that way, and the sum is converted back.
        const engine::Vec2 cornerGL =
            parent->getWorldPosition() + engine::Vec2(-parentSize.width / 2, parentSize.height / 2);
        const engine::Vec2 corner = Tools::ConvertPointFromGL(cornerGL);
        engine::Vec2 offset;
        // An unknown type puts the box's centre on the parent's top-left corner.
        if (!pointInRect(_positionType, w, h, parentSize.width, parentSize.height, offset)) offset = engine::Vec2::ZERO;
        target = Tools::ConvertPointFromGL(corner + offset);
        // The limits are for the box's centre, in design units: width 100, scale 2 and a viewport
        // origin of -100 give minX = (100 + 100) / 2 = 100.
        const float minX = (w * sx / 2 - screen.origin.x) / sx;
        const float maxX = (screen.size.width - w * sx / 2 - screen.origin.x) / sx;
        const float minY = (h * sy / 2 - screen.origin.y) / sy;
        const float maxY = (screen.size.height - h * sy / 2 - screen.origin.y) / sy;
        const bool left = _positionType == Position_TopLeft || _positionType == Position_BottomLeft ||
                          _positionType == Position_LeftCenter;
        const bool right = _positionType == Position_TopRight || _positionType == Position_BottomRight ||
                           _positionType == Position_RightCenter;
        const bool top = _positionType == Position_TopLeft || _positionType == Position_TopRight ||
                         _positionType == Position_TopCenter;
        const bool bottom = _positionType == Position_BottomLeft || _positionType == Position_BottomRight ||
                            _positionType == Position_BottomCenter;
        // Only the edges named by the type are limited, so Position_Center can lie partly outside
        // the screen.
        if (left) target.x = std::max(target.x, minX);
        if (right) target.x = std::min(target.x, maxX);
        if (top) target.y = std::min(target.y, maxY);
        if (bottom) target.y = std::max(target.y, minY);
    } else {
        // Here the box is measured in pixels with y upward: width 100 at scale 2 gives hw 100, so
        // on a 1280 wide screen a right type has pixel x 1180, or 590 design units when the origin
        // is 0.
        const float hw = w * sx / 2, hh = h * sy / 2;
        const float sw = screen.size.width, sh = screen.size.height;
        engine::Vec2 pixel;
        switch (_positionType) {
            case Position_Center: pixel = engine::Vec2(sw / 2, sh / 2); break;
            case Position_TopLeft: pixel = engine::Vec2(hw, sh - hh); break;
            case Position_BottomLeft: pixel = engine::Vec2(hw, hh); break;
            case Position_TopRight: pixel = engine::Vec2(sw - hw, sh - hh); break;
            case Position_BottomRight: pixel = engine::Vec2(sw - hw, hh); break;
            case Position_TopCenter: pixel = engine::Vec2(sw / 2, sh - hh); break;
            case Position_BottomCenter: pixel = engine::Vec2(sw / 2, hh); break;
            case Position_LeftCenter: pixel = engine::Vec2(hw, sh / 2); break;
            case Position_RightCenter: pixel = engine::Vec2(sw - hw, sh / 2); break;
            default: pixel = engine::Vec2::ZERO; break;
        }
        target = engine::Vec2((pixel.x - screen.origin.x) / sx, (pixel.y - screen.origin.y) / sy);
        const float currentY = parent->convertToWorldSpace(getPosition()).y;
        // With a target of 300, a current y of 100 and a factor of 0.25 the result is 300 - 200 x
        // 0.75 = 150. Only y is eased this way; x goes all the way.
        target.y = target.y - (target.y - currentY) * (1.f - getFollowFactor());
    }

    const engine::Vec2 local = parent->convertToNodeSpace(target);
    setPosition(local);
    setBasePosition(local);
    const engine::Vec2 editorCentre = Tools::ConvertPointFromGL(target);
    engine::Rect rect = getEditorRect();
    rect.origin = engine::Vec2(editorCentre.x - w / 2, editorCentre.y - h / 2);
    setEditorRect(rect);
}

}  // namespace kx
