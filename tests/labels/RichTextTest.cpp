// The rich-text widget: markup to elements, the row layout and its split
// rules, the defaults, colours and links. System-font letters of size s are
// 0.6 s wide and 1.2 s high; at size 10 a letter is 6 x 12.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/io/Device.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "labels/LabelFixture.h"
#include "orvelCore/ui/richtext/ListenerComponent.h"
#include "orvelCore/ui/richtext/MyXMLVisitor.h"
#include "orvelCore/ui/richtext/RichElementCustomNode.h"
#include "orvelCore/ui/richtext/RichElementImage.h"
#include "orvelCore/ui/richtext/RichElementNewLine.h"
#include "orvelCore/ui/richtext/RichElementText.h"
#include "orvelCore/ui/richtext/RichText.h"
#include "support/InputInjector.h"
#include "support/PngWriter.h"

using namespace labels_test;
using ::testing::ElementsAre;
using engine::Color3B;
using engine::Label;
using engine::Node;
using engine::Size;
using engine::Vec2;
using kx::RichElement;
using kx::RichElementText;
using kx::RichText;

namespace {

// Tests either use widget() for a wrapped layout at size 10 or create a RichText themselves when
// they need other settings. rows() and textElement() read back the two stages: renderers after
// formatText(), elements after initWithXML().
class RichTextWidget : public LabelTest {
protected:
    // A wrapping widget of the size, letters 6 x 12, laid out.
    RichText* widget(const std::string& xml, float width, float height = 100,
                     RichText::WrapMode mode = RichText::WRAP_PER_WORD) {
        RichText* w = RichText::create();
        w->setContentSize(Size(width, height));
        w->ignoreContentAdaptWithSize(false);
        // Set before the markup is read, because the elements come out of initWithXML() already
        // carrying their font size.
        w->setFontSize(10);
        w->setWrapMode(mode);
        EXPECT_TRUE(w->initWithXML(xml));
        w->formatText();
        return w;
    }

    // The texts of the laid-out rows, top first (renderers of one row share
    // their row's middle line).
    static std::vector<std::string> rows(RichText* w) {
        // Sorted by falling y, so the top row comes first. The middle is the key because renderers
        // of different heights have different bottoms: in a row of 40, one at y 60 and one 20 high
        // at y 70 both have their middle at 80.
        std::map<float, std::string, std::greater<float>> byRow;
        for (Node* r : w->getProtectedChildren()) {
            const float middle = r->getPositionY() + r->getContentSize().height / 2;
            auto* label = dynamic_cast<Label*>(r);
            // The first renderer of a row creates an empty entry and later ones append to it, in
            // the order of the widget's children. A renderer that is not a label leaves a visible
            // mark instead of vanishing from the result.
            byRow[middle] += label ? label->getString() : "[node]";
        }
        std::vector<std::string> out;
        for (const auto& [y, text] : byRow) out.push_back(text);
        return out;
    }

    // Null both for an index past the end and for an element that is not a text, so a test can
    // check the pointer before it reads on.
    static const RichElementText* textElement(RichText* w, size_t i) {
        return i < w->getElements().size() ? dynamic_cast<const RichElementText*>(w->getElements()[i]) : nullptr;
    }

    // A node with nothing but a size, which lets layout tests work with plain numbers that do not
    // depend on a font.
    static Node* box(float width, float height) {
        Node* n = Node::create();
        n->setContentSize(Size(width, height));
        return n;
    }
};

}  // namespace

