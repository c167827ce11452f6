/*
 * Checks the conversions between UTF-8, modified UTF-8 and UTF-16, then the parser of JNI method
 * signatures. The text tests run tables of named byte strings through the free functions, and a
 * failing row prints its name. Valid text is converted both ways, while malformed bytes are only
 * decoded, because the replacement character cannot give the original bytes back.
 */
#include <gtest/gtest.h>

#include "engine/text/Utf8.h"
#include "jni/JavaText.h"
#include "jni/JniSignature.h"

using engine::JniSignature;

namespace {

struct RoundTrip {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(JavaText, ValidTextRoundTrips) {
    // The embedded zero needs its explicit length of 3: built from the bare literal, the string
    // would stop at the zero and hold only "a".
    const RoundTrip cases[] = {
        {"ascii", "hello", u"hello"},
        {"empty", "", u""},
        {"two-byte", "h\xC3\xA9llo", u"h\u00E9llo"},
        {"three-byte", "\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
        {"beyond the basic plane", "\xF0\x9F\x98\x80!", u"\U0001F600!"},
        {"embedded zero", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16) << c.name;
        EXPECT_EQ(engine::utf16ToUtf8(c.utf16), c.utf8) << c.name;
        // Only the UTF-16 ends are compared, since the modified bytes differ from c.utf8 for a
        // zero and for characters beyond U+FFFF.
        EXPECT_EQ(engine::modifiedUtf8ToUtf16(engine::utf16ToModifiedUtf8(c.utf16)), c.utf16) << c.name;
    }
}

TEST(JavaText, MalformedSequencesBecomeOneReplacementCharacterEach) {
    // A broken sequence gives one U+FFFD however many bytes it had: F0 9F 98 becomes a single one.
    // The byte that breaks a sequence is not swallowed, so E4 B8 followed by x keeps the x.
    const RoundTrip cases[] = {
        {"truncated two-byte", "a\xC3", u"a\uFFFD"},
        {"truncated four-byte", "\xF0\x9F\x98", u"\uFFFD"},
        {"truncated before an ASCII letter", "\xE4\xB8x", u"\uFFFDx"},
        {"lone continuation", "\x80x", u"\uFFFDx"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD"},
        {"invalid lead byte", "\xFF", u"\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::utf8ToUtf16(c.utf8), c.utf16) << c.name;
        // The same bytes in a label or an edit box: one decoder decides.
        std::u16string viaEngine;
        // The cast loses nothing as long as every expected character in this table is below
        // U+10000.
        for (char32_t cp : engine::utf8ToUtf32(c.utf8)) viaEngine.push_back(static_cast<char16_t>(cp));
        EXPECT_EQ(viaEngine, c.utf16) << c.name;
    }
}

TEST(JavaText, ModifiedUtf8KeepsTheStandardRulesForMalformedBytes) {
    // ED A0 BD is D83D and ED B8 80 is DE00, which pair up to U+1F600. A lone surrogate stays as
    // it is here, whereas utf8ToUtf16 replaces it. The literal is split before "b" because b would
    // otherwise be read as another hex digit of the escape.
    const RoundTrip cases[] = {
        {"encoded surrogate pair", "\xED\xA0\xBD\xED\xB8\x80", u"\U0001F600"},
        {"lone encoded surrogate", "a\xED\xB8\x80" "b", std::u16string(u"a\xDE00" u"b", 3)},
        {"truncated encoded surrogate", "\xED\xA0", u"\uFFFD"},
        {"truncated zero", "a\xC0", u"a\uFFFD"},
        {"truncated sequence before a zero", "\xE4\xC0\x80", std::u16string(u"\uFFFD\0", 2)},
        {"overlong slash", "\xC0\xAF", u"\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::modifiedUtf8ToUtf16(c.utf8), c.utf16) << c.name;
}

TEST(JavaText, UnpairedSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(engine::utf16ToUtf8(std::u16string(1, u'\xD83D')), "\xEF\xBF\xBD");
    EXPECT_EQ(engine::utf16ToUtf8(std::u16string(u"\xDE00x", 2)), "\xEF\xBF\xBDx");
}

TEST(JavaText, ModifiedUtf8EncodesZeroAndSurrogatesSeparately) {
    EXPECT_EQ(engine::utf16ToModifiedUtf8(std::u16string(u"a\0", 2)), "a\xC0\x80");
    EXPECT_EQ(engine::utf16ToModifiedUtf8(u"\U0001F600"), "\xED\xA0\xBD\xED\xB8\x80");
    EXPECT_EQ(engine::modifiedUtf8ToUtf16("\xC0\x80"), std::u16string(1, u'\0'));
    // Standard four-byte sequences are accepted too.
    EXPECT_EQ(engine::modifiedUtf8ToUtf16("\xF0\x9F\x98\x80"), u"\U0001F600");
}

TEST(JniSignature, ParsesParametersAndResult) {
    auto sig = JniSignature::parse("(Ljava/lang/String;IIZ[I[[Ljava/lang/Object;J)Ljava/lang/String;");
    ASSERT_TRUE(sig);
    // Arrays count as objects: parameter 4 has kind L while its type text stays "[I".
    EXPECT_EQ(sig->parameterKinds(), (std::vector<char>{'L', 'I', 'I', 'Z', 'L', 'L', 'J'}));
    EXPECT_EQ(sig->parameterTypes()[4], "[I");
    EXPECT_EQ(sig->parameterTypes()[5], "[[Ljava/lang/Object;");
    EXPECT_EQ(sig->returnKind(), 'L');
    EXPECT_EQ(sig->returnType(), "Ljava/lang/String;");
    EXPECT_EQ(sig->parameterText(), "Ljava/lang/String;IIZ[I[[Ljava/lang/Object;J");

    auto v = JniSignature::parse("()V");
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->parameterKinds().empty());
    EXPECT_EQ(v->returnKind(), 'V');
}

TEST(JniSignature, RefusesMalformedSignatures) {
    for (const char* text : {"", "V", "()", "(", "(I", "(V)V", "(I)VV", "(Ljava/lang/String)V", "(L;)V",
                             "()Ljava.lang.String;", "(X)V", "(I)[", "([)V", "()Z "}) {
        EXPECT_FALSE(JniSignature::parse(text)) << text;
    }
}

}  // namespace
