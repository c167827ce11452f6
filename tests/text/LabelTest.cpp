#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/Label.h"
#include "support/DirectorHarness.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"

using namespace engine;

namespace {

class LabelTest : public ::testing::Test {
protected:
    // The TTF entry just has to exist, since its bytes are not parsed. The bitmap font gives "1"
    // an advance of 14 and "0" one of 22, with -3 between them in that order.
    void SetUp() override {
        assets.add("fonts/round.ttf", "not parsed: any file will do");
        const auto png = testsupport::encodePng(testsupport::solidPixels(64, 32, {255, 255, 255, 255}), 64, 32);
        assets.add("fonts/score.png", std::string(png.begin(), png.end()));
        assets.add("fonts/score.fnt",
                   "info face=\"Score\" size=32\n"
                   "common lineHeight=36 base=28 scaleW=64 scaleH=32 pages=1\n"
                   "page id=0 file=\"score.png\"\n"
                   "char id=48 x=0 y=0 width=20 height=30 xoffset=1 yoffset=2 xadvance=22 page=0\n"
                   "char id=49 x=20 y=0 width=12 height=30 xoffset=0 yoffset=2 xadvance=14 page=0\n"
                   "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\n"
                   "kerning first=49 second=48 amount=-3\n");
    }
    // The font cache outlives the test's assets, so a font left in it could answer for the same
    // path in the next test.
    void TearDown() override { BMFontConfiguration::purgeCachedData(); }

    testsupport::DirectorHarness harness;
    testsupport::MemoryAssets assets;
};

Label* ttf(const std::string& text, float size) { return Label::createWithTTF(text, "fonts/round.ttf", size); }

}  // namespace

