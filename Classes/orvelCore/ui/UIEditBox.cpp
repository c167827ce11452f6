/*
 * Builds a text input control from its form data and keeps it placed by its anchor. initWith reads
 * the rectangle and parameters, has makeField create the native field when a background image is
 * named, and finishes with the anchor, action ids and visibility. The field is a child of the
 * control, and setAnchorType positions both, so it can also be called again later. Without a field
 * the control is still sized and placed.
 */
#include "orvelCore/ui/UIEditBox.h"

#include "engine/base/Color.h"
#include "engine/ui/EditBox.h"
#include "orvelCore/core/Tools.h"
#include "orvelCore/ui/UIAnchorTable.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

// Positions of the values in the control's parameter list, so the numbers must match the form
// data.
enum Param : int {
    AnchorType = 0,
    EnterAction = 1,
    OutAction = 2,
    BackgroundImage = 3,
    Text = 4,
    PlaceHolder = 5,
    TextColor = 6,
    PlaceHolderColor = 7,
    FontSize = 8,
    PlaceHolderFontSize = 9,
    MaxLength = 10,
    InputMode = 11,
    InputFlag = 12,
    ReturnType = 13,
};

using engine::ui::EditBox;

// The field's enumerations run from 0 to their last member.
constexpr int kInputModes = static_cast<int>(EditBox::InputMode::SINGLE_LINE) + 1;
constexpr int kInputFlags = static_cast<int>(EditBox::InputFlag::LOWERCASE_ALL_CHARACTERS) + 1;
constexpr int kReturnTypes = static_cast<int>(EditBox::KeyboardReturnType::NEXT) + 1;

// The upper bound is exclusive, which is why the counts above are the last member plus one.
bool inRange(int value, int count) { return value >= 0 && value < count; }

}  // namespace

UIEditBox::UIEditBox(const std::string& formName, const std::string& elementName, const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

UIEditBox::~UIEditBox() = default;

// Creates and fills the field; if creation fails, editBox stays null and setAnchorType skips it.
void UIEditBox::makeField(const engine::Size& size, const UIControlParameters& p) {
    editBox = EditBox::create(size, p.optionalTextAt(BackgroundImage), engine::ui::Widget::TextureResType::LOCAL);
    if (!editBox) return;
    editBox->setText(p.textAt(Text));
    editBox->setPlaceHolder(p.textAt(PlaceHolder).c_str());
    editBox->setFontColor(engine::Color4B::fromARGB(p.uintAt(TextColor)));
    editBox->setPlaceholderFontColor(engine::Color4B::fromARGB(p.uintAt(PlaceHolderColor)));
    editBox->setFontSize(p.intAt(FontSize));
    editBox->setPlaceholderFontSize(p.intAt(PlaceHolderFontSize));
    // A length below 1 leaves the field's own limit in place.
    if (const int length = p.intAt(MaxLength); length >= 1) editBox->setMaxLength(length);
    // The number comes from form data, so it is checked before the cast; a value out of range
    // keeps the field's default. The flag and return type below work alike.
    if (const int mode = p.intAt(InputMode); inRange(mode, kInputModes))
        editBox->setInputMode(static_cast<EditBox::InputMode>(mode));
    if (const int flag = p.intAt(InputFlag); inRange(flag, kInputFlags))
        editBox->setInputFlag(static_cast<EditBox::InputFlag>(flag));
    if (const int type = p.intAt(ReturnType); inRange(type, kReturnTypes))
        editBox->setReturnType(static_cast<EditBox::KeyboardReturnType>(type));
    addChild(editBox);
}

void UIEditBox::initWith(const std::string& formName, const std::string& elementName,
                         const UISourceControlData& data) {
    UIBase::init();
    setUIElementName(formName, elementName);
    const UIControlParameters p(data);
    const UIManager* manager = SingletonT<UIManager>::getInstance();
    auto value = [&](int type) { return manager->getBlockDataByType(getFormIndex(), getElementIndex(), type); };

    const float x = value(UIManager::RectX), y = value(UIManager::RectY);
    const float w = value(UIManager::RectWidth), h = value(UIManager::RectHeight);
    setUILocalZOrder(value(UIManager::LocalZOrder));

    // The test on editBox keeps a repeated initWith from adding a second field.
    if (!editBox && !p.optionalTextAt(BackgroundImage).empty()) makeField(engine::Size(w, h), p);

    setEditorRect(engine::Rect(x, y, w, h));
    // The rectangle is given by its corner while the node is placed by its centre: (100, 50) sized
    // 200 by 40 gives (200, 70) before conversion.
    const engine::Vec2 centre = Tools::ConvertPointFromGL(engine::Vec2(x + w / 2, y + h / 2));
    setPosition(centre);
    setBasePosition(centre);
    setContentSize(engine::Size(w, h));

    // Comes after the rectangle is stored, and replaces the content size, position and base
    // position set above with the anchored ones.
    setAnchorType(p.intAt(AnchorType));
    // An action missing from the form data becomes -1.
    setEnterActionId(p.intOr(EnterAction, -1));
    setOutActionId(p.intOr(OutAction, -1));
    if (value(UIManager::StartHidden) == 1) setVisible(false);
}

void UIEditBox::setAnchorType(int type) {
    UIBase::setAnchorType(type);
    // The size and place come from the anchor table. The field is only moved within the control,
    // not resized, and the base position is updated too so that it matches the new place.
    const engine::Rect rect = UIAnchorTable::placementRect(*this);
    setContentSize(rect.size);
    if (editBox) editBox->setPosition(UIAnchorTable::playerOffset(type, rect.size));
    const engine::Vec2 position = UIAnchorTable::position(type, rect);
    setPosition(position);
    setBasePosition(position);
}

}  // namespace kx
