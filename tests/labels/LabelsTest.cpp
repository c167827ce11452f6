// Building TrueType and bitmap-font labels from control data: parameters,
// anchor placement, the per-language font and the system-font switch.
#include <gtest/gtest.h>

#include "engine/text/Label.h"
#include "labels/LabelFixture.h"
#include "orvelCore/core/MultiLanguageManager.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIDefaultCreater.h"
#include "orvelCore/ui/UILabelFNT.h"
#include "orvelCore/ui/UILabelTTF.h"

using namespace labels_test;
using engine::Color4B;
using engine::Label;
using engine::Rect;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;
using engine::Vec2;

namespace {

// Each helper creates a label from the loaded definition, so load must have run first. Calling one
// twice with the same name gives two separate labels, which lets a test compare labels built under
// different settings.
class Labels : public LabelTest {
protected:
    kx::UILabelTTF* ttf(const std::string& name) { return kx::UILabelTTF::create("f", name, definition(name)); }
    kx::UILabelFNT* fnt(const std::string& name) { return kx::UILabelFNT::create("f", name, definition(name)); }
    void changeLanguage(const std::string& tag) {
        kx::SingletonT<kx::MultiLanguageManager>::getInstance()->changeLanguageByTag(tag);
    }
};

}  // namespace

TEST_F(Labels, ATrueTypeLabelTakesItsParameters) {
    // Nearly every switch is given a value unlike its default, so a parameter read from the wrong
    // position shows up below. The two arguments after the map are the start-hidden flag, 1, and
    // the local z order, 7.
    control("title", kx::UIControlType_LabelTTF, {10, 20, 100, 40},
            {{0, Value::int32(1)},
             {1, Value::int32(4)},
             {2, Value::int32(5)},
             {3, Value::string("hello")},
             {5, Value::int32(24)},
             {6, Value::uint32(0x80102030)},
             {7, Value::int32(1)},
             {11, Value::int32(1)},
             {12, Value::uint32(0xFF00FF00)},
             {13, Value::int32(3)},
             {14, Value::int32(1)},
             {15, Value::uint32(0xFF000000)},
             {16, Value::int32(2)},
             {17, Value::int32(-3)},
             {18, Value::int32(1)},
             {21, Value::int32(1)},
             {22, Value::hundredths(1.5)},
             {23, Value::hundredths(4)}},
            1, 7);
    load();
    kx::UILabelTTF* label = ttf("title");
    ASSERT_NE(label, nullptr);
    Label* inner = label->getBaseLabel();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getParent(), label);
    EXPECT_EQ(inner->getString(), "hello");
    EXPECT_EQ(label->getString(), "hello");
    EXPECT_EQ(inner->getLabelType(), Label::LabelType::TTF);
    EXPECT_EQ(inner->getTTFConfig().fontFilePath, "fonts/a.ttf");
    EXPECT_EQ(inner->getTTFConfig().fontSize, 24);
    // The packed colour has alpha first, while Color4B takes it last: 0x80102030 splits into alpha
    // 0x80, red 0x10, green 0x20 and blue 0x30.
    EXPECT_EQ(inner->getTextColor(), Color4B(0x10, 0x20, 0x30, 0x80));
    EXPECT_TRUE(inner->isBold());
    EXPECT_EQ(inner->getLabelEffectType(), engine::LabelEffect::OUTLINE);
    EXPECT_EQ(inner->getEffectColor(), Color4B(0, 255, 0, 255));
    EXPECT_EQ(inner->getOutlineSize(), 3);
    EXPECT_TRUE(inner->isShadowEnabled());
    // Positions 16 and 17 are the horizontal and vertical shadow offset, and 18 is the blur
    // radius.
    EXPECT_EQ(inner->getShadowOffset(), Size(2, -3));
    EXPECT_EQ(inner->getShadowBlurRadius(), 1);
    EXPECT_EQ(inner->getDimensions(), Size(100, 0));  // wrapped at the element width
    EXPECT_FLOAT_EQ(inner->getAdditionalKerning(), 1.5f);
    EXPECT_FLOAT_EQ(inner->getLineSpacing(), 4);
    EXPECT_EQ(label->getEnterActionId(), 4);
    EXPECT_EQ(label->getOutActionId(), 5);
    EXPECT_EQ(label->getUILocalZOrder(), 7);
    EXPECT_FALSE(label->isVisible());
    // The element keeps the full rectangle, although the inner label has its height left open at 0
    // for wrapped lines.
    EXPECT_EQ(label->getContentSize(), Size(100, 40));
    EXPECT_EQ(label->getKeptTTFConfig().fontFilePath, "fonts/a.ttf");
}