TEST_F(LabelTest, ContentSizesFollowTheFixedMetric) {
    struct Case {
        const char* name;
        std::function<Label*()> make;
        Size expected;
        int lines;
    };
    // At size 20 a letter is 12 x 24, so "Hello" is 60 x 24; at size 10 it is 6 x 12. The
    // functions delay creating a label until its case runs, inside the trace that names it.
    const std::vector<Case> cases = {
        {"one line", [] { return ttf("Hello", 20); }, Size(60, 24), 1},
        {"system font, two lines", [] { return Label::createWithSystemFont("ab\ncd", "Arial", 10); }, Size(12, 24), 2},
        {"wrapped at the width", [] {
             // The text needs 11 * 12 = 132, more than 100, so it breaks into two lines of 24. The
             // width stays at the 100 that was set.
             auto* l = ttf("Hello World", 20);
             l->setDimensions(100, 0);
             return l;
         }, Size(100, 48), 2},
        {"line spacing between lines", [] {
             // Spacing is added between lines and not after the last: 24 + 5 + 24 = 53.
             auto* l = ttf("a\nb", 20);
             l->setLineSpacing(5);
             return l;
         }, Size(12, 53), 2},
        {"additional kerning between letters", [] {
             // Three letters have two gaps: 3 * 6 + 2 * 2 = 22.
             auto* l = ttf("abc", 10);
             l->setAdditionalKerning(2);
             return l;
         }, Size(22, 12), 1},
        {"line height replaced", [] {
             // Replaces the 12 that size 10 would give, so two lines take 60.
             auto* l = ttf("a\nb", 10);
             l->setLineHeight(30);
             return l;
         }, Size(6, 60), 2},
        {"resize height", [] {
             // The width of 60 is kept and the height of 10 gives way to the two lines, 2 * 24 =
             // 48.
             auto* l = ttf("Hello World", 20);
             l->setOverflow(Label::Overflow::RESIZE_HEIGHT);
             l->setDimensions(60, 10);
             return l;
         }, Size(60, 48), 2},
        {"clamp keeps the dimensions", [] {
             // Both lines are counted although just the first fits in the height of 24.
             auto* l = ttf("Hello World", 20);
             l->setOverflow(Label::Overflow::CLAMP);
             l->setDimensions(60, 24);
             return l;
         }, Size(60, 24), 2},
        {"empty text", [] { return ttf("", 20); }, Size(0, 0), 0},
        {"trailing line feed", [] { return ttf("ab\n", 10); }, Size(12, 24), 2},
        {"invalid UTF-8 shows replacement characters", [] { return ttf("a\xFF" "b\xE2\x82", 10); }, Size(24, 12), 1},
        {"bitmap font with kerning", [] { return Label::createWithBMFont("fonts/score.fnt", "10"); }, Size(33, 36), 1},
        {"bitmap font scaled", [] {
             // Half of the font's 32 halves everything, kerning included: (14 + 22 - 3) / 2 = 16.5
             // and 36 / 2 = 18.
             auto* l = Label::createWithBMFont("fonts/score.fnt", "10");
             l->setBMFontSize(16);
             return l;
         }, Size(16.5f, 18), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Label* l = c.make();
        ASSERT_NE(l, nullptr);
        EXPECT_FLOAT_EQ(l->getContentSize().width, c.expected.width);
        EXPECT_FLOAT_EQ(l->getContentSize().height, c.expected.height);
        EXPECT_EQ(l->getStringNumLines(), c.lines);
    }
}

TEST_F(LabelTest, WrapsAtSpacesOrAnywhere) {
    Label* words = ttf("Hello World", 10);
    words->setMaxLineWidth(40);
    // Letters are 6 wide, so a line of 40 holds six. "Hello" takes 30 and "World" does not fit
    // after it.
    EXPECT_EQ(words->getLinesWidth(), (std::vector<float>{30, 30}));  // the space is dropped
    Label* anywhere = ttf("Hello World", 10);
    anywhere->setMaxLineWidth(40);
    anywhere->setLineBreakWithoutSpace(true);
    // Without regard to words, the first line takes six characters, the space among them: 36, then
    // 30 for "World".
    EXPECT_EQ(anywhere->getLinesWidth(), (std::vector<float>{36, 30}));
    Label* longWord = ttf("Helloooooo", 10);  // 60 wide in a 40 wide line: cut
    longWord->setMaxLineWidth(40);
    // Ten letters split into 6 and 4, giving 36 and 24.
    EXPECT_EQ(longWord->getLinesWidth(), (std::vector<float>{36, 24}));
    Label* noWrap = ttf("Hello World", 10);
    noWrap->setDimensions(40, 0);
    noWrap->enableWrap(false);
    // The text is 66 wide, past the 40 that was set, and still stays on one line.
    EXPECT_EQ(noWrap->getStringNumLines(), 1);
}

TEST_F(LabelTest, ShrinkFindsTheLargestFittingSize) {
    Label* l = ttf("HelloHello", 20);
    l->setOverflow(Label::Overflow::SHRINK);
    l->setDimensions(60, 24);
    // At size 20 the word is 120 wide, and cut into two lines it would be 48 high. At size 10 its
    // ten letters of 6 fill the width of 60 exactly, on one line.
    EXPECT_FLOAT_EQ(l->getRenderingFontSize(), 10);
    EXPECT_EQ(l->getContentSize(), Size(60, 24));
    EXPECT_EQ(l->getStringNumLines(), 1);
    // The shrunk size must not stick: "Hi" is 24 x 24 at size 20, so the search has to start from
    // the set size again.
    l->setString("Hi");  // fits at the set size again
    EXPECT_FLOAT_EQ(l->getRenderingFontSize(), 20);
}

TEST_F(LabelTest, AlignmentPlacesTheLetters) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        Vec2 firstLetterOrigin;
    };
    // The text is 12 x 12 in a box of 100 x 50 with y pointing up. Top is 50 - 12 = 38, the centre
    // is (88 / 2, 38 / 2), and right is 100 - 12 = 88.
    for (const Case& c : {Case{TextHAlignment::LEFT, TextVAlignment::TOP, Vec2(0, 38)},
                          Case{TextHAlignment::CENTER, TextVAlignment::CENTER, Vec2(44, 19)},
                          Case{TextHAlignment::RIGHT, TextVAlignment::BOTTOM, Vec2(88, 0)}}) {
        Label* l = ttf("ab", 10);
        l->setDimensions(100, 50);
        l->setAlignment(c.h, c.v);
        EXPECT_EQ(l->getLettersInfo()[0].box.origin, c.firstLetterOrigin);
    }
    Label* clamped = ttf("Hello World", 20);
    clamped->setOverflow(Label::Overflow::CLAMP);
    clamped->setDimensions(60, 24);
    EXPECT_TRUE(clamped->getLettersInfo()[0].visible);
    EXPECT_FALSE(clamped->getLettersInfo()[6].visible);  // "W" on the second line
}

