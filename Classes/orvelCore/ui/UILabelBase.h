#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UIBase.h"

namespace engine {
class Label;
}

namespace kx {

// Base of the text controls: one engine label as a child, placed by the
// element's editor rectangle and anchor type. Texts that are set are
// language keys (or numbers) looked up in the language manager.
//
// Anchor placement (setAnchorType): the element's content size becomes its
// rectangle's size, the inner label gets the alignment and anchor point of
// the type, and the element stands at the rectangle's corner, edge centre or
// centre that the type names (engine coordinates). Under an element parent
// with a rectangle the rectangle is taken relative to the centre of the
// parent's rectangle, so the position is in the parent's space.
class UILabelBase : public CreateSimpleT<UILabelBase, UIBase> {
public:
    UILabelBase();
    ~UILabelBase() override;

    // Shows the key's text in the current language when there is a label.
    virtual void setString(const std::string& key);
    // setString of the decimal text.
    virtual void setString(int value);
    // The label's text; an empty text without a label.
    virtual const std::string& getString() const;
    virtual void setFormatString(const std::string& format);
    // Lets the label lay out its text now.
    virtual void updateContent();
    // The label's content size; zero without a label.
    virtual engine::Size getInnerLabelContentSize();
    // The element's content size becomes the label's.
    virtual void updateContentSize();
    virtual engine::Label* getBaseLabel();

    void setAnchorType(int type) override;

    const std::string& getFormatString() const { return _formatString; }

protected:
    // The editor rectangle with its origin taken relative to the centre of
    // an element parent's rectangle (when the parent has one), so that the
    // positions below come out in the parent's space.
    engine::Rect placementRect() const;
    // Where an element of the anchor type stands for the rectangle (the
    // anchor table; type 0 and unknown types: the centre).
    static engine::Vec2 anchorPosition(int type, const engine::Rect& rect);
    // Takes the label as the inner label (added as a child; null allowed).
    void setInnerLabel(engine::Label* label);
    // The language manager's text of the key (kind 1, other kinds searched).
    static std::string localise(const std::string& key);

    engine::Label* _label = nullptr;  // a child, also retained here
    std::string _formatString;
};

}  // namespace kx
