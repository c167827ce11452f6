/*
 * Does arithmetic on little-endian digit lists, in place and one digit at a time, with 64-bit
 * intermediates for the carries. init() derives the digit size that everything else relies on.
 * Text is read by repeated multiply and add, and written by repeated division. Width is fixed when
 * a list is created, so callers must size it for the largest result.
 */
#include "foundation/BigIntTools.h"

#include <algorithm>
#include <cstdint>

// Zero until init() runs; int2bigInt() divides by it.
int BigIntTools::bpe = 0;
int BigIntTools::mask = 0;
int BigIntTools::radix = 0;
std::string BigIntTools::digitsStr;

namespace {

// Bits needed for one digit of the radix in a text (ceil(log2(radix))).
int64_t bitsPerTextDigit(int textRadix) {
    int64_t bits = 1;
    while (bits < 31 && (int64_t{1} << bits) < textRadix) ++bits;
    return bits;
}

}  // namespace

void BigIntTools::init() {
    // The widest shift that still grows in a 32-bit int (30), halved so that
    // a digit times a digit fits.
    int n = bpe;
    while (static_cast<int32_t>(uint32_t{1} << (n + 1)) > static_cast<int32_t>(uint32_t{1} << n)) ++n;
    // The loop stops at n = 30, as bit 31 is the sign, which gives bpe 15, mask 32767 and radix
    // 32768. A repeated call starts at 15 and ends at the same values.
    bpe = n >> 1;
    mask = (1 << bpe) - 1;
    radix = mask + 1;
    digitsStr =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
        "_=!@#$%^&*()[]{}|;:,.<>/?`~ \\'\"+-";
}

BigIntTools::Digits BigIntTools::int2bigInt(int value, int bits, int minDigits) {
    const int64_t b = std::max(bits, 0);
    // Rounds up and adds one spare digit: 31 bits give 45 / 15 + 1 = 4 digits.
    const int64_t count = std::max<int64_t>((b + bpe - 1) / bpe + 1, minDigits);
    Digits digits(static_cast<size_t>(count), 0);
    copyIntToArray(digits, value);
    return digits;
}

void BigIntTools::copyIntToArray(Digits& digits, int value) {
    int64_t c = value;
    for (int& d : digits) {
        // 100000 becomes 1696 and then 3, as 3 x 32768 + 1696 = 100000. A negative value fills the
        // upper digits with mask, because the shift keeps the sign.
        d = static_cast<int>(c & mask);
        c >>= bpe;
    }
}

BigIntTools::Digits BigIntTools::str2bigInt(const std::string& text, int textRadix, int minDigits) {
    const int64_t len = static_cast<int64_t>(text.size());
    // As wide as the text can need, so that no carry is lost on the way.
    const int64_t bits = textRadix < 2 ? 0 : std::min<int64_t>(len * bitsPerTextDigit(textRadix), INT32_MAX - 64);
    Digits x = int2bigInt(0, static_cast<int>(bits), 0);
    if (textRadix >= 2) {
        for (char ch : text) {
            const size_t at = digitsStr.find(ch);
            if (at == std::string::npos) break;
            int d = static_cast<int>(at);
            // 'f' is at 41 and becomes 15, like 'F'. Symbols start at 62, so they stay at 36 or
            // more and still end the number.
            if (textRadix <= 36 && d >= 36) d -= 26;  // lower case as upper case
            if (d >= textRadix) break;
            multIntArray(x, textRadix);
            addIntArray(x, d);
        }
    }
    // Zero, or a text without digits, shrinks to an empty list when minDigits is 0; bigInt2str()
    // writes that as "0".
    size_t significant = x.size();
    while (significant > 0 && x[significant - 1] == 0) --significant;
    x.resize(std::max<size_t>(significant, static_cast<size_t>(std::max(minDigits, 0))), 0);
    return x;
}

std::string BigIntTools::bigInt2str(const Digits& digits, int textRadix) {
    if (textRadix < 2 || textRadix > static_cast<int>(digitsStr.size())) return std::string();
    Digits x = digits;
    for (int& d : x) d &= mask;
    std::string s;
    while (!isZeroArray(x)) {
        const int r = divIntArray(x, textRadix);
        // Remainders come least significant first, hence the insertion at the front.
        s.insert(s.begin(), digitsStr[static_cast<size_t>(r)]);
    }
    return s.empty() ? std::string("0") : s;
}

void BigIntTools::multIntArray(Digits& digits, int n) {
    int64_t c = 0;
    for (int& d : digits) {
        c += static_cast<int64_t>(d) * n;
        d = static_cast<int>(c & mask);
        c >>= bpe;  // arithmetic: a negative carry borrows from the next digit
    }
}

void BigIntTools::addIntArray(Digits& digits, int n) {
    int64_t c = n;
    for (int& d : digits) {
        c += d;
        d = static_cast<int>(c & mask);
        c >>= bpe;
        if (c == 0) return;
    }
}

int BigIntTools::divIntArray(Digits& digits, int n) {
    if (n < 1) return 0;
    int64_t r = 0;
    for (size_t i = digits.size(); i-- > 0;) {
        // Since r is below n, the quotient fits one digit. Dividing {1696, 3} by 10 carries 3
        // down, then 100000 / 10 gives {10000, 0} with remainder 0.
        const int64_t s = r * radix + digits[i];
        digits[i] = static_cast<int>(s / n);
        r = s % n;
    }
    return static_cast<int>(r);
}

bool BigIntTools::isZeroArray(const Digits& digits) {
    return std::all_of(digits.begin(), digits.end(), [](int d) { return d == 0; });
}
