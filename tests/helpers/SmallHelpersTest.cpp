// RandomObject, BigIntTools, MicrosecondTimer, DcUtil and PrintSlotName.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Log.h"
#include "foundation/BigIntTools.h"
#include "foundation/DcUtil.h"
#include "foundation/MicrosecondTimer.h"
#include "foundation/PrintSlotName.h"
#include "foundation/RandomObject.h"
#include "helpers/HelperFixture.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/effects/Spine.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"

using namespace helpers_test;
using ::testing::ElementsAre;
using Digits = BigIntTools::Digits;

// Pins the exact output for seed 0, so a change to the generator's arithmetic shows up here even
// if its values would still look random.
TEST(RandomObject, SeededSequenceAndRanges) {
    auto r = RandomObject::create();
    r->randSeed(0);
    EXPECT_EQ(r->rand(), 38);
    EXPECT_EQ(r->rand(), 7719);
    EXPECT_EQ(r->rand(), 21238);

    // rand(a, b): low + the next value modulo the span, either order.
    auto a = RandomObject::create();
    auto b = RandomObject::create();
    a->randSeed(1234);
    b->randSeed(1234);
    for (int i = 0; i < 50; ++i) {
        const int raw = b->rand();
        // Both objects share seed 1234 and advance together, so a ranged call must use up exactly
        // one value. Even steps pass (3, 10) and odd steps (10, 3); either way the span is 10 - 3
        // + 1 = 8. A raw value of 38 would give 3 + 38 % 8 = 9.
        EXPECT_EQ(a->rand(i % 2 ? 10 : 3, i % 2 ? 3 : 10), 3 + raw % 8);
    }
    // The widest range does not overflow.
    a->randSeed(7);
    // The span here is 2^32, one more than a 32-bit unsigned integer can hold. The raw value is
    // smaller than that, so it is added to INT32_MIN unreduced.
    const int wide = a->rand(INT32_MIN, INT32_MAX);
    b->randSeed(7);
    EXPECT_EQ(wide, INT32_MIN + b->rand());
    a->randSeed(7);
    // The span is 1, and any value modulo 1 is 0, so the low bound comes back.
    EXPECT_EQ(a->rand(5, 5), 5);
}

class BigInts : public ::testing::Test {
protected:
    // The tools keep their digit size and alphabet in static members. GoogleTest builds a new
    // fixture object for each test, so init() has run before any test body, whatever the test
    // order.
    BigInts() { BigIntTools::init(); }
};

TEST_F(BigInts, InitSetsFifteenBitDigitsAndTheAlphabet) {
    EXPECT_EQ(BigIntTools::bpe, 15);
    EXPECT_EQ(BigIntTools::mask, 32767);
    EXPECT_EQ(BigIntTools::radix, 32768);
    ASSERT_EQ(BigIntTools::digitsStr.size(), 95u);
    // The position in the alphabet is the digit's value: 'A' is 10 and 'a' is 36. Moving a
    // character would change what existing texts mean.
    EXPECT_EQ(BigIntTools::digitsStr.substr(0, 62),
              "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Every printable ASCII character once.
    std::string sorted = BigIntTools::digitsStr;
    std::sort(sorted.begin(), sorted.end());
    // Together with the size of 95, a sorted copy that runs from the space to '~' without a gap
    // rules out both missing and repeated characters.
    for (int i = 0; i < 95; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], static_cast<char>(' ' + i));
    BigIntTools::init();  // again: the same
    EXPECT_EQ(BigIntTools::bpe, 15);
}

TEST_F(BigInts, TextRoundTripsInEveryRadix) {
    // 32767 is the largest number that fits one digit and 32768 the first that needs two. Apart
    // from zero itself, no text starts with '0', because a number does not remember leading zeros
    // and the round trip would lose them.
    const std::pair<int, std::string> cases[] = {
        {10, "0"},
        {10, "32767"},
        {10, "32768"},
        {10, "123456789012345678901234567890"},
        {16, "FFFFFFFFFFFFFFFF1"},
        {36, "ZZZZZZZZZZZZZZZZZZZZ"},
        {95, "-+\"'\\ ~`?/><.,:;|}{][)(*&^%$#@!=_zA9"},
    };
    for (const auto& [radix, text] : cases) {
        const Digits digits = BigIntTools::str2bigInt(text, radix, 0);
        EXPECT_EQ(BigIntTools::bigInt2str(digits, radix), text) << radix << " " << text;
    }
    // 2^64 + 1 in base 10 and in 16.
    const Digits big = BigIntTools::str2bigInt("18446744073709551617", 10, 0);
    // 2^64 is a 1 followed by sixteen zeros in hexadecimal, so adding 1 changes just the last one.
    EXPECT_EQ(BigIntTools::bigInt2str(big, 16), "10000000000000001");
    EXPECT_EQ(BigIntTools::bigInt2str(big, 36), "3W5E11264SGSH");
}