TEST_F(Labels, ABitmapFontLabelTakesItsParameters) {
    control("score", kx::UIControlType_LabelFNT, {10, 20, 100, 40},
            {{3, Value::string("42")},
             {5, Value::int32(16)},
             {6, Value::uint32(0x80FF0000)},
             {7, Value::int32(1)},
             {15, Value::int32(1)},
             {16, Value::hundredths(2)},
             {18, Value::int32(0)}});
    load();
    kx::UILabelFNT* label = fnt("score");
    Label* inner = label->getBaseLabel();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getLabelType(), Label::LabelType::BMFONT);
    EXPECT_EQ(inner->getString(), "42");
    // The font is built at size 32, so 16 scales its glyphs by one half.
    EXPECT_EQ(inner->getBMFontSize(), 16);
    // The bitmap label takes the packed colour in two parts: 0x80FF0000 becomes the node colour
    // (255, 0, 0) and the opacity 0x80.
    EXPECT_EQ(inner->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(inner->getOpacity(), 0x80);
    EXPECT_TRUE(inner->isItalics());
    // The wrapping width reaches a bitmap label as its maximum line width, where the TrueType
    // label above has it in its dimensions.
    EXPECT_EQ(inner->getMaxLineWidth(), 100);
    // Half-size glyphs: two advances of 10 and the extra kerning between them.
    EXPECT_FLOAT_EQ(inner->getContentSize().width, 22);
    EXPECT_FALSE(label->isRolling());
}

// Position 4 is the font path. A font that cannot be loaded must still give an element, so that a
// form keeps its layout; only the inner label is null.
TEST_F(Labels, AMissingFontLeavesAnElementWithoutLabel) {
    control("t", kx::UIControlType_LabelTTF, {10, 20, 100, 40}, {{4, Value::string("fonts/none.ttf")}});
    control("n", kx::UIControlType_LabelFNT, {10, 20, 100, 40}, {{4, Value::string("fonts/none.fnt")}});
    load();
    for (kx::UILabelBase* label : {static_cast<kx::UILabelBase*>(ttf("t")), static_cast<kx::UILabelBase*>(fnt("n"))}) {
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getBaseLabel(), nullptr);
        // These calls have to work without an inner label. The text is not remembered either:
        // getString stays empty, and the element's size stays that of the rectangle.
        label->setString("hello");
        label->setString(5);
        label->updateContent();
        label->updateContentSize();
        EXPECT_EQ(label->getString(), "");
        EXPECT_EQ(label->getInnerLabelContentSize(), Size::ZERO);
        EXPECT_EQ(label->getContentSize(), Size(100, 40));
    }
}

TEST_F(Labels, UnderlineWinsOverStrikethrough) {
    // Element "s" below sets 19 alone and gets strikethrough, so 20 is the underline that wins
    // when both are on.
    control("t", kx::UIControlType_LabelTTF, {0, 0, 10, 10}, {{19, Value::int32(1)}, {20, Value::int32(1)}});
    control("s", kx::UIControlType_LabelTTF, {0, 0, 10, 10}, {{19, Value::int32(1)}});
    // A bitmap label has the same pair of switches at positions 13 and 14.
    control("n", kx::UIControlType_LabelFNT, {0, 0, 10, 10}, {{13, Value::int32(1)}, {14, Value::int32(1)}});
    load();
    Label* both = ttf("t")->getBaseLabel();
    EXPECT_TRUE(both->isUnderline());
    EXPECT_FALSE(both->isStrikethrough());
    EXPECT_TRUE(ttf("s")->getBaseLabel()->isStrikethrough());
    Label* bitmap = fnt("n")->getBaseLabel();
    EXPECT_TRUE(bitmap->isUnderline());
    EXPECT_FALSE(bitmap->isStrikethrough());
}

