// The edit box: its field configured from the parameters, no field without
// a background image, and the anchor table keeping the field on the
// rectangle's centre.
#include "buttons/WidgetFixture.h"
#include "engine/ui/EditBox.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIEditBox.h"

namespace buttons_test {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ui::EditBox;
using kx::UIEditBox;

constexpr int kEdit = kx::UIControlType_EditBox;
// The centre comes from x 100 + 150 = 250 and y 1280 - 200 - 30 = 1050.
const Layout kRect{{100, 200, 300, 60}};  // centre (250, 1050) in engine space

class EditBoxControl : public WidgetTest {};

// The values differ from the fixture's defaults, so a parameter that was not read would show: the
// input mode goes from 6 to 1, the input flag from 4 to 0 and the return type from 0 to 2. Colours
// are packed alpha first, so 0x80102030 is red 0x10, green 0x20 and blue 0x30 with alpha 0x80.
TEST_F(EditBoxControl, TheParametersConfigureTheFieldInOrder) {
    control("name", kEdit, kRect,
            {{1, Value::int32(3)},
             {2, Value::int32(4)},
             {4, Value::string("Anna")},
             {5, Value::string("Your name")},
             {6, Value::uint32(0x80102030)},
             {7, Value::uint32(0xFF405060)},
             {8, Value::int32(28)},
             {9, Value::int32(22)},
             {10, Value::int32(12)},
             {11, Value::int32(1)},
             {12, Value::int32(0)},
             {13, Value::int32(2)}});
    load();
    auto* box = find<UIEditBox>(build(), "name");
    ASSERT_NE(box, nullptr);
    EditBox* field = box->editBox;
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getParent(), box);
    EXPECT_EQ(field->getContentSize(), Size(300, 60));
    EXPECT_STREQ(field->getText(), "Anna");
    EXPECT_STREQ(field->getPlaceHolder(), "Your name");
    EXPECT_EQ(field->getFontColor(), engine::Color4B(0x10, 0x20, 0x30, 0x80));
    EXPECT_EQ(field->getPlaceholderFontColor(), engine::Color4B(0x40, 0x50, 0x60, 0xFF));
    EXPECT_EQ(field->getFontSize(), 28);
    EXPECT_EQ(field->getPlaceholderFontSize(), 22);
    EXPECT_EQ(field->getMaxLength(), 12);
    EXPECT_EQ(field->getInputMode(), EditBox::InputMode::EMAIL_ADDRESS);
    EXPECT_EQ(field->getInputFlag(), EditBox::InputFlag::PASSWORD);
    EXPECT_EQ(field->getReturnType(), EditBox::KeyboardReturnType::SEND);
    EXPECT_EQ(box->getEnterActionId(), 3);
    EXPECT_EQ(box->getOutActionId(), 4);
    EXPECT_EQ(box->getUILocalZOrder(), 1);
}

// Position 10 is the length limit and 11 to 13 are the keyboard numbers. A limit of 0 or less, and
// numbers past either end such as -1 or 1000, must leave the field as it was created.
TEST_F(EditBoxControl, LimitsAndKeyboardNumbersOutsideTheirRangesKeepTheFieldsDefaults) {
    struct Case {
        const char* name;
        int maxLength, mode, flag, returnType;
    };
    const Case cases[] = {
        {"zero", 0, 7, 6, 6},
        {"negative", -1, -1, -1, -1},
        {"far", -100, 1000, 99, 1 << 20},
    };
    for (const Case& c : cases)
        control(c.name, kEdit, kRect,
                {{10, Value::int32(c.maxLength)},
                 {11, Value::int32(c.mode)},
                 {12, Value::int32(c.flag)},
                 {13, Value::int32(c.returnType)}});
    load();
    kx::UIBase* form = build();
    // A bare field supplies the expected values, so the test follows the engine's own defaults
    // instead of repeating them as numbers.
    const EditBox* reference = EditBox::create(Size(10, 10), "");
    ASSERT_NE(reference, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = find<UIEditBox>(form, c.name);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->editBox, nullptr);
        EXPECT_EQ(box->editBox->getMaxLength(), reference->getMaxLength());
        EXPECT_EQ(box->editBox->getInputMode(), reference->getInputMode());
        EXPECT_EQ(box->editBox->getInputFlag(), reference->getInputFlag());
        EXPECT_EQ(box->editBox->getReturnType(), reference->getReturnType());
    }
}