// Divide a width by 6 to get the letters that fit: 32 holds five, 20 and 18 hold three, 42 holds
// exactly the seven of "abc def". Per word, the cut moves back to a word's edge; per character, it
// stays where the room ends.
TEST_F(RichTextWidget, TextsSplitPerWordOrPerCharacter) {
    struct Case {
        const char* name;
        std::string xml;
        float width;
        RichText::WrapMode mode;
        std::vector<std::string> rows;
    } cases[] = {
        // "abc d" fits in 32: the first word, then the second (the space goes).
        {"two words", "abc def", 32, RichText::WRAP_PER_WORD, {"abc", "def"}},
        {"fits", "abc def", 42, RichText::WRAP_PER_WORD, {"abc def"}},
        {"three rows", "ab cd ef", 20, RichText::WRAP_PER_WORD, {"ab", "cd", "ef"}},
        // A word wider than the widget stays whole at the start of a row.
        {"wide word", "abcdefghij", 30, RichText::WRAP_PER_WORD, {"abcdefghij"}},
        {"wide word after one", "ab abcdefghij", 30, RichText::WRAP_PER_WORD, {"ab", "abcdefghij"}},
        // A rest that starts with a separator followed by a wide word.
        {"separator first", "a,bbbbbbbbbbbb", 30, RichText::WRAP_PER_WORD, {"a", ",bbbbbbbbbbbb"}},
        {"per character", "abcdefghij", 30, RichText::WRAP_PER_CHAR, {"abcde", "fghij"}},
        // The cut may keep a space at the row's end; one at the cut is dropped.
        {"per character, spaces", "abc defg", 24, RichText::WRAP_PER_CHAR, {"abc ", "defg"}},
        {"per character, space at the cut", "abc defg", 18, RichText::WRAP_PER_CHAR, {"abc", "def", "g"}},
        // Narrower than one letter: one letter per row.
        {"narrower than a letter", "abc", 3, RichText::WRAP_PER_CHAR, {"a", "b", "c"}},
        // Non-ASCII letters separate words; positions count code points.
        {"accents", "ab\xc3\xa9" "cd", 18, RichText::WRAP_PER_WORD, {"ab", "\xc3\xa9" "cd"}},
        {"accents per character", "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 12, RichText::WRAP_PER_CHAR,
         {"\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9"}},
    };
    for (const Case& c : cases) {
        // Names the case in failure messages, as all of them fail on the same line.
        SCOPED_TRACE(c.name);
        RichText* w = widget(c.xml, c.width, 100, c.mode);
        std::vector<std::string> shown = rows(w);
        // An over-wide rest leaves an empty renderer on the row after it.
        shown.erase(std::remove(shown.begin(), shown.end(), ""), shown.end());
        EXPECT_EQ(shown, c.rows);
    }
}

// Rows fill the widget from its top at 100. The tall box has its bottom at 100 - 40 = 60, and the
// small one sits half the difference higher, at 60 + (40 - 20) / 2 = 70.
TEST_F(RichTextWidget, RowsCentreTheirRenderersAndStackWithTheVerticalSpace) {
    RichText* w = RichText::create();
    w->setContentSize(Size(100, 100));
    w->ignoreContentAdaptWithSize(false);
    Node* small = box(10, 20);
    Node* tall = box(10, 40);
    w->pushBackElement(kx::RichElementCustomNode::create(0, Color3B::WHITE, 255, small));
    w->pushBackElement(kx::RichElementCustomNode::create(0, Color3B::WHITE, 255, tall));
    w->formatText();
    EXPECT_EQ(w->getRowCount(), 1);
    EXPECT_EQ(tall->getPosition(), Vec2(10, 60));
    EXPECT_EQ(small->getPosition(), Vec2(0, 70));  // 10 above the row's bottom line
    EXPECT_EQ(w->getRealSize(), Size(20, 40));

    RichText* spaced = RichText::create();
    spaced->setContentSize(Size(100, 100));
    spaced->ignoreContentAdaptWithSize(false);
    spaced->setVerticalSpace(5);
    Node* first = box(10, 20);
    Node* second = box(30, 20);
    spaced->pushBackElement(kx::RichElementCustomNode::create(0, Color3B::WHITE, 255, first));
    spaced->pushBackElement(kx::RichElementNewLine::create(0, Color3B::WHITE, 255));
    spaced->pushBackElement(kx::RichElementCustomNode::create(0, Color3B::WHITE, 255, second));
    spaced->formatText();
    EXPECT_EQ(spaced->getRowCount(), 2);
    // The vertical space is put above every row, the first one too: 100 - 5 - 20 = 75, then 75 - 5
    // - 20 = 50.
    EXPECT_EQ(first->getPositionY(), 75);
    EXPECT_EQ(second->getPositionY(), 50);
    // The real size takes the widest row, 30, and the row heights without the vertical spaces, 20
    // + 20. The content size stays as the test set it, since the widget does not adapt to its
    // text.
    EXPECT_EQ(spaced->getRealSize(), Size(30, 40));
    EXPECT_EQ(spaced->getContentSize(), Size(100, 100));
}

