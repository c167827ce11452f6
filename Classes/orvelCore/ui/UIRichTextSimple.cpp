/*
 * Builds the rich-text widget, feeds it localised markup and places the resulting block. Both
 * initWith forms store the element's size, create and attach the widget, then call setString,
 * which lays the text out and hands over to setAnchorType for the placement, since that depends on
 * the laid-out size. While a layout runs, a file-wide pointer names the control, so that tag
 * handlers, which receive only attributes, can find it. Without a widget the text calls do nothing
 * and the sizes are zero.
 */
#include "orvelCore/ui/UIRichTextSimple.h"

#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/Tools.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UIRichTextTags.h"
#include "orvelCore/ui/richtext/RichText.h"

namespace kx {

namespace {

enum Param : int {
    AnchorType = 0,
    EnterAction = 1,
    OutAction = 2,
    Text = 3,
    Horizontal = 4,
    FontFace = 5,
    FontColor = 6,
    FontSize = 7,
    LineSpacing = 8,
    Scrollable = 9,
};

// Null except during layOut; it is set and restored only by the guard class below.
UIRichTextSimple* s_layingOut = nullptr;

// Marks the control as the one the tag handlers build for while it lays a
// text out.
class LayingOut {
public:
    // The previous control is remembered instead of assuming null, so a layout started inside
    // another one gives the pointer back to the outer control.
    explicit LayingOut(UIRichTextSimple* control) : _previous(s_layingOut) { s_layingOut = control; }
    ~LayingOut() { s_layingOut = _previous; }

private:
    UIRichTextSimple* _previous;
};

}  // namespace

UIRichTextSimple* UIRichTextSimple::getLayingOutControl() { return s_layingOut; }

UIRichTextSimple::UIRichTextSimple(const std::string& formName, const std::string& elementName,
                                   const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

UIRichTextSimple::UIRichTextSimple(const std::string& text, const engine::Rect& rect, bool horizontal,
                                   float lineSpacing) {
    initWith(text, rect, horizontal, lineSpacing);
}

UIRichTextSimple::~UIRichTextSimple() {
    // Balances the retain in createRichText; the pointer is null when the widget could not be
    // created.
    if (_richText) _richText->release();
}

// Creates the widget without attaching it: the caller adds it to the control or to the list's
// layout. The extra reference keeps it alive whatever its parent does. The tags are registered
// here, before the first markup is parsed.
void UIRichTextSimple::createRichText(const engine::Size& size, float lineSpacing) {
    _richText = RichText::create();
    if (!_richText) return;
    _richText->retain();
    _richText->setContentSize(size);
    _richText->setVerticalSpace(lineSpacing);
    _richText->setCascadeColorEnabled(true);
    _richText->setCascadeOpacityEnabled(true);
    addAniPlayerTagDescription();
}

void UIRichTextSimple::initWith(const std::string& formName, const std::string& elementName,
                                const UISourceControlData& data) {
    UIBase::init();
    const UIControlParameters p(data);
    setUIElementName(formName, elementName);
    const UIManager* ui = SingletonT<UIManager>::getInstance();
    setUILocalZOrder(ui->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::LocalZOrder));
    setLocalZOrder(getUILocalZOrder());
    placeByEditorRect();
    setEnterActionId(p.intAt(EnterAction));
    setOutActionId(p.intAt(OutAction));
    // The stored size must be set before setString below, because the placement reads it.
    _width = static_cast<int>(getEditorRect().size.width);
    _height = static_cast<int>(getEditorRect().size.height);
    _horizontal = p.isOn(Horizontal);
    _scrollable = p.isOn(Scrollable);
    // The member keeps whole units while the widget gets the fraction too: 2.5 is stored as 2, and
    // getRealSize counts with that 2.
    _lineSpacing = static_cast<int>(p.floatAt(LineSpacing));

    createRichText(getContentSize(), p.floatAt(LineSpacing));
    if (_richText) {
        if (!UILabelTTF::globalUseSystemFont) _richText->setFontFace(p.textAt(FontFace));
        _richText->setFontSize(p.floatAt(FontSize));
        _richText->setFontColor(RichText::stringWithColor3B(engine::Color3B::fromRGB(p.uintAt(FontColor))));
        if (!_scrollable) {
            addChild(_richText);
        } else {
            using engine::ui::ListView;
            _listView = ListView::create();
            _listView->setMagneticAllowedOutOfBoundary(false);
            _listView->setCascadeColorEnabled(true);
            _listView->setCascadeOpacityEnabled(true);
            _listView->setClippingEnabled(true);
            _listView->setClippingType(engine::ui::Layout::ClippingType::SCISSOR);
            _listView->setDirection(_horizontal ? ListView::Direction::HORIZONTAL : ListView::Direction::VERTICAL);
            _listView->setBounceEnabled(true);
            _listView->setScrollBarEnabled(true);
            _listView->setTouchEnabled(true);
            _listView->setContentSize(engine::Size(static_cast<float>(_width), static_cast<float>(_height)));
            // The halves are whole numbers: a width of 101 gives -50.
            _listView->setPosition(engine::Vec2(static_cast<float>(-(_width / 2)), static_cast<float>(-(_height / 2))));
            _layout = engine::ui::Layout::create();
            _layout->setTouchEnabled(true);
            _layout->setCascadeColorEnabled(true);
            _layout->setCascadeOpacityEnabled(true);
            // The text sits in a layout, which is the list's single item; setAnchorType later
            // sizes both.
            _layout->addChild(_richText);
            _listView->pushBackCustomItem(_layout);
            addChild(_listView);
        }
    }
    // Needs the widget and, when scrolling, the list and layout, as it already places the block
    // once with the current anchor type. The next call places it again with the type from the
    // definition.
    setString(p.textAt(Text));
    setAnchorType(p.intAt(AnchorType));
    if (ui->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::StartHidden) == 1) setVisible(false);
}