TEST_F(Labels, TheAnchorTypePlacesElementAndLabel) {
    // Editor rectangles measure y downwards from the top, engine positions upwards from the
    // bottom. For (10, 20, 100, 40) the top edge is at 480 - 20 = 460, the bottom edge at 480 - 20
    // - 40 = 420 and the middle at 440; x is 10, 60 or 110. The types 0 and 12 lie outside 1 to 8
    // and give the centre.
    struct Case {
        int type;
        TextHAlignment h;
        TextVAlignment v;
        Vec2 anchor;
        Vec2 position;  // rectangle (10, 20, 100, 40), design height 480
    } cases[] = {
        {1, TextHAlignment::LEFT, TextVAlignment::TOP, {0, 1}, {10, 460}},
        {2, TextHAlignment::LEFT, TextVAlignment::BOTTOM, {0, 0}, {10, 420}},
        {3, TextHAlignment::RIGHT, TextVAlignment::TOP, {1, 1}, {110, 460}},
        {4, TextHAlignment::RIGHT, TextVAlignment::BOTTOM, {1, 0}, {110, 420}},
        {5, TextHAlignment::CENTER, TextVAlignment::TOP, {0.5f, 1}, {60, 460}},
        {6, TextHAlignment::CENTER, TextVAlignment::BOTTOM, {0.5f, 0}, {60, 420}},
        {7, TextHAlignment::LEFT, TextVAlignment::CENTER, {0, 0.5f}, {10, 440}},
        {8, TextHAlignment::RIGHT, TextVAlignment::CENTER, {1, 0.5f}, {110, 440}},
        {0, TextHAlignment::CENTER, TextVAlignment::CENTER, {0.5f, 0.5f}, {60, 440}},
        {12, TextHAlignment::CENTER, TextVAlignment::CENTER, {0.5f, 0.5f}, {60, 440}},
    };
    control("t", kx::UIControlType_LabelTTF, {10, 20, 100, 40});
    load();
    // A parent element at the centre of its own rectangle (0, 0, 200, 100).
    kx::UIBase* parent = kx::UIBase::create();
    parent->setEditorRect(Rect(0, 0, 200, 100));
    // The centre of the parent's rectangle in engine coordinates: x is 200 / 2 = 100 and y is 480
    // - 100 / 2 = 430.
    parent->setPosition(100, 430);
    show(parent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        kx::UILabelTTF* label = ttf("t");
        // The position is worked out anew from the rectangle for the given type; the label has no
        // parent yet, so the result is in design coordinates.
        label->setAnchorType(c.type);
        EXPECT_EQ(label->getAnchorType(), c.type);
        EXPECT_EQ(label->getPosition(), c.position);
        EXPECT_EQ(label->getBasePosition(), c.position);
        EXPECT_EQ(label->getContentSize(), Size(100, 40));
        Label* inner = label->getBaseLabel();
        EXPECT_EQ(inner->getHorizontalAlignment(), c.h);
        EXPECT_EQ(inner->getVerticalAlignment(), c.v);
        EXPECT_EQ(inner->getAnchorPoint(), c.anchor);
        // Under the parent the same point, in the parent's space.
        parent->addElement(label);
        // Set again because the local position depends on the parent. For type 1 the point (10,
        // 460) becomes (10 - 100, 460 - 430) = (-90, 30), while the world position stays (10,
        // 460).
        label->setAnchorType(c.type);
        EXPECT_EQ(label->getPosition(), c.position - Vec2(100, 430));
        EXPECT_EQ(label->getWorldPosition(), c.position);
        label->removeFromParent();
    }
}

TEST_F(Labels, TextsAndFontsFollowTheLanguage) {
    control("t", kx::UIControlType_LabelTTF, {0, 0, 100, 40}, {{3, Value::string("hello")}});
    control("n", kx::UIControlType_LabelFNT, {0, 0, 100, 40}, {{3, Value::string("7")}});
    load();
    kx::UILabelTTF* title = ttf("t");
    kx::UILabelFNT* score = fnt("n");
    // Both labels were built in English and are not expected to change at this point; the checks
    // come after the next setString, which picks up the text and the font of the new language.
    changeLanguage("fr");
    title->setString("hello");
    // "8" is no key of the language table, so the text stays as it is while the font is still
    // swapped.
    score->setString("8");
    EXPECT_EQ(title->getString(), "bonjour");
    EXPECT_EQ(title->getBaseLabel()->getTTFConfig().fontFilePath, "fonts/fr.ttf");
    // Swapping the font file must keep the size: 20 here and 32 for the bitmap font, both from the
    // defaults.
    EXPECT_EQ(title->getBaseLabel()->getTTFConfig().fontSize, 20);
    EXPECT_EQ(score->getString(), "8");
    EXPECT_EQ(score->getBaseLabel()->getBMFontFilePath(), "fonts/score_fr.fnt");
    EXPECT_EQ(score->getBaseLabel()->getBMFontSize(), 32);
    changeLanguage("en");
    // The overload for numbers has to swap the font as well, here back to the English one.
    title->setString(12);
    score->setString("9");
    EXPECT_EQ(title->getString(), "12");
    EXPECT_EQ(title->getBaseLabel()->getTTFConfig().fontFilePath, "fonts/a.ttf");
    EXPECT_EQ(score->getBaseLabel()->getBMFontFilePath(), "fonts/score.fnt");
}