// Two boxes of 30 need 60 and the widget has 50. The second opens a row below the first, at 100 -
// 10 - 10 = 80, without any line break element.
TEST_F(RichTextWidget, ANodeThatDoesNotFitStartsARow) {
    RichText* w = RichText::create();
    w->setContentSize(Size(50, 100));
    w->ignoreContentAdaptWithSize(false);
    Node* a = box(30, 10);
    Node* b = box(30, 10);
    w->pushBackElement(kx::RichElementCustomNode::create(0, Color3B::WHITE, 255, a));
    w->pushBackElement(kx::RichElementCustomNode::create(0, Color3B::WHITE, 255, b));
    w->formatText();
    EXPECT_EQ(w->getRowCount(), 2);
    EXPECT_EQ(b->getPosition(), Vec2(0, 80));
}

TEST_F(RichTextWidget, WithoutWrappingOnlyLineBreaksMakeRows) {
    RichText* w = RichText::create();
    w->setFontSize(10);
    // With the content size ignored there is no width to wrap at. Positions then start at 0 and go
    // down, the second line at -12, and the content size takes over the real size.
    w->ignoreContentAdaptWithSize(true);
    ASSERT_TRUE(w->initWithXML("a very long line that no widget width would hold<br/>next"));
    w->formatText();
    EXPECT_EQ(w->getRowCount(), 1);
    ASSERT_EQ(w->getProtectedChildren().size(), 2u);
    Node* first = w->getProtectedChildren()[0];
    Node* second = w->getProtectedChildren()[1];
    EXPECT_EQ(first->getPosition(), Vec2(0, 0));
    EXPECT_EQ(second->getPosition(), Vec2(0, -12));
    // Width: every renderer's width summed; height: the rows' tallest.
    EXPECT_EQ(w->getRealSize(), Size(48 * 6 + 4 * 6, 24));
    EXPECT_EQ(w->getContentSize(), w->getRealSize());
}

// A three-digit text doubles each digit: a becomes aa, which is 170. In an eight-digit text the
// last two digits are dropped. Five digits, a missing #, an empty text and digits that are not
// hexadecimal all give white.
TEST_F(RichTextWidget, ColourTexts) {
    struct Case {
        const char* text;
        Color3B colour;
    } cases[] = {
        {"#abc", {170, 187, 204}}, {"#a0b1c2", {0xa0, 0xb1, 0xc2}}, {"#A0B1C2FF", {0xa0, 0xb1, 0xc2}},
        {"#12345", Color3B::WHITE}, {"abc", Color3B::WHITE},     {"", Color3B::WHITE},
        {"#xyz", Color3B::WHITE},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::color3BWithString(c.text), c.colour) << c.text;
    // Each channel is written with two digits, so 1 becomes 01; the second form adds the alpha, 16
    // as 10.
    EXPECT_EQ(RichText::stringWithColor3B(Color3B(1, 171, 255)), "#01abff");
    EXPECT_EQ(RichText::stringWithColor4B(engine::Color4B(1, 171, 255, 16)), "#01abff10");
}