// The scrollable flag is not touched here and is false by default, so a control built from code
// has no list.
void UIRichTextSimple::initWith(const std::string& text, const engine::Rect& rect, bool horizontal,
                                float lineSpacing) {
    UIBase::init();
    setEditorRect(rect);
    const engine::Vec2 centre = Tools::ConvertPointFromGL(engine::Vec2(rect.getMidX(), rect.getMidY()));
    setPosition(centre);
    setBasePosition(centre);
    setContentSize(rect.size);
    setUILocalZOrder(0);
    setUIElementName("", "");
    _width = static_cast<int>(rect.size.width);
    _height = static_cast<int>(rect.size.height);
    _horizontal = horizontal;
    _lineSpacing = static_cast<int>(lineSpacing);
    createRichText(rect.size, lineSpacing);
    if (_richText) addChild(_richText);
    setString(text);
    setAnchorType(Anchor_Center);
}

void UIRichTextSimple::layOut(const std::string& key) {
    // Must live until the end of the function, because the tag handlers run within it. The callers
    // have checked that there is a widget.
    const LayingOut current(this);
    // The old elements go first, so that the new text replaces them. The key is localised anew at
    // each layout.
    _richText->removeAllElements();
    _richText->initWithXML(localise(key));
    _richText->ignoreContentAdaptWithSize(_horizontal);
    _richText->formatText();
}

void UIRichTextSimple::setString(const std::string& key) {
    if (!_richText) return;
    // The key may refer to _text itself, as when a picture's arrival passes getString() back in;
    // assigning a string to itself leaves it unchanged.
    _text = key;
    layOut(key);
    _richText->setCascadeColorEnabled(true);
    _richText->setCascadeOpacityEnabled(true);
    // The new text may have another size, so the block is placed again with the same type.
    setAnchorType(getAnchorType());
}

void UIRichTextSimple::setString(const std::string& key, bool temporary) {
    if (!temporary) {
        setString(key);
        return;
    }
    // _text still holds the earlier key, so setString(getString()) brings the kept text back.
    if (_richText) layOut(key);
}

// The digits take the same path as a key, localisation included.
void UIRichTextSimple::setString(int value) { setString(std::to_string(value)); }

const std::string& UIRichTextSimple::getString() const { return _text; }

int UIRichTextSimple::getRenderElementsRowCount() const { return _richText ? _richText->getRowCount() : 0; }

engine::Size UIRichTextSimple::getRealSize() {
    if (!_richText) return engine::Size::ZERO;
    const engine::Size& laidOut = _richText->getRealSize();
    const int rows = _richText->getRowCount();
    // Spacing counts once per row, not just between rows: 3 rows of 60 in total with spacing 4
    // give 60 + 12 = 72.
    _realSize = engine::Size(laidOut.width, static_cast<float>(_lineSpacing * rows) + laidOut.height);
    return _realSize;
}

void UIRichTextSimple::addAniPlayerTagDescription() { registerRichTextControlTags(); }

void UIRichTextSimple::setAnchorType(int type) {
    UIBase::setAnchorType(type);
    const engine::Rect rect = placementRect();
    setContentSize(rect.size);
    // The list and its layout exist only together with the widget, so this test covers them as
    // well.
    if (!_richText) return;
    const float w = static_cast<float>(_width), h = static_cast<float>(_height);
    // The real size read next describes the last layout, so the text is formatted first.
    _richText->formatText();
    const engine::Size real = getRealSize();
    engine::Vec2 position;
    if (!_scrollable) {
        if (type == Anchor_TopLeft) {
            _richText->setPosition(w / 2, -h / 2);
            position = anchorPosition(Anchor_TopLeft, rect);
        } else {
            // For a 200 x 100 element and a 120 x 60 block this is (100 - 60, 30 - 50) = (40,
            // -20). The type passed to anchorPosition is the centre for every type but top left.
            _richText->setPosition(w / 2 - real.width / 2, real.height / 2 - h / 2);
            position = anchorPosition(Anchor_Center, rect);
        }
    } else {
        const float r = static_cast<float>(_lineSpacing * _richText->getRowCount());
        _layout->setContentSize(engine::Size(real.width, r));
        const float x = _horizontal ? real.width / 2 : static_cast<float>(_width / 2);
        _richText->setPosition(x, real.height - static_cast<float>(_height / 2) + r);
        _listView->forceDoLayout();
        // Set after the forced layout, so that this explicit size is the last one applied.
        _listView->setInnerContainerSize(engine::Size(w, r + real.height));
        position = anchorPosition(Anchor_Center, rect);
    }
    setPosition(position);
    setBasePosition(position);
}

}  // namespace kx
