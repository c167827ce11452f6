#include "engine/render/ImageDataCheck.h"

#include <cctype>
#include <cstring>

namespace engine {

namespace {

uint32_t le16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t le32(const uint8_t* p) { return le16(p) | (le16(p + 2) << 16); }
uint32_t be16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t be32(const uint8_t* p) { return (be16(p) << 16) | be16(p + 2); }

// Larger sides are refused by the decoder anyway; below it no product of
// sizes here overflows.
constexpr int64_t kLargestSide = int64_t(1) << 24;

// `need` bytes from `at` lie within `size`.
bool fits(uint64_t at, uint64_t need, size_t size) { return at <= size && need <= size - at; }

}  // namespace

bool ImageDataCheck::tgaFits(const uint8_t* d, size_t n) {
    if (!d || n < 18) return false;
    const uint32_t idLength = d[0];
    const uint32_t mapType = d[1];
    const uint32_t type = d[2];
    const uint32_t mapFirst = le16(d + 3);
    const uint32_t mapLength = le16(d + 5);
    const uint32_t mapBits = d[7];
    const uint64_t width = le16(d + 12);
    const uint64_t height = le16(d + 14);
    const uint32_t bits = d[16];
    if (width == 0 || height == 0) return false;
    const bool mapped = mapType == 1;
    if (mapType > 1) return false;
    if (mapped ? (type != 1 && type != 9) : (type != 2 && type != 3 && type != 10 && type != 11)) return false;
    auto depthOk = [](uint32_t b) { return b == 8 || b == 15 || b == 16 || b == 24 || b == 32; };
    if (!depthOk(bits)) return false;
    uint64_t at = 18 + uint64_t(idLength);
    uint64_t pixelBytes = bits == 15 ? 2 : bits / 8;
    if (mapped) {
        // The decoder skips `mapFirst` bytes, then reads the map's entries.
        if (!depthOk(mapBits) || (bits != 8 && bits != 16) || mapLength == 0) return false;
        const uint64_t entryBytes = mapBits == 15 ? 2 : mapBits / 8;
        at += mapFirst + uint64_t(mapLength) * entryBytes;
        if (at > n) return false;
    }
    const uint64_t pixels = width * height;
    if (type < 8) return fits(at, pixels * pixelBytes, n);
    // Run-length packets: a header byte, then one pixel repeated or that many
    // raw pixels; together they must cover the picture within the bytes.
    uint64_t covered = 0;
    while (covered < pixels) {
        if (at >= n) return false;
        const uint8_t packet = d[at++];
        const uint64_t count = uint64_t(packet & 0x7F) + 1;
        at += (packet & 0x80) ? pixelBytes : count * pixelBytes;
        if (at > n) return false;
        covered += count;
    }
    return true;
}

bool ImageDataCheck::bmpFits(const uint8_t* d, size_t n) {
    if (!d || n < 26 || d[0] != 'B' || d[1] != 'M') return false;
    const uint64_t offset = le32(d + 10);
    const uint32_t headerSize = le32(d + 14);
    if (headerSize != 12 && headerSize != 40 && headerSize != 56 && headerSize != 108 && headerSize != 124)
        return false;
    if (!fits(14, headerSize, n)) return false;
    int64_t width = 0, height = 0;
    uint32_t bits = 0;
    uint64_t headersEnd = 14 + uint64_t(headerSize);
    if (headerSize == 12) {
        width = le16(d + 18);
        height = le16(d + 20);
        bits = le16(d + 24);
    } else {
        width = static_cast<int32_t>(le32(d + 18));
        height = static_cast<int32_t>(le32(d + 22));
        bits = le16(d + 28);
        const uint32_t compression = le32(d + 30);
        if (compression != 0 && compression != 3) return false;  // run-length and embedded kinds: refused
        if (compression == 3 && headerSize == 40) headersEnd += 12;  // the three colour masks
    }
    if (height < 0) height = -height;  // rows stored top first
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || bits == 0 || bits > 32)
        return false;
    // The pixel rows start at the offset, which must lie past the headers
    // (and any colour table); each row is padded to four bytes, the last
    // row's padding may be missing.
    if (offset < headersEnd) return false;
    const uint64_t rowBits = uint64_t(width) * bits;
    const uint64_t stride = (rowBits + 31) / 32 * 4;
    return fits(offset, stride * uint64_t(height - 1) + (rowBits + 7) / 8, n);
}

bool ImageDataCheck::pnmFits(const uint8_t* d, size_t n) {
    if (!d || n < 2 || d[0] != 'P' || (d[1] != '5' && d[1] != '6')) return false;
    // Width, height and the largest sample value, each after blanks and
    // comments; a number of more than nine digits overflows the decoder's
    // reader and is refused.
    uint64_t values[3] = {0, 0, 0};
    size_t i = 2;
    for (uint64_t& v : values) {
        while (i < n && (std::isspace(d[i]) || d[i] == '#')) {
            if (d[i] == '#')
                while (i < n && d[i] != '\n' && d[i] != '\r') ++i;
            else
                ++i;
        }
        int digits = 0;
        while (i < n && d[i] >= '0' && d[i] <= '9') {
            v = v * 10 + (d[i] - '0');
            ++i;
            if (++digits > 9) return false;
        }
        if (digits == 0) return false;
    }
    if (values[0] == 0 || values[1] == 0 || values[2] == 0 || values[2] > 65535) return false;
    // One blank ends the header; the samples follow.
    if (i >= n || !std::isspace(d[i])) return false;
    ++i;
    const uint64_t channels = d[1] == '6' ? 3 : 1;
    const uint64_t sampleBytes = values[2] > 255 ? 2 : 1;
    return fits(i, values[0] * values[1] * channels * sampleBytes, n);
}