TEST_F(LabelTest, LetterSpritesOfABitmapFont) {
    Label* l = Label::createWithBMFont("fonts/score.fnt", "1 0");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getStringLength(), 3);
    Sprite* one = l->getLetter(0);
    ASSERT_NE(one, nullptr);
    // The sprite is made once for an index and then handed out again, so callers may keep changing
    // the same one.
    EXPECT_EQ(l->getLetter(0), one);
    EXPECT_EQ(one->getParent(), l);
    EXPECT_EQ(one->getTextureRect(), Rect(20, 0, 12, 30));
    EXPECT_EQ(one->getTexture()->getPixelsWide(), 64);
    // The 32 is the y offset 2 plus the height 30, measured down from the line top at 36. That
    // puts the box at y 4, and its centre at 4 + 15 = 19.
    EXPECT_EQ(one->getPosition(), Vec2(6, 19));  // box (0, 36 - 32, 12, 30)
    EXPECT_EQ(l->getLetter(1), nullptr);          // the space
    EXPECT_EQ(l->getLetter(3), nullptr);
    EXPECT_EQ(l->getLetter(-1), nullptr);
    Sprite* zero = l->getLetter(2);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->getPosition().x, 14 + 10 + 1 + 10);  // advances 14 and 10, x offset 1, half width
    // The new text is shorter, so the sprite at index 2 is taken away, while the one at index 0
    // stays and shows "0" instead of "1".
    l->setString("0");
    EXPECT_EQ(l->getLetter(2), nullptr);
    EXPECT_EQ(l->getChildrenCount(), 1u);  // the sprite of the first letter follows it
    EXPECT_EQ(l->getLetter(0), one);
    EXPECT_EQ(one->getTextureRect(), Rect(0, 0, 20, 30));
    EXPECT_EQ(Label::createWithBMFont("fonts/missing.fnt", "1"), nullptr);
    EXPECT_EQ(Label::createWithTTF("x", "fonts/missing.ttf", 10), nullptr);
}

TEST_F(LabelTest, DrawsItsLettersWithTheTextColourAndOpacity) {
    // The label must be in a running scene for the step below to draw it.
    Scene* scene = harness.runScene();
    Label* l = ttf("a b", 10);
    l->setTextColor(Color4B(255, 0, 0, 255));
    l->setOpacity(128);
    l->enableShadow();
    l->enableUnderline();
    scene->addChild(l);
    harness.step();
    auto draws = Director::getInstance()->getRenderer()->getDraws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].owner, l);  // shadow first
    EXPECT_EQ(draws[0].color.r, 0);
    EXPECT_EQ(draws[1].quadCount, 2);  // the two letters, not the space
    EXPECT_EQ(draws[1].opacity, 128);
    // Red 255 is scaled by the opacity: 255 * 128 / 255 = 128.
    EXPECT_EQ(draws[1].color.r, 128);  // premultiplied
    EXPECT_EQ(draws[1].texturePath, Director::getInstance()->getTextureCache()->getWhiteTexture()->getPath());
    EXPECT_EQ(draws[2].quadCount, 1);  // the underline
}

// A bitmap font whose "0" lies on the page "fonts/two_a.png" and whose "1" on "fonts/two_b.png".
static void addTwoPageFont(testsupport::MemoryAssets& assets) {
    for (const char* page : {"fonts/two_a.png", "fonts/two_b.png"}) {
        const auto png = testsupport::encodePng(testsupport::solidPixels(32, 32, {255, 255, 255, 255}), 32, 32);
        assets.add(page, std::string(png.begin(), png.end()));
    }
    // The glyphs differ in both page and x, so a letter drawn from the wrong page shows in the
    // texture and in the rectangle. Page names are relative to the font's folder.
    assets.add("fonts/two.fnt",
               "info face=\"Two\" size=32\n"
               "common lineHeight=32 base=28 scaleW=32 scaleH=32 pages=2\n"
               "page id=0 file=\"two_a.png\"\n"
               "page id=1 file=\"two_b.png\"\n"
               "char id=48 x=0 y=0 width=16 height=30 xoffset=0 yoffset=0 xadvance=16 page=0\n"
               "char id=49 x=16 y=0 width=16 height=30 xoffset=0 yoffset=0 xadvance=16 page=1\n");
}

TEST_F(LabelTest, ShadowsOfABitmapFontOfTwoPagesUseEachLettersPage) {
    addTwoPageFont(assets);
    Scene* scene = harness.runScene();
    Label* l = Label::createWithBMFont("fonts/two.fnt", "01");
    ASSERT_NE(l, nullptr);
    l->enableShadow();
    scene->addChild(l);
    harness.step();
    const auto draws = Director::getInstance()->getRenderer()->getDraws();
    // A draw uses one texture, so the two letters cannot share one, neither as shadows nor as
    // text: 2 * 2 draws.
    ASSERT_EQ(draws.size(), 4u);  // two shadows, then the two pages' letters
    const std::string pages[2] = {Director::getInstance()->getTextureCache()->getTextureForKey("fonts/two_a.png")->getPath(),
                                  Director::getInstance()->getTextureCache()->getTextureForKey("fonts/two_b.png")->getPath()};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].quadCount, 1);
        // Both halves go through the pages in the same order, so draws 0 and 2 use the first page
        // and 1 and 3 the second.
        EXPECT_EQ(draws[i].texturePath, pages[i % 2]);
    }
    EXPECT_EQ(draws[0].color.r, 0);  // black shadow
    EXPECT_EQ(draws[2].color.r, 255);
}