TEST_F(BigInts, ReadingStopsAtTheFirstCharacterThatIsNoDigitOfTheRadix) {
    EXPECT_EQ(BigIntTools::bigInt2str(BigIntTools::str2bigInt("ff", 16, 0), 10), "255");  // lower case
    // 9 is no octal digit, so "12" is read: 1 * 8 + 2 = 10.
    EXPECT_EQ(BigIntTools::bigInt2str(BigIntTools::str2bigInt("129", 8, 0), 10), "10");
    // The literal is split because a hex escape takes in all hex digits that follow; "\xA99" would
    // be a single escape. The 9 after the two non-ASCII bytes is not read, so reading stops there
    // instead of skipping them.
    EXPECT_EQ(BigIntTools::bigInt2str(BigIntTools::str2bigInt("12\xC3\xA9" "9", 10, 0), 10), "12");
    // In radix 95 the lower-case letters are digits of their own.
    EXPECT_EQ(BigIntTools::bigInt2str(BigIntTools::str2bigInt("a", 95, 0), 10), "36");
    // Significant digits padded to the minimum; zero is no digit at all.
    EXPECT_EQ(BigIntTools::str2bigInt("65536", 10, 4), (Digits{0, 2, 0, 0}));
    // Digits are stored lowest first: 65536 = 0 + 2 * 32768. With a minimum of 0 nothing is
    // padded.
    EXPECT_EQ(BigIntTools::str2bigInt("65536", 10, 0), (Digits{0, 2}));
    EXPECT_TRUE(BigIntTools::str2bigInt("0", 10, 0).empty());
    // The empty list is how zero is stored, so it must still print as "0".
    EXPECT_EQ(BigIntTools::bigInt2str({}, 10), "0");
    EXPECT_TRUE(BigIntTools::str2bigInt("123", 1, 0).empty());
    // Radixes without an alphabet give no text (and never loop).
    EXPECT_EQ(BigIntTools::bigInt2str({5}, 1), "");
    // The alphabet has 95 characters, which makes 95 the largest usable radix.
    EXPECT_EQ(BigIntTools::bigInt2str({5}, 96), "");
}

TEST_F(BigInts, DigitListsAndTheirArithmetic) {
    // 70000 = 4464 + 2 * 32768, and the extra digit stays 0.
    EXPECT_EQ(BigIntTools::int2bigInt(70000, 20, 0), (Digits{4464, 2, 0}));  // ceil(20 / 15) + 1 digits
    // When the bit count asks for fewer digits than the minimum, the minimum decides the length.
    EXPECT_EQ(BigIntTools::int2bigInt(1, 0, 4), (Digits{1, 0, 0, 0}));
    Digits d{9, 9, 9};
    BigIntTools::copyIntToArray(d, 32769);
    // 32769 = 1 + 1 * 32768. The old 9 in the last place is cleared, so no earlier content
    // survives the copy, and the length stays 3.
    EXPECT_EQ(d, (Digits{1, 1, 0}));

    // Multiplying by 0 gives zero.
    Digits m{123, 45, 6};
    BigIntTools::multIntArray(m, 0);
    EXPECT_TRUE(BigIntTools::isZeroArray(m));
    // The carry past the last digit is dropped: the lists have a fixed width.
    Digits top{32767, 32767};
    BigIntTools::multIntArray(top, 2);
    // Low digit: 65534 = 32766 + 32768, carry 1. High digit: 65534 + 1 = 65535 = 32767 + 32768,
    // and this second carry has no place to go.
    EXPECT_EQ(top, (Digits{32766, 32767}));
    Digits add{32767, 32767, 0};
    BigIntTools::addIntArray(add, 1);
    // The carry runs through both full digits into the third, which is there to receive it.
    EXPECT_EQ(add, (Digits{0, 0, 1}));
    Digits none;
    BigIntTools::addIntArray(none, 5);  // an empty list stays empty
    EXPECT_TRUE(none.empty());

    EXPECT_TRUE(BigIntTools::isZeroArray({}));
    EXPECT_TRUE(BigIntTools::isZeroArray({0, 0}));
    EXPECT_FALSE(BigIntTools::isZeroArray({0, 1}));
}