// The elements come in the order of the markup, one for each text, so the indexes 0 to 10 below
// count the texts from "s" to "kept".
TEST_F(RichTextWidget, TagsStyleTheirTexts) {
    RichText* w = RichText::create();
    w->setFontFace("fonts/a.ttf");
    ASSERT_TRUE(w->initWithXML(
        "<font size='20' color='#ff0000'><small>s</small><big>g</big></font>"
        "<b><i>bi</i></b><u>u</u><del>d</del>"
        "<outline color='#00ff00' size='3'>o</outline><outline>o2</outline>"
        "<shadow color='#0000ff' offsetWidth='4' offsetHeight='-5' blurRadius='2'>s</shadow><shadow>s2</shadow>"
        "<glow color='#123456'>g</glow><unknown>kept</unknown>"));
    const auto* small = textElement(w, 0);
    ASSERT_NE(small, nullptr);
    // The small tag multiplies the size around it by 0.8 and the big tag by 1.25: 20 becomes 16
    // and 25.
    EXPECT_FLOAT_EQ(small->getFontSize(), 16);
    EXPECT_EQ(small->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(small->getFontName(), "fonts/a.ttf");
    EXPECT_FLOAT_EQ(textElement(w, 1)->getFontSize(), 25);
    EXPECT_EQ(textElement(w, 2)->getFlags(), RichElementText::BOLD_FLAG | RichElementText::ITALICS_FLAG);
    EXPECT_FLOAT_EQ(textElement(w, 2)->getFontSize(), 12);  // the widget's size outside the font tag
    EXPECT_EQ(textElement(w, 3)->getFlags(), RichElementText::UNDERLINE_FLAG);
    EXPECT_EQ(textElement(w, 4)->getFlags(), RichElementText::STRIKETHROUGH_FLAG);
    const auto* outline = textElement(w, 5);
    EXPECT_EQ(outline->getFlags(), RichElementText::OUTLINE_FLAG);
    EXPECT_EQ(outline->getOutlineColor(), Color3B(0, 255, 0));
    EXPECT_EQ(outline->getOutlineSize(), 3);
    // An outline tag without attributes still turns the outline on, with size -1 and black. In the
    // same way a bare shadow tag has offset and blur 0.
    EXPECT_EQ(textElement(w, 6)->getOutlineSize(), -1);
    EXPECT_EQ(textElement(w, 6)->getOutlineColor(), Color3B::BLACK);
    const auto* shadow = textElement(w, 7);
    EXPECT_EQ(shadow->getFlags(), RichElementText::SHADOW_FLAG);
    EXPECT_EQ(shadow->getShadowColor(), Color3B(0, 0, 255));
    EXPECT_EQ(shadow->getShadowOffset(), Size(4, -5));
    EXPECT_EQ(shadow->getShadowBlurRadius(), 2);
    EXPECT_EQ(textElement(w, 8)->getShadowOffset(), Size(0, 0));
    EXPECT_EQ(textElement(w, 8)->getShadowBlurRadius(), 0);
    EXPECT_EQ(textElement(w, 9)->getFlags(), RichElementText::GLOW_FLAG);
    EXPECT_EQ(textElement(w, 9)->getGlowColor(), Color3B(0x12, 0x34, 0x56));
    // An unknown tag is passed over but the text inside it is kept, without any style.
    EXPECT_EQ(textElement(w, 10)->getText(), "kept");
    EXPECT_EQ(textElement(w, 10)->getFlags(), 0u);

    // The renderers carry the styles.
    w->ignoreContentAdaptWithSize(true);
    w->formatText();
    auto* bi = dynamic_cast<Label*>(w->getProtectedChildren()[2]);
    ASSERT_NE(bi, nullptr);
    EXPECT_EQ(bi->getLabelType(), Label::LabelType::TTF);  // the face is a font file
    EXPECT_TRUE(bi->isBold() && bi->isItalics());
    auto* shadowed = dynamic_cast<Label*>(w->getProtectedChildren()[7]);
    EXPECT_TRUE(shadowed->isShadowEnabled());
    EXPECT_EQ(shadowed->getShadowColor(), engine::Color4B(0, 0, 255, 255));
}

// The a tag here has no href, so its text "d" keeps the green around it instead of taking the link
// colour.
TEST_F(RichTextWidget, AFontTagWithoutAttributesKeepsTheStyleAroundIt) {
    RichText* w = RichText::create();
    w->setFontSize(20);
    w->setFontColor("#00ff00");
    ASSERT_TRUE(w->initWithXML("<font>a</font><b>b</b>c<a>d</a>e"));
    ASSERT_EQ(w->getElements().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(textElement(w, i)->getFontSize(), 20);
        EXPECT_EQ(textElement(w, i)->getColor(), Color3B(0, 255, 0));
    }
}

// Four tags give three elements: the image with an empty src adds none. The missing file still
// gets its element and drops out later, when the layout makes no renderer for it.
TEST_F(RichTextWidget, ImagesAndLineBreaksTakeTheCurrentColourAndLink) {
    const auto png = testsupport::encodePng(testsupport::solidPixels(8, 4, {255, 0, 0, 255}), 8, 4);
    assets.add("img/dot.png", std::string(png.begin(), png.end()));
    RichText* w = RichText::create();
    w->setContentSize(Size(200, 100));
    w->ignoreContentAdaptWithSize(false);
    ASSERT_TRUE(w->initWithXML("<a href='http://x/'><font color='#ff0000'><img src='img/dot.png' width='16'/><br/>"
                               "</font></a><img src=''/><img src='img/none.png'/>"));
    ASSERT_EQ(w->getElements().size(), 3u);
    auto* image = dynamic_cast<kx::RichElementImage*>(w->getElements()[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getUrl(), "http://x/");
    EXPECT_EQ(image->getWidth(), 16);
    // -1 stands for a height that was not given. The picture then keeps its own height of 4, while
    // the width of 16 stretches its 8 pixels by 2.
    EXPECT_EQ(image->getHeight(), -1);
    EXPECT_EQ(image->getColor(), Color3B(255, 0, 0));
    EXPECT_TRUE(w->getElements()[1]->equalType(RichElement::Type::NEWLINE));
    EXPECT_EQ(w->getElements()[1]->getColor(), Color3B(255, 0, 0));
    w->formatText();
    // The missing picture gives no renderer.
    ASSERT_EQ(w->getProtectedChildren().size(), 1u);
    auto* sprite = dynamic_cast<engine::Sprite*>(w->getProtectedChildren()[0]);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 4));
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 2);
    // The image stands inside a link, so its renderer carries the component that listens for taps.
    EXPECT_NE(sprite->getComponent(kx::ListenerComponent::COMPONENT_NAME), nullptr);
}

