#pragma once

#include <string>
#include <vector>

// Arbitrary-precision non-negative integers as lists of int digits of `bpe`
// bits, least significant digit first, with text forms in radixes 2 to 95.
// The lists have a fixed width: a carry beyond the last digit is dropped.
// init() must run once before the other operations.
class BigIntTools {
public:
    using Digits = std::vector<int>;

    // Bits per digit (15 after init), the digit mask and the radix 2^bpe.
    static int bpe;
    static int mask;
    static int radix;
    // The digit characters by value: 0-9, A-Z, a-z, then the other printable
    // ASCII characters (95 in all).
    static std::string digitsStr;

    static void init();

    // max(ceil(bits / bpe) + 1, minDigits) digits holding the value.
    static Digits int2bigInt(int value, int bits, int minDigits);
    // Overwrites every digit with the value's digits (an empty list stays
    // empty).
    static void copyIntToArray(Digits& digits, int value);
    // The number the text spells in the radix: each character's position in
    // digitsStr is its digit (for radixes up to 36 lower-case letters count
    // as upper-case ones); the first character that is not a digit below the
    // radix ends it. The significant digits, padded with zeros to minDigits.
    // A radix below 2 reads no digit.
    static Digits str2bigInt(const std::string& text, int radix, int minDigits);
    // The number in the radix ("0" for zero); empty for a radix outside 2 to
    // 95, which has no alphabet. Digits outside 0 to mask count by their low
    // bpe bits.
    static std::string bigInt2str(const Digits& digits, int radix);
    // digits = digits x n (0 gives zero).
    static void multIntArray(Digits& digits, int n);
    // digits = digits + n, stopping once the carry is spent.
    static void addIntArray(Digits& digits, int n);
    // digits = floor(digits / n); returns the remainder. A divisor below 1
    // leaves the digits as they are and gives 0.
    static int divIntArray(Digits& digits, int n);
    // True when every digit is 0 (also for an empty list).
    static bool isZeroArray(const Digits& digits);
};