TEST_F(BigInts, DivisionByLargeDivisorsIsExact) {
    // 2^75 - 1 divided by 2^30 - 35 (a divisor a float cannot hold exactly):
    // worked out with 128-bit integers.
    const unsigned __int128 value = (static_cast<unsigned __int128>(1) << 75) - 1;
    const int divisor = (1 << 30) - 35;
    Digits d = BigIntTools::str2bigInt("7FFFFFFFFFFFFFFFFFF", 16, 0);
    const int remainder = BigIntTools::divIntArray(d, divisor);
    EXPECT_EQ(remainder, static_cast<int>(value % static_cast<unsigned>(divisor)));
    const unsigned __int128 quotient = value / static_cast<unsigned>(divisor);
    // 75 bits give ceil(75 / 15) + 1 = 6 zero digits. The loop then cuts the 128-bit quotient into
    // 15-bit pieces, lowest first.
    Digits expected = BigIntTools::int2bigInt(0, 75, 0);
    unsigned __int128 q = quotient;
    for (int& digit : expected) {
        digit = static_cast<int>(q & 32767u);
        q >>= 15;
    }
    // Comparing the lists compares their lengths too, and the division works in place on d. The
    // quotient is just above 2^45 and fits four digits, so matching d's length adds or removes
    // zeros.
    expected.resize(d.size(), 0);
    EXPECT_EQ(d, expected);

    Digits unchanged{1, 2};
    // A zero divisor is answered with remainder 0, and the digits are left as they were.
    EXPECT_EQ(BigIntTools::divIntArray(unchanged, 0), 0);
    EXPECT_EQ(unchanged, (Digits{1, 2}));
}

TEST(MicrosecondTimer, MeasuresLapsAndRestarts) {
    MicrosecondTimer timer;
    const int64_t before = MicrosecondTimer::time();
    timer.beginAdd();
    // sleep_for blocks for at least the given time, so 2 ms guarantees a lower bound of 2000
    // microseconds. It may block for longer, so the lap has no upper bound to test.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    timer.endAdd();
    EXPECT_GE(timer.getAddValue(), 2000.0);
    EXPECT_GE(MicrosecondTimer::time(), before);
    EXPECT_GE(timer.end(), 2000.0);
    EXPECT_LT(timer.end(), 2000.0);  // restarted by the first end
}

TEST_F(HelperTest, DcUtilJoinsKeyAndValue) {
    DcUtil::trackEvent("interstitial", "gameOver", "1");
    EXPECT_THAT(events(), ElementsAre("interstitial|gameOver,1"));
}

TEST_F(HelperTest, PrintSlotNameLogsTheSlotsInOrder) {
    testsupport::MemoryAssets assets;
    const auto png = testsupport::encodePng(testsupport::solidPixels(8, 8, {255, 255, 255, 255}), 8, 8);
    // Three slots share one bone, and the default skin has no attachments, so the atlas needs a
    // page but no regions. The slot order in this text is the order expected in the log.
    assets.add("EFFECT/duo.json",
               R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}],
                   "slots": [{"name": "back", "bone": "root"}, {"name": "face", "bone": "root"},
                             {"name": "hat", "bone": "root"}],
                   "skins": [{"name": "default", "attachments": {}}], "animations": {"idle": {}}})")
        .add("EFFECT/duo.atlas", "\nduo.png\nsize: 8,8\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n")
        .add("EFFECT/duo.png", std::string(png.begin(), png.end()));
    // Cleared before loading so that "duo" comes from the assets above, and again at the end so
    // that the cached data does not outlast them.
    kx::SingletonT<kx::EditorDataManager>::getInstance()->clearAnimationCaches();
    kx::Spine* spine = kx::Spine::create("duo", "");
    ASSERT_NE(spine, nullptr);
    // Loading may log lines of its own; dropping them leaves just what PrintSlotName writes.
    // ElementsAre then demands exactly one line, so the null call must add none.
    log.clear();
    PrintSlotName(spine);
    PrintSlotName(nullptr);
    EXPECT_THAT(log.lines(), ElementsAre("slot names: back,face,hat"));
    kx::SingletonT<kx::EditorDataManager>::getInstance()->clearAnimationCaches();
}
