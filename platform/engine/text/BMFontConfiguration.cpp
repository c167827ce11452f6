/*
 * Reads a text bitmap font into glyph, kerning and page tables and shares the result between
 * callers. create looks in a cache keyed by resolved path and, on a miss, reads the file and has
 * parse walk it line by line; parseLine cuts a line into type and fields, and toInt and intOr turn
 * fields into range-checked numbers. The cache owns one reference to each font it holds, so a
 * caller that keeps a font past purgeCachedData must retain it. Failures are not cached, so a
 * later create tries the file again.
 */
#include "engine/text/BMFontConfiguration.h"

#include <cstdlib>
#include <map>

#include "engine/base/Log.h"
#include "engine/render/FileBytes.h"

namespace engine {

namespace {
std::unordered_map<std::string, BMFontConfiguration*>& cache() {
    static std::unordered_map<std::string, BMFontConfiguration*> c;
    return c;
}

using Fields = std::map<std::string, std::string>;

// Splits "type k=v k="quoted v" ..." into its type and fields.
std::string parseLine(const std::string& line, Fields& fields) {
    // The caller reuses one map for all lines; without this a key of the line before would show up
    // in this one.
    fields.clear();
    size_t i = 0;
    const size_t n = line.size();
    auto skipBlank = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    skipBlank();
    size_t start = i;
    while (i < n && line[i] != ' ' && line[i] != '\t') ++i;
    std::string type = line.substr(start, i - start);
    while (i < n) {
        skipBlank();
        start = i;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(start, i - start);
        // Each turn consumes something: the key scan passes over a lone word, and a stray = is
        // stepped over below and its empty key dropped. So the loop ends on damaged lines too.
        if (i >= n || line[i] != '=') {
            continue;  // a word without a value
        }
        ++i;
        std::string value;
        if (i < n && line[i] == '"') {
            ++i;
            start = i;
            while (i < n && line[i] != '"') ++i;
            // Quotes have no escapes, and an unclosed one runs to the end of the line. face="My
            // Font" gives My Font with its blank kept.
            value = line.substr(start, i - start);
            if (i < n) ++i;
        } else {
            start = i;
            while (i < n && line[i] != ' ' && line[i] != '\t') ++i;
            value = line.substr(start, i - start);
        }
        if (!key.empty()) fields[key] = value;
    }
    return type;
}

// Leaves out untouched on failure, which intOr relies on. Text after the digits is ignored (12px
// gives 12), and a number too large for long comes back from strtol as the limit of long, which
// the range check refuses.
bool toInt(const Fields& f, const char* key, long lo, long hi, long& out) {
    auto it = f.find(key);
    if (it == f.end() || it->second.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    if (end == it->second.c_str() || v < lo || v > hi) return false;
    out = v;
    return true;
}

long intOr(const Fields& f, const char* key, long lo, long hi, long fallback) {
    long v = fallback;
    return toInt(f, key, lo, hi, v) ? v : fallback;
}

// Small enough that a float holds such values, and the sum of two of them, exactly.
constexpr long kLimit = 1 << 20;
}  // namespace

BMFontConfiguration* BMFontConfiguration::create(const std::string& fntFile) {
    if (fntFile.empty()) return nullptr;
    std::string key = resolveAssetPath(fntFile);
    if (key.empty()) return nullptr;
    auto it = cache().find(key);
    if (it != cache().end()) return it->second;
    std::string text;
    if (!readFileText(fntFile, text)) return nullptr;
    auto* config = new BMFontConfiguration();
    if (!config->parse(text, fntFile)) {
        log("BMFontConfiguration: %s is not a usable bitmap font", fntFile.c_str());
        config->release();
        return nullptr;
    }
    cache()[key] = config;  // the cache keeps the reference
    return config;
}

void BMFontConfiguration::purgeCachedData() {
    for (auto& [k, c] : cache()) c->release();
    cache().clear();
}

bool BMFontConfiguration::parse(const std::string& text, const std::string& fntFile) {
    _path = fntFile;
    _glyphs.clear();
    _kernings.clear();
    _pages.clear();
    const auto slash = fntFile.find_last_of('/');
    // Page names are relative to the font file: fonts/a.fnt with page a.png gives fonts/a.png.
    const std::string dir = slash == std::string::npos ? std::string() : fntFile.substr(0, slash + 1);
    bool sawCommon = false;
    Fields f;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string::npos) eol = text.size();
        std::string line = text.substr(pos, eol - pos);
        pos = eol + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string type = parseLine(line, f);
        if (type == "info") {
            auto it = f.find("face");
            if (it != f.end()) _face = it->second;
            // Only the magnitude is kept: size=-32 gives 32.
            _fontSize = static_cast<int>(std::labs(intOr(f, "size", -kLimit, kLimit, 0)));
        } else if (type == "common") {
            _lineHeight = static_cast<int>(intOr(f, "lineHeight", 0, kLimit, 0));
            _base = static_cast<int>(intOr(f, "base", -kLimit, kLimit, 0));
            sawCommon = true;
        } else if (type == "page") {
            long id = 0;
            auto it = f.find("file");
            if (!toInt(f, "id", 0, static_cast<long>(kMaxPages) - 1, id) || it == f.end() || it->second.empty()) continue;
            // Ids may come in any order; a gap leaves an empty path so that the index stays the
            // page id. The id was checked against kMaxPages, which bounds this resize.
            if (_pages.size() <= static_cast<size_t>(id)) _pages.resize(static_cast<size_t>(id) + 1);
            _pages[static_cast<size_t>(id)] = dir + it->second;
        } else if (type == "char") {
            long id = 0;
            // Without a usable id the glyph is dropped; any other bad field only falls back to 0.
            if (!toInt(f, "id", 0, 0x10FFFF, id)) continue;
            Glyph g;
            g.id = static_cast<char32_t>(id);
            g.rect = Rect(static_cast<float>(intOr(f, "x", 0, kLimit, 0)), static_cast<float>(intOr(f, "y", 0, kLimit, 0)),
                          static_cast<float>(intOr(f, "width", 0, kLimit, 0)),
                          static_cast<float>(intOr(f, "height", 0, kLimit, 0)));
            g.xOffset = static_cast<int>(intOr(f, "xoffset", -kLimit, kLimit, 0));
            g.yOffset = static_cast<int>(intOr(f, "yoffset", -kLimit, kLimit, 0));
            g.xAdvance = static_cast<int>(intOr(f, "xadvance", -kLimit, kLimit, 0));
            g.page = static_cast<int>(intOr(f, "page", 0, static_cast<long>(kMaxPages) - 1, 0));
            _glyphs[g.id] = g;
        } else if (type == "kerning") {
            long a = 0, b = 0, amount = 0;
            if (!toInt(f, "first", 0, 0x10FFFF, a) || !toInt(f, "second", 0, 0x10FFFF, b) ||
                !toInt(f, "amount", -kLimit, kLimit, amount))
                continue;
            // The pair is packed into one key, the first code point in the upper 32 bits: 65 and
            // 86 give 65 * 2^32 + 86. getKerning must pack it the same way.
            _kernings[(static_cast<uint64_t>(a) << 32) | static_cast<uint64_t>(b)] = static_cast<int>(amount);
        }
    }
    return sawCommon && !_glyphs.empty();
}

// The pointer leads into the map, so it is good until parse runs again or the font is freed.
const BMFontConfiguration::Glyph* BMFontConfiguration::getGlyph(char32_t id) const {
    auto it = _glyphs.find(id);
    return it == _glyphs.end() ? nullptr : &it->second;
}

int BMFontConfiguration::getKerning(char32_t first, char32_t second) const {
    auto it = _kernings.find((static_cast<uint64_t>(first) << 32) | static_cast<uint64_t>(second));
    return it == _kernings.end() ? 0 : it->second;
}

}  // namespace engine
