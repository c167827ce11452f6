/*
 * Checks UTF-8 conversion and the reading of bitmap font descriptions, with stress on damaged
 * input. Malformed text must turn into replacement characters, and a font file must give either a
 * usable configuration or null. Configurations are cached by path, so the font tests purge the
 * cache before they end.
 */
#include <gtest/gtest.h>

#include "engine/text/BMFontConfiguration.h"
#include "engine/text/Utf8.h"
#include "support/MemoryAssets.h"

using namespace engine;

TEST(Utf8, MalformedSequencesBecomeReplacementCharacters) {
    struct Case {
        const char* name;
        std::string in;
        std::u32string out;
    };
    const char32_t R = kReplacementCharacter;
    // A bad sequence gives one replacement character as a whole, not one for each byte: the four
    // bytes F4 90 80 80 would be U+110000, past the last code point, and yield a single one. A
    // valid byte after a broken sequence is kept. The literals are split before "b" because it is
    // a hex digit and would otherwise join the escape.
    for (const Case& c : std::vector<Case>{
             {"ascii", "ab", U"ab"},
             {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", U"\u00E9\u20AC"},
             {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
             {"stray continuation", "a\x80" "b", {U'a', R, U'b'}},
             {"truncated at end", "a\xE2\x82", {U'a', R}},
             {"truncated before ascii", "\xE2" "b", {R, U'b'}},
             {"overlong", "\xC0\xAF", {R}},
             {"surrogate", "\xED\xA0\x80", {R}},
             {"above the range", "\xF4\x90\x80\x80", {R}},
             {"invalid lead", "\xFF", {R}},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8ToUtf32(c.in), c.out);
    }
    EXPECT_EQ(utf32ToUtf8(U"\u00E9\U0001F600"), "\xC3\xA9\xF0\x9F\x98\x80");
}

namespace {
// Has CRLF line ends, a quoted name with a space and a declared count of 3 although five char
// lines follow. The last two carry an id that is too large, 99999999, and out-of-range values.
const char* kFnt =
    "info face=\"Score Font\" size=32 bold=0 italic=0\r\n"
    "common lineHeight=36 base=28 scaleW=128 scaleH=64 pages=1\r\n"
    "page id=0 file=\"score.png\"\r\n"
    "chars count=3\r\n"
    "char id=48 x=0 y=0 width=20 height=30 xoffset=1 yoffset=2 xadvance=22 page=0\r\n"
    "char id=49 x=20 y=0 width=12 height=30 xoffset=0 yoffset=2 xadvance=14 page=0\r\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\r\n"
    "char id=99999999 x=0 y=0 width=1 height=1 xadvance=1\r\n"
    "char id=50 x=-5 width=5 height=5 xadvance=5 page=900\r\n"
    "kernings count=1\r\n"
    "kerning first=49 second=48 amount=-3\r\n";
}

TEST(BMFontConfiguration, ReadsGlyphsPagesAndKerning) {
    testsupport::MemoryAssets assets;
    assets.add("fonts/score.fnt", kFnt);
    BMFontConfiguration* c = BMFontConfiguration::create("fonts/score.fnt");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(BMFontConfiguration::create("fonts/score.fnt"), c);  // cached
    EXPECT_EQ(c->getFace(), "Score Font");
    EXPECT_EQ(c->getFontSize(), 32);
    EXPECT_EQ(c->getLineHeight(), 36);
    ASSERT_EQ(c->getPages().size(), 1u);
    // The page name in the file is relative to the folder of the font file.
    EXPECT_EQ(c->getPages()[0], "fonts/score.png");
    const auto* zero = c->getGlyph(U'0');
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->rect, Rect(0, 0, 20, 30));
    EXPECT_EQ(zero->xOffset, 1);
    EXPECT_EQ(zero->xAdvance, 22);
    // Kerning depends on the order of the pair: "10" is drawn closer by 3, "01" is not.
    EXPECT_EQ(c->getKerning(U'1', U'0'), -3);
    EXPECT_EQ(c->getKerning(U'0', U'1'), 0);
    // The id past U+10FFFF is refused; the glyph with a bad x keeps 0 and an out-of-range page 0.
    EXPECT_EQ(c->getGlyphCount(), 4u);
    ASSERT_NE(c->getGlyph(U'2'), nullptr);
    EXPECT_EQ(c->getGlyph(U'2')->rect.origin.x, 0);
    EXPECT_EQ(c->getGlyph(U'2')->page, 0);
    BMFontConfiguration::purgeCachedData();
}

TEST(BMFontConfiguration, UnusableFilesGiveNull) {
    testsupport::MemoryAssets assets;
    // The third file has an unclosed quote and a zero byte, which is added as a char because a C
    // string would end there.
    assets.add("a.fnt", "info size=10\nchar id=48 width=1 height=1\n")  // no common line
        .add("b.fnt", "common lineHeight=10\n")                       // no glyph
        .add("c.fnt", std::string("common lineHeight=\"\nchar id=\"48\" width=2 height=2 x=") + '\0' + " y");
    EXPECT_EQ(BMFontConfiguration::create("a.fnt"), nullptr);
    EXPECT_EQ(BMFontConfiguration::create("b.fnt"), nullptr);
    EXPECT_EQ(BMFontConfiguration::create("missing.fnt"), nullptr);
    EXPECT_EQ(BMFontConfiguration::create(""), nullptr);
    BMFontConfiguration* c = BMFontConfiguration::create("c.fnt");
    // Either outcome is accepted for the damaged file; a font that is returned may hold no more
    // than its one char line.
    if (c) {
        EXPECT_LE(c->getGlyphCount(), 1u);
    }
    BMFontConfiguration::purgeCachedData();
}