// initWithXML() returns false at the mismatched end tag but leaves the elements read so far in the
// widget. createWithXML() is stricter and gives null for any markup that does not parse, a bare &
// included.
TEST_F(RichTextWidget, MalformedMarkupKeepsWhatCameBeforeTheFault) {
    RichText* w = RichText::create();
    EXPECT_FALSE(w->initWithXML("first<b>second</i>"));
    ASSERT_GE(w->getElements().size(), 2u);
    EXPECT_EQ(textElement(w, 0)->getText(), "first");
    EXPECT_EQ(RichText::createWithXML("<b>"), nullptr);
    EXPECT_EQ(RichText::createWithXML("a & b"), nullptr);
    RichText* escaped = RichText::createWithXML("a &amp; b &lt;c&gt;");
    ASSERT_NE(escaped, nullptr);
    std::string all;
    // The texts are joined before the comparison, so it does not matter into how many elements the
    // escaped characters split the string. The cast relies on this markup holding nothing but
    // text.
    for (RichElement* e : escaped->getElements()) all += static_cast<RichElementText*>(e)->getText();
    EXPECT_EQ(all, "a & b <c>");
    // A face with markup in it is only a face.
    RichText* odd = RichText::create();
    odd->setFontFace("a\"b<c>&");
    // The face is set on the widget, not in the markup, so its quote, angle bracket and ampersand
    // must neither break the parsing nor change on the way to the element.
    ASSERT_TRUE(odd->initWithXML("x"));
    EXPECT_EQ(textElement(odd, 0)->getFontName(), "a\"b<c>&");
}