bool ImageDataCheck::psdFits(const uint8_t* d, size_t n) {
    if (!d || n < 26 || std::memcmp(d, "8BPS", 4) != 0) return false;
    const uint64_t channels = be16(d + 12);
    const uint64_t height = be32(d + 14);
    const uint64_t width = be32(d + 18);
    const uint64_t depth = be16(d + 22);
    if (channels == 0 || channels > 16 || width == 0 || height == 0 || (depth != 8 && depth != 16)) return false;
    if (width > uint64_t(kLargestSide) || height > uint64_t(kLargestSide)) return false;
    uint64_t at = 26;
    for (int section = 0; section < 3; ++section) {  // colour mode data, image resources, layers
        if (!fits(at, 4, n)) return false;
        const uint64_t length = be32(d + at);
        at += 4 + length;
        if (at > n) return false;
    }
    if (!fits(at, 2, n)) return false;
    const uint32_t compression = be16(d + at);
    at += 2;
    if (compression == 1) return fits(at, height * channels * 2, n);  // the row sizes before packed rows
    if (compression != 0) return false;
    // Raw planes, one per channel; the decoder reads at most four.
    const uint64_t planes = channels < 4 ? channels : 4;
    return fits(at, planes * width * height * (depth / 8), n);
}

bool ImageDataCheck::pngChunksFit(const uint8_t* d, size_t n) {
    if (!d) return false;
    size_t i = 8;
    bool sawData = false;
    while (i + 8 <= n) {
        const uint32_t len = be32(d + i);
        if (static_cast<uint64_t>(len) + 12 > static_cast<uint64_t>(n - i)) return false;
        if (std::memcmp(d + i + 4, "IDAT", 4) == 0) {
            if (!sawData && len == 0) return false;
            sawData = true;
        }
        if (std::memcmp(d + i + 4, "IEND", 4) == 0) return true;
        i += 12 + static_cast<size_t>(len);
    }
    return sawData;
}

// The segments are found the way the decoder walks the file: segments by
// their length, stray bytes skipped up to a marker, entropy-coded data up to
// the next marker; a table's counts are read past the segment (and past the
// end, as zeros) as the decoder reads them. Where the decoder would stop at a
// segment anyway, the walk stops too.
bool ImageDataCheck::jpegHuffmanTablesFit(const uint8_t* d, size_t n) {
    if (!d) return false;
    auto at = [&](size_t i) -> uint32_t { return i < n ? d[i] : 0u; };
    bool defined[2][4] = {};  // DC and AC tables 0 to 3
    bool progressive = false;
    size_t i = 2;  // after the start marker
    while (i + 1 < n) {
        if (d[i] != 0xFF) {
            ++i;
            continue;
        }
        const uint32_t marker = d[i + 1];
        const bool restart = marker >= 0xD0 && marker <= 0xD7;
        if (marker == 0xFF) {  // a fill byte
            ++i;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || restart) {  // no length follows
            i += 2;
            continue;
        }
        if (marker == 0xD9) return true;
        const int64_t length = int64_t(at(i + 2) << 8 | at(i + 3));
        if (marker == 0xC4) {
            int64_t left = length - 2;
            size_t table = i + 4;
            while (left > 0) {
                const uint32_t kind = at(table) >> 4, index = at(table) & 15;
                if (kind > 1 || index > 3) return true;
                uint32_t codes = 0;
                for (size_t k = 1; k <= 16; ++k) codes += at(table + k);
                if (codes > 256) return false;
                defined[kind][index] = true;
                table += 17 + codes;
                left -= 17 + int64_t(codes);
            }
            if (left != 0) return true;
        }
        if (marker >= 0xC0 && marker <= 0xC2) progressive = marker == 0xC2;
        if (marker == 0xDA) {
            // The tables a scan decodes with: both for a baseline image; for a
            // progressive one the DC table in a first DC scan, none in a DC
            // refinement, the AC table in an AC scan. The decoder's tables
            // are not cleared, so one no segment defined holds whatever the
            // memory held.
            const uint32_t components = at(i + 4);
            const size_t after = i + 5 + 2 * size_t(components);
            const bool dcScan = at(after) == 0;
            const bool firstPass = (at(after + 2) >> 4) == 0;
            const bool needDc = !progressive || (dcScan && firstPass);
            const bool needAc = !progressive || !dcScan;
            for (uint32_t c = 0; c < components; ++c) {
                const uint32_t dc = at(i + 6 + 2 * c) >> 4, ac = at(i + 6 + 2 * c) & 15;
                if (dc > 3 || ac > 3) return true;
                if ((needDc && !defined[0][dc]) || (needAc && !defined[1][ac])) return false;
            }
        }
        i += 2 + static_cast<size_t>(length);
    }
    return true;
}

}  // namespace engine
