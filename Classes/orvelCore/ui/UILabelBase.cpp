/*
 * Keeps one engine label inside a UI element, fills it with translated text and places it by
 * anchor type. setInnerLabel is where the label is taken over or exchanged, and the other methods
 * work on _label, doing nothing to it or returning an empty value while it is null. setAnchorType
 * combines the rectangle from the anchor table with the alignment from anchorRow, so it has to run
 * after the label is set.
 */
#include "orvelCore/ui/UILabelBase.h"

#include "engine/text/Label.h"
#include "orvelCore/core/MultiLanguageManager.h"
#include "orvelCore/ui/UIAnchorTable.h"

namespace kx {

namespace {

struct AnchorRow {
    engine::TextHAlignment h;
    engine::TextVAlignment v;
    engine::Vec2 anchor;
};

// Alignment and anchor point name the same corner, so text grows away from it: for top right,
// longer lines extend left and further lines go down.
AnchorRow anchorRow(int type) {
    using H = engine::TextHAlignment;
    using V = engine::TextVAlignment;
    switch (type) {
        case UIBase::Anchor_TopLeft: return {H::LEFT, V::TOP, {0, 1}};
        case UIBase::Anchor_BottomLeft: return {H::LEFT, V::BOTTOM, {0, 0}};
        case UIBase::Anchor_TopRight: return {H::RIGHT, V::TOP, {1, 1}};
        case UIBase::Anchor_BottomRight: return {H::RIGHT, V::BOTTOM, {1, 0}};
        case UIBase::Anchor_TopCenter: return {H::CENTER, V::TOP, {0.5f, 1}};
        case UIBase::Anchor_BottomCenter: return {H::CENTER, V::BOTTOM, {0.5f, 0}};
        case UIBase::Anchor_LeftCenter: return {H::LEFT, V::CENTER, {0, 0.5f}};
        case UIBase::Anchor_RightCenter: return {H::RIGHT, V::CENTER, {1, 0.5f}};
        // Also takes types that have no row of their own.
        default: return {H::CENTER, V::CENTER, {0.5f, 0.5f}};
    }
}

}  // namespace

UILabelBase::UILabelBase() = default;

UILabelBase::~UILabelBase() {
    if (_label) _label->release();
}

void UILabelBase::setInnerLabel(engine::Label* label) {
    // Without this return, setting the current label again could drop its last reference before
    // the retain below.
    if (label == _label) return;
    if (_label) {
        // Done before the release, so our own reference keeps the label alive while it leaves its
        // parent.
        _label->removeFromParent();
        _label->release();
    }
    _label = label;
    if (_label) {
        // Our own reference, besides the parent's, keeps _label valid even if the child is removed
        // elsewhere; the destructor gives it back.
        _label->retain();
        addChild(_label);
    }
}

std::string UILabelBase::localise(const std::string& key) {
    return SingletonT<MultiLanguageManager>::getInstance()->getString(key, 1, true);
}

void UILabelBase::setString(const std::string& key) {
    if (_label) _label->setString(localise(key));
}

// The virtual string version does the work, so 42 is looked up as the key "42" and a derived
// class's override is used.
void UILabelBase::setString(int value) { setString(std::to_string(value)); }

const std::string& UILabelBase::getString() const {
    static const std::string empty;
    return _label ? _label->getString() : empty;
}

void UILabelBase::setFormatString(const std::string& format) { _formatString = format; }

void UILabelBase::updateContent() {
    if (_label) _label->updateContent();
}

engine::Size UILabelBase::getInnerLabelContentSize() { return _label ? _label->getContentSize() : engine::Size(); }

void UILabelBase::updateContentSize() {
    if (_label) setContentSize(_label->getContentSize());
}

engine::Label* UILabelBase::getBaseLabel() { return _label; }

engine::Rect UILabelBase::placementRect() const { return UIAnchorTable::placementRect(*this); }

engine::Vec2 UILabelBase::anchorPosition(int type, const engine::Rect& rect) {
    return UIAnchorTable::position(type, rect);
}

void UILabelBase::setAnchorType(int type) {
    UIBase::setAnchorType(type);
    const engine::Rect rect = placementRect();
    // The size follows the rectangle even without a label; alignment and position are then left
    // alone.
    setContentSize(rect.size);
    if (!_label) return;
    const AnchorRow row = anchorRow(type);
    _label->setAlignment(row.h, row.v);
    _label->setAnchorPoint(row.anchor);
    const engine::Vec2 position = anchorPosition(type, rect);
    setPosition(position);
    setBasePosition(position);
}

}  // namespace kx