// Without a background image no field is made, so editBox is null and has to be checked before
// use. The element itself still gets its place, its size and its visibility from the layout.
TEST_F(EditBoxControl, WithoutABackgroundImageTheElementIsPlacedWithoutAField) {
    Layout hidden = kRect;
    hidden.hidden = 1;
    control("blank", kEdit, kRect, {{3, Value::string("")}});
    control("unset", kEdit, hidden, {{3, Value::string(kx::UIControlParameters::kNoValue)}});
    load();
    kx::UIBase* form = build();
    for (const char* name : {"blank", "unset"}) {
        SCOPED_TRACE(name);
        auto* box = find<UIEditBox>(form, name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->editBox, nullptr);
        EXPECT_EQ(box->getWorldPosition(), Vec2(250, 1050));
        EXPECT_EQ(box->getContentSize(), Size(300, 60));
        // The editor rectangle keeps the numbers of the data, with y counted down from the top,
        // while the world position above is in engine space.
        EXPECT_EQ(box->getEditorRect(), Rect(100, 200, 300, 60));
    }
    EXPECT_TRUE(find<UIEditBox>(form, "blank")->isVisible());
    EXPECT_FALSE(find<UIEditBox>(form, "unset")->isVisible());
}

// The anchor type moves the element to a corner, the middle of an edge or the centre, and the
// field takes the opposite offset. Type 4 puts the element at x 100 + 300 = 400 and y 1280 - 260 =
// 1020; the field's position must then be (-150, 30), which leads back to (250, 1050).
TEST_F(EditBoxControl, EveryAnchorTypeKeepsTheFieldOnTheRectanglesCentre) {
    struct Case {
        int type;
        Vec2 position;  // of the element, in engine space
    };
    // x 100, y 200, w 300, h 60 on a 1280 high design.
    const Case cases[] = {
        {0, {250, 1050}}, {1, {100, 1080}}, {2, {100, 1020}}, {3, {400, 1080}}, {4, {400, 1020}},
        {5, {250, 1080}}, {6, {250, 1020}}, {7, {100, 1050}}, {8, {400, 1050}}, {9, {250, 1050}},
    };
    for (const Case& c : cases) control("t" + std::to_string(c.type), kEdit, kRect, {{0, Value::int32(c.type)}});
    load();
    kx::UIBase* form = build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto* box = find<UIEditBox>(form, "t" + std::to_string(c.type));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->editBox, nullptr);
        EXPECT_EQ(box->getAnchorType(), c.type);
        EXPECT_EQ(box->getWorldPosition(), c.position);
        EXPECT_EQ(box->getBasePosition(), box->getPosition());
        EXPECT_EQ(box->getWorldPosition() + box->editBox->getPosition(), Vec2(250, 1050));
    }
}

TEST_F(EditBoxControl, ATapOnTheFieldOpensTheKeyboardForTypedText) {
    // The limit of 4 is what cuts the typed "Annabel" down to "Anna".
    control("name", kEdit, kRect, {{10, Value::int32(4)}});
    load();
    auto* box = find<UIEditBox>(build(), "name");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->editBox, nullptr);
    tap({250, 1050});
    // The steps below type into the field directly, so the test stops here if the tap did not make
    // it the editing box. The return sent after the text ends the editing again.
    ASSERT_EQ(EditBox::getEditingBox(), box->editBox);
    box->editBox->insertText("Annabel");
    box->editBox->sendReturn();
    EXPECT_STREQ(box->editBox->getText(), "Anna");
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);
}

}  // namespace
}  // namespace buttons_test