TEST_F(LabelTest, ALetterSpriteTakesThePageOfTheLetterNowAtItsIndex) {
    addTwoPageFont(assets);
    Label* l = Label::createWithBMFont("fonts/two.fnt", "01");
    ASSERT_NE(l, nullptr);
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Sprite* first = l->getLetter(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getTexture(), cache->getTextureForKey("fonts/two_a.png"));
    // Swapping the digits keeps the length, so the sprite at index 0 survives but now stands for
    // "1". It has to change its texture as well as its rectangle; with the old page it would show
    // the wrong picture.
    l->setString("10");
    EXPECT_EQ(l->getLetter(0), first);
    EXPECT_EQ(first->getTexture(), cache->getTextureForKey("fonts/two_b.png"));
    EXPECT_EQ(first->getTextureRect(), Rect(16, 0, 16, 30));
}

TEST_F(LabelTest, CharMapItemsComeFromTheirGrid) {
    // A picture of 40 x 20 with items of 10 x 10 has 4 columns and 2 rows, so items 0 to 7 exist.
    const auto png = testsupport::encodePng(testsupport::solidPixels(40, 20, {255, 255, 255, 255}), 40, 20);
    assets.add("fonts/digits.png", std::string(png.begin(), png.end()));
    assets.add("fonts/digits.plist",
               "<plist><dict><key>textureFilename</key><string>digits.png</string>"
               "<key>itemWidth</key><integer>10</integer><key>itemHeight</key><integer>10</integer>"
               "<key>firstChar</key><integer>48</integer></dict></plist>");
    Label* l = Label::createWithCharMap("fonts/digits.plist");
    ASSERT_NE(l, nullptr);
    l->setString("05:");  // ':' is item 10, beyond the 8 of the picture
    // The character without a picture still takes its width of 10, so the letters after it would
    // keep their places.
    EXPECT_EQ(l->getContentSize(), Size(30, 10));
    const auto& letters = l->getLettersInfo();
    // The item number is the character minus the first one, 53 - 48 = 5, which is row 1 and column
    // 1 counted from 0.
    EXPECT_EQ(letters[1].texRect, Rect(10, 10, 10, 10));  // item 5: second row, second column
    EXPECT_TRUE(letters[0].drawable);
    EXPECT_FALSE(letters[2].drawable);
    EXPECT_EQ(Label::createWithCharMap("fonts/none.plist"), nullptr);
}

TEST_F(LabelTest, VisitedTwiceInAFrameIntoARenderTextureAndTheScene) {
    Scene* scene = harness.runScene();
    Label* l = ttf("ab", 10);
    // With the anchor at the corner the text starts at (0, 0), inside the small 16 x 16 texture.
    l->setAnchorPoint(Vec2::ZERO);
    scene->addChild(l);
    RenderTexture* rt = RenderTexture::create(16, 16);
    // Holds the texture over the frame below, since it is read after the step and has no parent to
    // keep it; the release at the end matches this.
    rt->retain();
    rt->beginWithClear(0, 0, 0, 0);
    l->visit(Director::getInstance()->getRenderer(), Mat4::IDENTITY, 0);
    rt->end();
    // The draw already made for the texture must not change with the text: it belongs to "ab", and
    // the scene's draw alone has the three letters.
    l->setString("abc");  // changed before the frame's own visit
    harness.step();
    auto draws = Director::getInstance()->getRenderer()->getDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].target, rt->getTargetNumber());
    EXPECT_EQ(draws[1].target, 0);
    EXPECT_EQ(draws[1].quadCount, 3);
    EXPECT_EQ(rt->getPixel(2, 2).a, 255);  // the white box of the first letter
    rt->release();
}

TEST_F(LabelTest, TransformsAndAnchorsFollowATextChangedSinceTheLastLayout) {
    Label* l = ttf("ab", 10);  // 12 x 12, anchored at its middle
    // No frame runs in this test, so the getters themselves have to lay out the changed text
    // before answering.
    l->setPosition(100, 100);
    EXPECT_EQ(l->getAnchorPointInPoints(), Vec2(6, 6));
    l->setString("abcd");  // 24 x 12
    EXPECT_EQ(l->getAnchorPointInPoints(), Vec2(12, 6));
    l->setString("abcdef");
    // Six letters make 36 x 12, centred on (100, 100): 100 - 18 = 82 and 100 - 6 = 94.
    EXPECT_EQ(l->getBoundingBox(), Rect(82, 94, 36, 12));
}