TEST_F(Labels, SystemFontLabelsNeverSwapFonts) {
    // Position 24 switches a single label to the system font; globalUseSystemFont below does the
    // same for labels created while it is on.
    control("own", kx::UIControlType_LabelTTF, {0, 0, 100, 40}, {{24, Value::int32(1)}});
    control("plain", kx::UIControlType_LabelTTF, {0, 0, 100, 40}, {{5, Value::int32(18)}});
    load();
    kx::UILabelTTF* own = ttf("own");
    EXPECT_EQ(own->getBaseLabel()->getLabelType(), Label::LabelType::STRING_TEXTURE);
    // The switch is static and outlives the test; the fixture's destructor sets it back to false.
    kx::UILabelTTF::globalUseSystemFont = true;
    kx::UILabelTTF* global = ttf("plain");
    EXPECT_EQ(global->getBaseLabel()->getLabelType(), Label::LabelType::STRING_TEXTURE);
    EXPECT_EQ(global->getBaseLabel()->getSystemFontSize(), 18);
    changeLanguage("fr");
    // The text is still translated, but a label without a font file must not be turned into a
    // TrueType one by the language's font list.
    for (kx::UILabelTTF* label : {own, global}) {
        label->setString("hello");
        EXPECT_EQ(label->getString(), "bonjour");
        EXPECT_EQ(label->getBaseLabel()->getLabelType(), Label::LabelType::STRING_TEXTURE);
    }
    // Labels built before the switch keep their TrueType fonts.
    kx::UILabelTTF::globalUseSystemFont = false;
    // The language is still French, so a label created now starts with "fonts/fr.ttf" although its
    // parameter names "fonts/a.ttf".
    kx::UILabelTTF* later = ttf("plain");
    EXPECT_EQ(later->getBaseLabel()->getTTFConfig().fontFilePath, "fonts/fr.ttf");
}

TEST_F(Labels, ACaptionLabelOfControlData) {
    // Positions 21 and 25 are switched on although the caption is expected to ignore them: its
    // dimensions stay zero and its overflow stays NONE.
    control("cap", kx::UIControlType_LabelTTF, {0, 0, 100, 40},
            {{3, Value::string("hello")}, {7, Value::int32(1)}, {21, Value::int32(1)}, {25, Value::int32(1)}});
    load();
    changeLanguage("fr");
    // Gives a plain engine label with no UI element around it. Text and font are looked up during
    // creation, so the language has to be changed before this call.
    Label* caption = kx::UILabelTTF::CreateLabelTTFWithUISourceControlData(definition("cap"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "bonjour");
    EXPECT_EQ(caption->getTTFConfig().fontFilePath, "fonts/fr.ttf");
    EXPECT_TRUE(caption->isBold());
    EXPECT_EQ(caption->getDimensions(), Size::ZERO);  // no wrapping or shrinking
    EXPECT_EQ(caption->getOverflow(), Label::Overflow::NONE);
}

TEST_F(Labels, TheDefaultCreatorsBuildLabelsFromForms) {
    control("t", kx::UIControlType_LabelTTF, {10, 20, 100, 40}, {{3, Value::string("hello")}});
    // Position 18 is 0 in the bitmap label test above, which expects no rolling; here it is 5, so
    // the change of number is checked after time has passed.
    control("n", kx::UIControlType_LabelFNT, {10, 80, 100, 40}, {{3, Value::string("3")}, {18, Value::int32(5)}});
    load();
    // Without registered create functions the UI manager has no way to turn the control types of
    // the form into label objects.
    kx::registerUIDefaultCreater();
    kx::UIBase* form = ui->createFormByName("f", false);
    ASSERT_NE(form, nullptr);
    // A missing child or one of another class gives null from the cast, which the assertions below
    // catch before the pointers are used.
    auto* title = dynamic_cast<kx::UILabelTTF*>(form->findChildByName("f", "t"));
    auto* score = dynamic_cast<kx::UILabelFNT*>(form->findChildByName("f", "n"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(title->getString(), "hello");
    // The default anchor is the centre, so the position is (10 + 100 / 2, 480 - 20 - 40 / 2) =
    // (60, 440).
    EXPECT_EQ(title->getWorldPosition(), Vec2(60, 440));
    show(form);
    score->setString(8);
    // Lets the running scene advance before the text is read, so that a rolling number can arrive
    // at 8.
    harness.step(5);
    EXPECT_EQ(score->getString(), "8");
    // The UI manager is a singleton, so the functions registered above would remain for later
    // tests; null takes them out for each type number.
    for (int t = 0; t < kx::UIControlType_Count; ++t) ui->registerUIControlCreateFunc(t, nullptr);
}