TEST_F(RichTextWidget, ASecondTextKeepsTheWidgetsState) {
    RichText* w = RichText::create();
    w->setContentSize(Size(40, 100));
    w->ignoreContentAdaptWithSize(false);
    // An anchor other than the usual centre, so that a reset by the second initWithXML() would
    // show.
    w->setAnchorPoint(Vec2(0, 1));
    ASSERT_TRUE(w->initWithXML("one"));
    w->removeAllElements();
    ASSERT_TRUE(w->initWithXML("two"));
    EXPECT_FALSE(w->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(w->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(w->getElements().size(), 1u);
}

// A fresh widget is checked first, so these values are what every text gets when nothing is set.
// The later parts change the same widget step by step and depend on their order.
TEST_F(RichTextWidget, DefaultsAndLinkStyle) {
    RichText* w = RichText::create();
    EXPECT_EQ(w->getFontFace(), "Verdana");
    EXPECT_FLOAT_EQ(w->getFontSize(), 12);
    EXPECT_EQ(w->getFontColor(), "#ffffff");
    EXPECT_EQ(w->getAnchorFontColor3B(), Color3B(0, 0, 255));
    EXPECT_EQ(w->getWrapMode(), RichText::WRAP_PER_WORD);
    EXPECT_EQ(w->getAnchorTextOutlineColor3B(), Color3B::BLACK);
    EXPECT_EQ(w->getAnchorTextOutlineSize(), -1);
    EXPECT_EQ(w->getAnchorTextShadowOffset(), Size(2, -2));
    EXPECT_EQ(w->getAnchorTextShadowBlurRadius(), 0);
    EXPECT_EQ(w->getAnchorTextGlowColor3B(), Color3B::BLACK);

    engine::ValueMap defaults;
    defaults[RichText::KEY_FONT_SIZE] = engine::Value(30.0f);
    defaults[RichText::KEY_WRAP_MODE] = engine::Value(1);
    defaults["KEY_SOMETHING_ELSE"] = engine::Value(1);
    // Keys that the widget knows are taken over; the unknown one is left out and does not appear
    // in getDefaults().
    w->setDefaults(defaults);
    EXPECT_FLOAT_EQ(w->getFontSize(), 30);
    EXPECT_EQ(w->getWrapMode(), RichText::WRAP_PER_CHAR);
    EXPECT_EQ(w->getDefaults().count("KEY_SOMETHING_ELSE"), 0u);

    // Turning one line or style off leaves another one alone.
    w->setAnchorTextUnderline(true);
    // Underline and strike-through share one default, KEY_ANCHOR_TEXT_LINE, so turning off the
    // line that is not set must leave the other in place. Turning off the one that is set stores
    // the value for no line.
    w->setAnchorTextDel(false);
    EXPECT_TRUE(w->isAnchorTextUnderlineEnabled());
    w->setAnchorTextUnderline(false);
    EXPECT_EQ(w->getDefaults()[RichText::KEY_ANCHOR_TEXT_LINE].asString(), RichText::VALUE_TEXT_LINE_NONE);
    w->setAnchorTextGlow(true, Color3B(1, 2, 3));
    w->setAnchorTextShadow(false);
    EXPECT_TRUE(w->isAnchorTextGlowEnabled());
    // Glow and shadow exclude each other in the same way: turning the shadow on ends the glow,
    // whereas turning it off above did not.
    w->setAnchorTextShadow(true, Color3B(4, 5, 6), Size(3, -3), 1);
    EXPECT_FALSE(w->isAnchorTextGlowEnabled());

    w->setAnchorFontColor("#ff0000");
    w->setAnchorTextBold(true);
    ASSERT_TRUE(w->initWithXML("<a href='u'>link</a>"));
    const auto* link = textElement(w, 0);
    EXPECT_EQ(link->getUrl(), "u");
    EXPECT_EQ(link->getColor(), Color3B(255, 0, 0));
    // The link gathers what the calls above left on: bold and the shadow, plus the flag for having
    // a URL. The underline was turned off again, so its flag is missing.
    EXPECT_EQ(link->getFlags(),
              RichElementText::BOLD_FLAG | RichElementText::URL_FLAG | RichElementText::SHADOW_FLAG);
    EXPECT_EQ(link->getShadowColor(), Color3B(4, 5, 6));
    EXPECT_EQ(link->getShadowOffset(), Size(3, -3));
}

TEST_F(RichTextWidget, TagsAreSharedAndEditable) {
    // Tag descriptions are shared by all widgets, so this one works in a widget created later. The
    // function gets the tag's attributes and returns a pair, here an empty map of attributes and
    // the new element. Without w the node is 1 wide.
    RichText::setTagDescription("star", false, [](const engine::ValueMap& attrs) {
        Node* n = Node::create();
        n->setContentSize(Size(static_cast<float>(attrs.count("w") ? std::stoi(attrs.at("w").asString()) : 1), 5));
        return std::make_pair(engine::ValueMap(), static_cast<RichElement*>(
                                                      kx::RichElementCustomNode::create(0, Color3B::WHITE, 255, n)));
    });
    RichText* w = RichText::create();
    ASSERT_TRUE(w->initWithXML("a<star w='7'/>b"));
    ASSERT_EQ(w->getElements().size(), 3u);
    EXPECT_EQ(static_cast<kx::RichElementCustomNode*>(w->getElements()[1])->getCustomNode()->getContentSize().width, 7);
    // Needed because the description would otherwise stay registered after this test. Once it is
    // gone the empty star tag adds nothing, and just "a" and "b" remain.
    RichText::removeTagDescription("star");
    RichText* after = RichText::create();
    ASSERT_TRUE(after->initWithXML("a<star w='7'/>b"));
    EXPECT_EQ(after->getElements().size(), 2u);
}

TEST_F(RichTextWidget, ElementListOperations) {
    RichText* w = RichText::create();
    auto* a = kx::RichElementNewLine::create(1, Color3B::WHITE, 255);
    auto* b = kx::RichElementNewLine::create(2, Color3B::WHITE, 255);
    auto* c = kx::RichElementNewLine::create(3, Color3B::WHITE, 255);
    w->pushBackElement(a);
    w->pushBackElement(b);
    w->formatText();
    EXPECT_FALSE(w->isFormatTextDirty());
    // Inserts before the element at that index, so 1, 2 becomes 1, 3, 2. Any change to the list
    // marks the layout as outdated until formatText() runs again.
    w->insertElement(c, 1);
    EXPECT_TRUE(w->isFormatTextDirty());
    auto tags = [&] {
        std::vector<int> out;
        for (RichElement* e : w->getElements()) out.push_back(e->getTag());
        return out;
    };
    EXPECT_THAT(tags(), ElementsAre(1, 3, 2));
    w->removeElement(0);
    w->removeElement(b);
    // The list has one element left here, so index 7 is past its end and the call must change
    // nothing.
    w->removeElement(7);
    EXPECT_THAT(tags(), ElementsAre(3));
    w->setWrapMode(RichText::WRAP_PER_CHAR);
    w->formatText();
    // Setting the mode that is already in use must not mark the layout as outdated, which would
    // cost a needless new layout.
    w->setWrapMode(RichText::WRAP_PER_CHAR);
    EXPECT_FALSE(w->isFormatTextDirty());
}

// The letters are collected across all texts of the layout: a and b from the first, c and d from
// the bold one. After the elements are removed it takes a new formatText() for the list to be
// empty.
TEST_F(RichTextWidget, LettersOfTheLastLayout) {
    RichText* w = widget("ab <b>c d</b>", 200);
    std::vector<engine::Sprite*> letters = w->getAllLetters();
    EXPECT_EQ(letters.size(), 4u);  // spaces have no letter
    for (engine::Sprite* letter : letters) EXPECT_NE(letter->getParent(), nullptr);
    w->removeAllElements();
    w->formatText();
    EXPECT_TRUE(w->getAllLetters().empty());
}

TEST_F(RichTextWidget, LinksOpenOnATapInsideThem) {
    RichText* w = widget("<a href='https://example.org/a'>link</a> plain", 200);
    // With the anchor at the bottom left, the widget of 200 x 100 covers (100, 100) to (300, 200),
    // which makes the touch points below easy to work out.
    w->setAnchorPoint(Vec2::ZERO);
    w->setPosition(100, 100);
    show(w);
    // Clears the record of opened URLs, so the counts below start from none.
    engine::Device::reset();
    // "link" is 24 x 12 at the widget's top left: (100, 188) to (124, 200).
    testsupport::InputInjector::tap(Vec2(124, 190));
    EXPECT_THAT(engine::Device::getOpenedURLs(), ElementsAre("https://example.org/a"));
    testsupport::InputInjector::tap(Vec2(130, 190));  // on " plain"
    testsupport::InputInjector::tap(Vec2(110, 180));  // below
    EXPECT_EQ(engine::Device::getOpenedURLs().size(), 1u);
    // A touch that began on the link but ends outside it opens nothing.
    testsupport::InputInjector::touchDown(Vec2(110, 195));
    testsupport::InputInjector::touchUp(Vec2(150, 150));
    EXPECT_EQ(engine::Device::getOpenedURLs().size(), 1u);

    std::vector<std::string> handled;
    // A handler takes the place of opening the URL on the device: the tap lands in handled, and
    // the device's count stays at 1.
    w->setOpenUrlHandler([&](const std::string& url) { handled.push_back(url); });
    testsupport::InputInjector::tap(Vec2(100, 200));  // the corner counts
    EXPECT_THAT(handled, ElementsAre("https://example.org/a"));
    EXPECT_EQ(engine::Device::getOpenedURLs().size(), 1u);

    // A text that left the scene takes no taps.
    w->removeFromParent();
    // The same point lay on the link while the widget was in the scene, so just its removal
    // explains why the count stays.
    testsupport::InputInjector::tap(Vec2(110, 195));
    EXPECT_EQ(handled.size(), 1u);
}
