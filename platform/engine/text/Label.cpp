/*
 * Lays out a text in a TrueType, system, bitmap or character-map font and queues it for drawing.
 * Setters that change the measurements call markDirty; the work waits until updateContent is
 * reached from a getter or from visit. That runs layoutAt, more than once when shrinking, then
 * applyLayout to publish the size and move letter sprites. draw turns the letters into quads
 * through buildQuads and hands the renderer commands that point into the label's own storage.
 * Letters fetched with getLetter become child sprites and are left out of the quads.
 */
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/scene/Director.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {
constexpr float kAdvanceFactor = 0.6f;
constexpr float kLineHeightFactor = 1.2f;
constexpr float kItalicSkew = 0.21255656f;  // tan(12 degrees)
constexpr size_t kMaxCodePoints = 1u << 16;  // longer texts are cut (a label is not a book)

TextureCache* textureCache() { return Director::getInstance()->getTextureCache(); }

// Shared by the create functions: setup runs only after init succeeded and returns whether the
// font could be set. On failure the label is released here and the caller gets null; on success it
// is autoreleased, so the caller must retain it or add it to a parent.
template <class F>
Label* makeLabel(F&& setup) {
    auto* l = new Label();
    if (l->init() && setup(l)) {
        l->autorelease();
        return l;
    }
    l->release();
    return nullptr;
}
}  // namespace

Label* Label::create() {
    return makeLabel([](Label*) { return true; });
}

Label* Label::createWithTTF(const TTFConfig& ttfConfig, const std::string& text, TextHAlignment hAlignment,
                            int maxLineWidth) {
    return makeLabel([&](Label* l) {
        // The font comes first because it is the one step that can fail. The later setters only
        // mark the layout dirty, so together they cost a single layout.
        if (!l->setTTFConfig(ttfConfig)) return false;
        l->setMaxLineWidth(static_cast<float>(maxLineWidth));
        l->setAlignment(hAlignment);
        l->setString(text);
        return true;
    });
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return makeLabel([&](Label* l) {
        TTFConfig config(fontFilePath, fontSize);
        if (!l->setTTFConfig(config)) return false;
        l->setDimensions(dimensions.width, dimensions.height);
        l->setAlignment(hAlignment, vAlignment);
        l->setString(text);
        return true;
    });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return makeLabel([&](Label* l) {
        // Nothing here sets _currentLabelType; the label keeps the type it was constructed with.
        // The name is only stored: glyphs come from the one file set through
        // GlyphAtlas::setSystemFontFile, or plain boxes are shown when that is empty.
        l->setSystemFontName(font);
        l->setSystemFontSize(fontSize);
        l->setDimensions(dimensions.width, dimensions.height);
        l->setAlignment(hAlignment, vAlignment);
        l->setString(text);
        return true;
    });
}

Label* Label::createWithBMFont(const std::string& bmfontPath, const std::string& text, TextHAlignment hAlignment,
                               int maxLineWidth, const Vec2& imageOffset) {
    return makeLabel([&](Label* l) {
        if (!l->setBMFontFilePath(bmfontPath, imageOffset)) return false;
        l->setMaxLineWidth(static_cast<float>(maxLineWidth));
        l->setAlignment(hAlignment);
        l->setString(text);
        return true;
    });
}

Label* Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap) {
    // The character-map labels start without text; the caller sets the string afterwards.
    return makeLabel([&](Label* l) { return l->setCharMap(charMapFile, itemWidth, itemHeight, startCharMap); });
}

Label* Label::createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap) {
    return makeLabel([&](Label* l) { return l->setCharMap(texture, itemWidth, itemHeight, startCharMap); });
}

Label* Label::createWithCharMap(const std::string& plistFile) {
    return makeLabel([&](Label* l) { return l->setCharMap(plistFile); });
}

Label::Label() = default;

// Gives back the references the label took itself: one per sprite made by getLetter, one per page
// texture, and those on the character map and the bitmap font.
Label::~Label() {
    for (auto& [i, s] : _letterSprites) s->release();
    for (Texture2D* t : _pageTextures) safeRelease(t);
    safeRelease(_charMapTexture);
    safeRelease(_fntConfig);
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP));
    return true;
}

bool Label::setTTFConfig(const TTFConfig& config) {
    // Both checks come before any member changes, so a refused config leaves the label as it was.
    if (config.fontFilePath.empty() || !FileUtils::getInstance()->isFileExist(config.fontFilePath)) {
        log("Label: font file %s not found", config.fontFilePath.c_str());
        return false;
    }
    // Written as a negation so that NaN is refused as well.
    if (!(config.fontSize > 0) || config.fontSize > 4096) return false;
    _ttfConfig = config;
    _currentLabelType = LabelType::TTF;
    _outlineSize = std::max(0, config.outlineSize);
    if (_outlineSize > 0) _currLabelEffect = LabelEffect::OUTLINE;
    _bold = config.bold;
    _italics = config.italics;
    _underline = config.underline;
    _strikethrough = config.strikethrough;
    markDirty();
    return true;
}

// The new pages are loaded and retained before the old ones are released. So a failure leaves the
// label unchanged, and a texture used by both fonts does not lose its last reference in between.
bool Label::setBMFontFilePath(const std::string& path, const Vec2&, float fontSize) {
    BMFontConfiguration* config = BMFontConfiguration::create(path);
    if (!config) return false;
    std::vector<Texture2D*> pages;
    for (const std::string& page : config->getPages()) {
        Texture2D* t = page.empty() ? nullptr : textureCache()->addImage(page);
        if (t) t->retain();
        // A page that did not load is kept as null so that the index stays the page id. layoutAt
        // marks letters on such a page as not drawable.
        pages.push_back(t);
    }
    // Only page 0 is required.
    if (pages.empty() || !pages[0]) {
        log("Label: the page texture of %s did not load", path.c_str());
        for (Texture2D* t : pages) safeRelease(t);
        return false;
    }
    for (Texture2D* t : _pageTextures) safeRelease(t);
    _pageTextures = std::move(pages);
    safeAssign(_fntConfig, config);
    _bmFontPath = path;
    // 0 stands for the font's own size; see getBMFontSize.
    _bmFontSize = fontSize > 0 ? fontSize : 0.f;
    _currentLabelType = LabelType::BMFONT;
    markDirty();
    return true;
}

bool Label::setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap) {
    Texture2D* t = textureCache()->addImage(charMapFile);
    return t && setCharMap(t, itemWidth, itemHeight, startCharMap);
}

bool Label::setCharMap(const std::string& plistFile) {
    ValueMap dict = FileUtils::getInstance()->getValueMapFromFile(plistFile);
    auto get = [&](const char* key) {
        auto it = dict.find(key);
        return it == dict.end() ? Value() : it->second;
    };
    const std::string texture = get("textureFilename").asString();
    if (texture.empty()) return false;
    const auto slash = plistFile.find_last_of('/');
    // The texture name is relative to the plist: fonts/digits.plist with digits.png gives
    // fonts/digits.png.
    const std::string dir = slash == std::string::npos ? std::string() : plistFile.substr(0, slash + 1);
    return setCharMap(dir + texture, get("itemWidth").asInt(), get("itemHeight").asInt(), get("firstChar").asInt());
}

bool Label::setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap) {
    // The item sizes must be positive because layoutAt divides the texture size by them.
    // startCharMap is the code point shown by the first cell.
    if (!texture || itemWidth <= 0 || itemHeight <= 0 || startCharMap < 0) return false;
    safeAssign(_charMapTexture, texture);
    _charMapItemWidth = itemWidth;
    _charMapItemHeight = itemHeight;
    _charMapStart = startCharMap;
    _currentLabelType = LabelType::CHARMAP;
    markDirty();
    return true;
}

void Label::setSystemFontName(const std::string& font) {
    _systemFont = font;
    // The other label types do not read the system font settings, so their layout stays current.
    if (_currentLabelType == LabelType::STRING_TEXTURE) markDirty();
}

void Label::setSystemFontSize(float fontSize) {
    // A size out of range, NaN included, is ignored and the previous one stays.
    if (!(fontSize > 0) || fontSize > 4096) return;
    _systemFontSize = fontSize;
    if (_currentLabelType == LabelType::STRING_TEXTURE) markDirty();
}

void Label::setBMFontSize(float fontSize) {
    _bmFontSize = fontSize > 0 ? fontSize : 0.f;
    markDirty();
}

float Label::getBMFontSize() const {
    if (_bmFontSize > 0) return _bmFontSize;
    return _fntConfig ? static_cast<float>(_fntConfig->getFontSize()) : 0.f;
}

// The size the text is really laid out at, which is below the nominal one when SHRINK had to
// reduce it.
float Label::getRenderingFontSize() {
    updateContent();
    return _renderingFontSize;
}

void Label::setString(const std::string& text) {
    // An empty decoded text never takes this shortcut, so setting an empty string always marks the
    // label dirty.
    if (text == _utf8Text && !_utf32Text.empty()) return;
    _utf8Text = text;
    _utf32Text = utf8ToUtf32(text);
    // Only the decoded text is cut. _utf8Text keeps the whole input, so setting the same long text
    // again is still recognised.
    if (_utf32Text.size() > kMaxCodePoints) _utf32Text.resize(kMaxCodePoints);
    markDirty();
}

// Counts lines after wrapping. An empty text has 0 lines; one that ends with a line feed has an
// empty last line that counts.
int Label::getStringNumLines() {
    updateContent();
    return static_cast<int>(_lineWidths.size());
}

// Counts code points, line feeds included, not bytes. Indices for getLetter run over the same
// range.
int Label::getStringLength() { return static_cast<int>(_utf32Text.size()); }

void Label::setTextColor(const Color4B& color) {
    _textColor = color;
    // Colour does not affect the layout. Quads read _textColor at each draw, but sprites made by
    // getLetter hold their own copy and need updating.
    updateColor();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    setHorizontalAlignment(h);
    setVerticalAlignment(v);
}

void Label::setHorizontalAlignment(TextHAlignment h) {
    if (h == _hAlignment) return;
    _hAlignment = h;
    markDirty();
}

void Label::setVerticalAlignment(TextVAlignment v) {
    if (v == _vAlignment) return;
    _vAlignment = v;
    markDirty();
}

void Label::setMaxLineWidth(float w) {
    // With 0 as the first argument std::max also turns NaN into 0.
    w = std::max(0.f, w);
    // While a width is set through setDimensions, that width decides the wrapping and this call is
    // ignored.
    if (_labelDimensions.width == 0 && w != _maxLineWidth) {
        _maxLineWidth = w;
        markDirty();
    }
}

void Label::setDimensions(float width, float height) {
    width = std::max(0.f, width);
    height = std::max(0.f, height);
    if (_overflow == Overflow::RESIZE_HEIGHT) height = 0;
    if (width == _labelDimensions.width && height == _labelDimensions.height) return;
    _labelDimensions = Size(width, height);
    // The width replaces the maximum line width too, so setting the width back to 0 also ends
    // wrapping until setMaxLineWidth is called again.
    _maxLineWidth = width;
    markDirty();
}

void Label::setLineBreakWithoutSpace(bool b) {
    if (b == _lineBreakWithoutSpaces) return;
    _lineBreakWithoutSpaces = b;
    markDirty();
}

void Label::enableWrap(bool enable) {
    if (enable == _enableWrap) return;
    _enableWrap = enable;
    markDirty();
}

void Label::setOverflow(Overflow overflow) {
    if (overflow == _overflow) return;
    _overflow = overflow;
    // The height is dropped for good: switching to another overflow mode later does not bring it
    // back.
    if (overflow == Overflow::RESIZE_HEIGHT) _labelDimensions.height = 0;
    markDirty();
}

void Label::setLineHeight(float height) {
    // 0 goes back to the height of the font; negative, NaN and huge values are ignored.
    if (!(height >= 0) || height > 1e6f) return;
    _lineHeightOverride = height;
    markDirty();
}

// Given for the nominal size, even when SHRINK draws the text smaller.
float Label::getLineHeight() const { return _lineHeightOverride > 0 ? _lineHeightOverride : lineHeightAt(nominalSize()); }

void Label::setLineSpacing(float spacing) {
    if (!std::isfinite(spacing)) return;
    _lineSpacing = spacing;
    markDirty();
}

void Label::setAdditionalKerning(float space) {
    if (!std::isfinite(space)) return;
    _additionalKerning = space;
    markDirty();
}

void Label::enableOutline(const Color4B& color, int size) {
    _effectColor = color;
    // A size of 0 or less keeps the outline size set before.
    if (size > 0) _outlineSize = size;
    _currLabelEffect = LabelEffect::OUTLINE;
}

// The shadow is a second copy of every letter quad, moved by offset. It changes no measurements,
// so the layout stays valid.
void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    _shadowEnabled = true;
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowBlurRadius = std::max(0, blurRadius);
}

void Label::enableGlow(const Color4B& color) {
    _effectColor = color;
    _currLabelEffect = LabelEffect::GLOW;
}

// Italics, underline and strikethrough are read by buildQuads at each draw and do not alter line
// widths, so no layout is needed.
void Label::enableItalics() { _italics = true; }
void Label::enableBold() { _bold = true; }
void Label::enableUnderline() { _underline = true; }
void Label::enableStrikethrough() { _strikethrough = true; }

void Label::disableEffect() { disableEffect(LabelEffect::ALL); }

void Label::disableEffect(LabelEffect effect) {
    switch (effect) {
        case LabelEffect::OUTLINE:
        case LabelEffect::GLOW:
            // Outline and glow share _currLabelEffect, of which one can be active. Disabling the
            // one that is not active leaves the other on.
            if (_currLabelEffect == effect) _currLabelEffect = LabelEffect::NORMAL;
            if (effect == LabelEffect::OUTLINE) _outlineSize = 0;
            break;
        case LabelEffect::SHADOW: _shadowEnabled = false; break;
        case LabelEffect::ITALICS: _italics = false; break;
        case LabelEffect::BOLD: _bold = false; break;
        case LabelEffect::UNDERLINE: _underline = false; break;
        case LabelEffect::STRIKETHROUGH: _strikethrough = false; break;
        case LabelEffect::ALL:
            _currLabelEffect = LabelEffect::NORMAL;
            _outlineSize = 0;
            _shadowEnabled = false;
            _italics = _bold = _underline = _strikethrough = false;
            break;
        case LabelEffect::NORMAL: break;
    }
}

// ---- Measuring ---------------------------------------------------------------------------------

float Label::nominalSize() const {
    // The size a layout starts from, before any shrinking. A character map has no font size, so
    // its cell height serves: cells 16 pixels high count as size 16.
    switch (_currentLabelType) {
        case LabelType::TTF: return _ttfConfig.fontSize;
        case LabelType::STRING_TEXTURE: return _systemFontSize;
        // Falls back to 1 so that divisions by the nominal size never meet 0.
        case LabelType::BMFONT: return getBMFontSize() > 0 ? getBMFontSize() : 1.f;
        case LabelType::CHARMAP: return static_cast<float>(_charMapItemHeight);
    }
    return 12.f;
}

// The factor that turns the font's metrics into label units. Bitmap fonts and character maps
// measure in pixels, so it is a ratio: a font made at 32 and shown at 24 gives 0.75. For TrueType
// and system fonts it is the size itself, because their metrics are fractions of the size. Code
// that uses the scale must keep the two meanings apart.
float Label::fontScale(float size) const {
    const float n = nominalSize();
    switch (_currentLabelType) {
        case LabelType::BMFONT: {
            const float own = _fntConfig && _fntConfig->getFontSize() > 0 ? static_cast<float>(_fntConfig->getFontSize()) : n;
            return own > 0 ? size / own : 1.f;
        }
        case LabelType::CHARMAP: return n > 0 ? size / n : 1.f;
        default: return size;
    }
}

// next is the following code point on the same line, or 0 for none, and adds its kerning in bitmap
// fonts. A code point the bitmap font lacks takes the replacement character's advance, or 0 when
// that is missing too; layoutAt picks the glyph to draw in the same way.
float Label::advanceOf(char32_t c, char32_t next, float scale) const {
    if (c == U'\n') return 0.f;
    switch (_currentLabelType) {
        case LabelType::BMFONT: {
            if (!_fntConfig) return 0.f;
            const auto* g = _fntConfig->getGlyph(c);
            if (!g) g = _fntConfig->getGlyph(kReplacementCharacter);
            if (!g) return 0.f;
            float a = static_cast<float>(g->xAdvance);
            if (next) a += static_cast<float>(_fntConfig->getKerning(c, next));
            return a * scale;
        }
        case LabelType::CHARMAP: return static_cast<float>(_charMapItemWidth) * scale;
        default: return kAdvanceFactor * scale;
    }
}

float Label::lineHeightAt(float size) const {
    // The override is meant for the nominal size and shrinks along with the text: 30 at nominal
    // size 20 becomes 15 when size 10 is tried.
    if (_lineHeightOverride > 0) {
        const float n = nominalSize();
        return n > 0 ? _lineHeightOverride * size / n : _lineHeightOverride;
    }
    switch (_currentLabelType) {
        case LabelType::BMFONT: return _fntConfig ? static_cast<float>(_fntConfig->getLineHeight()) * fontScale(size) : 0.f;
        case LabelType::CHARMAP: return static_cast<float>(_charMapItemHeight) * fontScale(size);
        default: return kLineHeightFactor * size;
    }
}

// Rebuilds the letters, line widths, text height and content size for one font size: it measures
// advances, splits the text into lines, then places each letter's box. It may run several times in
// a row, so nothing carries over from the last run. Coordinates have their origin at the label's
// bottom left with y upwards. _letters keeps one entry per code point at the same index as in the
// text, including those that are not drawn.
void Label::layoutAt(float size) {
    _renderingFontSize = size;
    const float scale = fontScale(size);
    const std::u32string& t = _utf32Text;
    const size_t n = t.size();
    _letters.assign(n, LetterInfo{});
    _lineWidths.clear();

    // Advance of each code point including the kerning with the next one on its line.
    std::vector<float> adv(n);
    // Line feeds break the kerning here, but wraps are not known yet. That is why the last letter
    // of each line is measured again without a next one, both in width() and when the boxes are
    // placed.
    for (size_t i = 0; i < n; ++i) adv[i] = advanceOf(t[i], i + 1 < n && t[i + 1] != U'\n' ? t[i + 1] : 0, scale);
    // Width of [a, b) on one line: the last letter has no kerning with a following one.
    auto width = [&](size_t a, size_t b) {
        // Also keeps b - a - 1 below from wrapping around. The additional kerning goes between
        // letters only: three letters of 10 with 2 extra make 30 + 4 = 34.
        if (b <= a) return 0.f;
        float w = 0;
        for (size_t i = a; i < b; ++i) w += i + 1 < b ? adv[i] : advanceOf(t[i], 0, scale);
        return w + _additionalKerning * static_cast<float>(b - a - 1);
    };

    // The same width for a run that only grows at its end, without summing the run again each
    // time (same sums in the same order as width(), so the results are equal): wrapping a long
    // text stays linear in its length.
    struct Run {
        size_t from = 0, to = 0;  // sum holds the advances of [from, to)
        float sum = 0;
    };
    auto runWidth = [&](Run& r, size_t a, size_t b) {
        if (b <= a) return 0.f;
        // The sum can be reused only if it starts at the same letter and has not gone past b - 1.
        // The letter at b - 1 is left out of the sum because, as the last one, it counts without
        // kerning.
        if (r.from != a || r.to > b - 1) {
            r.from = r.to = a;
            r.sum = 0;
        }
        while (r.to < b - 1) r.sum += adv[r.to++];
        const float w = r.sum + advanceOf(t[b - 1], 0, scale);
        return w + _additionalKerning * static_cast<float>(b - a - 1);
    };
    Run run, cut;

    // 0 means no wrapping. A width set as dimension wins over the maximum line width.
    const float maxW = _enableWrap ? (_labelDimensions.width > 0 ? _labelDimensions.width : _maxLineWidth) : 0.f;
    std::vector<std::pair<size_t, size_t>> lines;
    size_t p0 = 0;
    // Each turn handles one paragraph [p0, p1) up to a line feed or the end. An empty paragraph
    // still adds an empty line; an empty text adds none.
    while (p0 <= n && n > 0) {
        size_t p1 = p0;
        while (p1 < n && t[p1] != U'\n') ++p1;
        if (maxW <= 0) {
            lines.emplace_back(p0, p1);
        } else if (_lineBreakWithoutSpaces) {
            size_t start = p0;
            for (size_t k = p0; k < p1; ++k) {
                // Breaks before the letter that would overflow. k > start leaves at least one
                // letter on every line, however narrow. With letters 10 wide and a limit of 25,
                // abcde becomes ab, cd and e.
                if (k > start && runWidth(run, start, k + 1) > maxW) {
                    lines.emplace_back(start, k);
                    start = k;
                }
            }
            lines.emplace_back(start, p1);
        } else {
            // start is where the current line begins and k how far it is known to fit; words are
            // added whole. With letters 10 wide and a limit of 50, "ab cde f" breaks after ab,
            // since "ab cde" needs 60, and "cde f" fits exactly. The space at the break belongs to
            // no line.
            size_t start = p0, k = p0;
            while (k < p1) {
                if (t[k] == U' ') {
                    ++k;
                    continue;
                }
                size_t e = k;
                while (e < p1 && t[e] != U' ') ++e;
                if (runWidth(run, start, e) <= maxW) {
                    k = e;
                } else if (start == k) {
                    // A word longer than the line: cut it where it stops fitting.
                    size_t m = k + 1;
                    while (m < e && runWidth(cut, k, m + 1) <= maxW) ++m;
                    // m starts one past k, so at least one letter is used up and the loop moves on
                    // even if no letter fits. The rest of the word starts the next line.
                    lines.emplace_back(k, m);
                    start = k = m;
                } else {
                    // Blanks before the break are trimmed so that they do not widen the line and
                    // shift centred or right-aligned text.
                    size_t end = k;
                    while (end > start && t[end - 1] == U' ') --end;
                    lines.emplace_back(start, end);
                    start = k;
                }
            }
            // The rest of the paragraph is its last line; trailing spaces stay on it and count in
            // its width.
            lines.emplace_back(start, p1);
        }
        if (p1 >= n) break;
        p0 = p1 + 1;
        if (p0 == n) {  // a text ending with a line feed has an empty last line
            lines.emplace_back(n, n);
            break;
        }
    }

    const float lh = lineHeightAt(size);
    const size_t lineCount = lines.size();
    // The spacing goes between lines only: three lines of 24 with spacing 4 make 72 + 8 = 80.
    _textHeight = lineCount ? static_cast<float>(lineCount) * lh + static_cast<float>(lineCount - 1) * _lineSpacing : 0.f;
    float widest = 0;
    for (const auto& [a, b] : lines) {
        _lineWidths.push_back(width(a, b));
        widest = std::max(widest, _lineWidths.back());
    }

    Size content;
    // A dimension that is set fixes the content size even if the text is larger; otherwise the
    // text decides.
    content.width = _labelDimensions.width > 0 ? _labelDimensions.width : widest;
    content.height = _labelDimensions.height > 0 && _overflow != Overflow::RESIZE_HEIGHT ? _labelDimensions.height : _textHeight;
    _laidOutSize = content;

    // The y of the text's top edge. For a content height of 100 and a text height of 60 it is 100
    // at the top, 80 centred and 60 at the bottom. A text that is too tall sticks out accordingly,
    // by equal parts when centred.
    float blockTop = content.height;
    if (_vAlignment == TextVAlignment::CENTER) blockTop = (content.height + _textHeight) / 2;
    if (_vAlignment == TextVAlignment::BOTTOM) blockTop = _textHeight;

    for (size_t li = 0; li < lineCount; ++li) {
        const auto [a, b] = lines[li];
        float x = 0;
        if (_hAlignment == TextHAlignment::CENTER) x = (content.width - _lineWidths[li]) / 2;
        if (_hAlignment == TextHAlignment::RIGHT) x = content.width - _lineWidths[li];
        const float lineTop = blockTop - static_cast<float>(li) * (lh + _lineSpacing);
        for (size_t i = a; i < b; ++i) {
            LetterInfo& L = _letters[i];
            L.code = t[i];
            L.line = static_cast<int>(li);
            const float a0 = i + 1 < b ? adv[i] : advanceOf(t[i], 0, scale);
            // Blanks keep their advance but are not drawn, so they get no quad and getLetter
            // returns null for them.
            const bool blank = t[i] == U' ' || t[i] == U'\t' || t[i] == U'\r' || t[i] == 0x3000 || t[i] == 0xA0;
            switch (_currentLabelType) {
                case LabelType::BMFONT: {
                    const auto* g = _fntConfig ? _fntConfig->getGlyph(t[i]) : nullptr;
                    if (!g && _fntConfig) g = _fntConfig->getGlyph(kReplacementCharacter);
                    if (g) {
                        // yOffset counts down from the top of the line to the top of the glyph,
                        // while the box needs its bottom edge. With the line's top at 40, offset
                        // 4, height 20 and scale 1, the box spans 16 to 36.
                        L.box = Rect(x + static_cast<float>(g->xOffset) * scale,
                                     lineTop - (static_cast<float>(g->yOffset) + g->rect.size.height) * scale,
                                     g->rect.size.width * scale, g->rect.size.height * scale);
                        L.texRect = g->rect;
                        L.page = g->page;
                        // A glyph without area, or on a page that is missing or did not load, is
                        // laid out but not drawn.
                        L.drawable = !blank && g->rect.size.width > 0 && g->rect.size.height > 0 &&
                                     static_cast<size_t>(g->page) < _pageTextures.size() && _pageTextures[static_cast<size_t>(g->page)];
                    } else {
                        L.box = Rect(x, lineTop - lh, 0, lh);
                    }
                    break;
                }
                case LabelType::CHARMAP: {
                    L.box = Rect(x, lineTop - lh, a0, lh);
                    // Cells are numbered row by row from _charMapStart. With start 48 and 4
                    // columns, code 53 has index 5: column 1, row 1. Codes before the start or
                    // past the last full cell keep their advance but draw nothing.
                    const long idx = static_cast<long>(t[i]) - _charMapStart;
                    const int cols = _charMapTexture ? _charMapTexture->getPixelsWide() / _charMapItemWidth : 0;
                    const int rows = _charMapTexture ? _charMapTexture->getPixelsHigh() / _charMapItemHeight : 0;
                    if (idx >= 0 && cols > 0 && idx < static_cast<long>(cols) * rows) {
                        L.texRect = Rect(static_cast<float>((idx % cols) * _charMapItemWidth),
                                         static_cast<float>((idx / cols) * _charMapItemHeight),
                                         static_cast<float>(_charMapItemWidth), static_cast<float>(_charMapItemHeight));
                        L.drawable = !blank;
                    }
                    break;
                }
                default:
                    L.box = Rect(x, lineTop - lh, kAdvanceFactor * scale, lh);
                    // Used with the plain white texture when there is no glyph atlas; otherwise
                    // glyphBox supplies the cell.
                    L.texRect = Rect(0, 0, 2, 2);
                    L.drawable = !blank;
                    break;
            }
            x += a0 + _additionalKerning;
        }
    }
    // Line feeds and spaces dropped at a wrap belong to no line, so the loop above never reached
    // them. They get their code here so that _letters still mirrors the text index by index.
    for (size_t i = 0; i < n; ++i) {
        if (t[i] == U'\n') {
            _letters[i].code = U'\n';
            _letters[i].drawable = false;
        } else if (_letters[i].code == 0 && t[i] != 0) {
            _letters[i].code = t[i];  // dropped at a wrap (a space)
            _letters[i].drawable = false;
        }
    }
}

// Compares the measured text, not the content size, which equals the dimensions once they are set.
// The tolerance absorbs rounding in the summed advances.
bool Label::fitsDimensions() const {
    if (_textHeight > _labelDimensions.height + 0.001f) return false;
    for (float w : _lineWidths)
        if (w > _labelDimensions.width + 0.001f) return false;
    return true;
}

void Label::updateContent() {
    if (!_contentDirty) return;
    // Cleared before the work starts, so a getter reached from the calls below returns at once
    // instead of starting another layout.
    _contentDirty = false;
    const float nominal = nominalSize();
    layoutAt(nominal);
    if (_overflow == Overflow::SHRINK && _labelDimensions.width > 0 && _labelDimensions.height > 0 && !fitsDimensions()) {
        // The largest whole font size at which the text fits, 1 at the least.
        int lo = 1, hi = std::max(1, static_cast<int>(std::floor(nominal)) - (std::floor(nominal) == nominal ? 1 : 0));
        int best = 1;
        // Binary search, assuming that a text which fits at one size fits at all smaller ones. A
        // whole nominal size has just failed and is left out, so 20 searches 1 to 19. If 13 is the
        // largest that fits, the sizes tried are 10, 15, 12, 13 and 14.
        while (lo <= hi) {
            const int mid = lo + (hi - lo) / 2;
            layoutAt(static_cast<float>(mid));
            if (fitsDimensions()) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        // The last size tried need not be the best one (14 in that example), so the layout is done
        // again. If nothing fits, size 1 is used.
        layoutAt(static_cast<float>(best));
    }
    if (_overflow == Overflow::RESIZE_HEIGHT) _labelDimensions.height = 0;
    // Letters are not cut at the edge: one that crosses any side is hidden whole. layoutAt resets
    // the letters, so a hidden one can return after a change.
    if (_overflow == Overflow::CLAMP && _labelDimensions.width > 0 && _labelDimensions.height > 0) {
        const Rect area(0, 0, _laidOutSize.width, _laidOutSize.height);
        for (auto& L : _letters)
            if (L.drawable)
                L.visible = L.box.getMinX() >= -0.001f && L.box.getMaxX() <= area.getMaxX() + 0.001f &&
                            L.box.getMinY() >= -0.001f && L.box.getMaxY() <= area.getMaxY() + 0.001f;
    }
    applyLayout();
}

// Makes a finished layout visible to the node tree. Sprites handed out by getLetter follow the
// letter now at their index; those whose index is gone or no longer drawable are removed.
void Label::applyLayout() {
    // The anchor in points follows the new content size.
    Node::setContentSize(_laidOutSize);
    for (auto it = _letterSprites.begin(); it != _letterSprites.end();) {
        const size_t i = static_cast<size_t>(it->first);
        Sprite* s = it->second;
        if (i >= _letters.size() || !_letters[i].drawable) {
            // Gives up both references, the parent's by the removal and the label's own from
            // getLetter. A caller that keeps the sprite beyond a text change must have retained
            // it.
            s->removeFromParentAndCleanup(true);
            s->release();
            it = _letterSprites.erase(it);
            continue;
        }
        placeLetter(_letters[i], s);
        ++it;
    }
}

// Gives a letter sprite the same place, size and texture part as the quad it replaces. Scaling is
// uniform and taken from the width: a bitmap glyph 20 pixels wide in a box 15 wide gets 0.75.
void Label::placeLetter(const LetterInfo& L, Sprite* s) {
    // A new letter at this index may lie on another page of the font.
    if (Texture2D* page = pageTexture(L.page); page && s->getTexture() != page) s->setTexture(page);
    GlyphAtlas* atlas = _currentLabelType == LabelType::TTF || _currentLabelType == LabelType::STRING_TEXTURE
                            ? glyphAtlas()
                            : nullptr;
    if (atlas) {
        Rect cell;
        const Rect box = glyphBox(L, atlas, cell);
        s->setTextureRect(cell);
        s->setScale(cell.size.width > 0 ? box.size.width / cell.size.width : 1.f);
    } else {
        if (_currentLabelType != LabelType::TTF && _currentLabelType != LabelType::STRING_TEXTURE) s->setTextureRect(L.texRect);
        else s->setTextureRect(Rect(0, 0, L.box.size.width, L.box.size.height));
        s->setScale(_currentLabelType == LabelType::BMFONT || _currentLabelType == LabelType::CHARMAP
                        ? (L.texRect.size.width > 0 ? L.box.size.width / L.texRect.size.width : 1.f)
                        : 1.f);
    }
    s->setPosition(L.box.getMidX(), L.box.getMidY());
    s->setVisible(L.visible);
}

const Size& Label::getContentSize() const {
    // Lays out on demand, so the size is right directly after setString. The const_cast is needed
    // because the getter is const while the layout is kept in the object.
    if (_contentDirty) const_cast<Label*>(this)->updateContent();
    return _contentSize;
}

const Vec2& Label::getAnchorPointInPoints() const {
    if (_contentDirty) const_cast<Label*>(this)->updateContent();
    return Node::getAnchorPointInPoints();
}

const Mat4& Label::getNodeToParentTransform() const {
    // The transform depends on the anchor in points, which moves with the content size; a stale
    // layout would put the label in the wrong place.
    if (_contentDirty) const_cast<Label*>(this)->updateContent();
    return Node::getNodeToParentTransform();
}

// The reference shows the label's own storage, which the next layout overwrites.
const std::vector<Label::LetterInfo>& Label::getLettersInfo() {
    updateContent();
    return _letters;
}

const std::vector<float>& Label::getLinesWidth() {
    updateContent();
    return _lineWidths;
}

// May return null for a bitmap font whose page is out of range or did not load. TrueType and
// system fonts ignore the page number and fall back to the white texture, which shows letter
// boxes.
Texture2D* Label::pageTexture(int page) const {
    switch (_currentLabelType) {
        case LabelType::BMFONT:
            return page >= 0 && static_cast<size_t>(page) < _pageTextures.size() ? _pageTextures[static_cast<size_t>(page)] : nullptr;
        case LabelType::CHARMAP: return _charMapTexture;
        default:
            if (GlyphAtlas* atlas = glyphAtlas()) return atlas->getTexture();
            return textureCache()->getWhiteTexture();
    }
}

GlyphAtlas* Label::glyphAtlas() const {
    // The last branch is a temporary, so the whole expression yields a copy, which this reference
    // keeps alive until the function returns.
    const std::string& file = _currentLabelType == LabelType::TTF              ? _ttfConfig.fontFilePath
                              : _currentLabelType == LabelType::STRING_TEXTURE ? GlyphAtlas::getSystemFontFile()
                                                                               : std::string();
    if (file.empty()) return nullptr;
    // Looked up on every use rather than stored, because purgeAll destroys atlases and shrinking
    // changes the size. Fractions are rounded: 12.4 uses the atlas of size 12, and glyphBox scales
    // up the difference.
    return GlyphAtlas::get(file, static_cast<int>(std::lround(std::max(1.f, _renderingFontSize))));
}

// Returns the box to draw and writes the texture cell to texRect; the glyph is drawn into the
// atlas if this is its first use.
Rect Label::glyphBox(const LetterInfo& L, GlyphAtlas* atlas, Rect& texRect) {
    // The glyph's cell, at the label's size, centred on the letter's box.
    texRect = atlas->cellOf(L.code);
    // Makes up for rounding and for the atlas's largest size: text at 512 uses the atlas at 256,
    // so k is 2 and a cell of 154 by 308 is shown at 308 by 616.
    const float k = _renderingFontSize / static_cast<float>(atlas->getPixelSize());
    const Size cell = atlas->getCellSize();
    return Rect(L.box.getMidX() - cell.width * k / 2, L.box.getMidY() - cell.height * k / 2, cell.width * k, cell.height * k);
}

// Creates the sprite for a letter on the first request and returns the same one afterwards. The
// index counts code points of the text. Out-of-range indices, line feeds, blanks and letters
// without a usable glyph give null.
Sprite* Label::getLetter(int index) {
    updateContent();
    if (index < 0 || static_cast<size_t>(index) >= _letters.size()) return nullptr;
    const LetterInfo& L = _letters[static_cast<size_t>(index)];
    if (!L.drawable) return nullptr;
    auto it = _letterSprites.find(index);
    if (it != _letterSprites.end()) return it->second;
    Texture2D* tex = pageTexture(L.page);
    if (!tex) return nullptr;
    Sprite* s = Sprite::createWithTexture(tex, L.texRect);
    if (!s) return nullptr;
    // A reference of the label's own besides the parent's, so the map entry stays valid if someone
    // takes the sprite out of the label.
    s->retain();
    _letterSprites[index] = s;
    addChild(s);
    s->setColor(Color3B(_textColor.r, _textColor.g, _textColor.b));
    s->setOpacity(_textColor.a);
    // The layout is current (updateContent above): only the new letter needs placing.
    placeLetter(L, s);
    return s;
}

void Label::updateColor() {
    for (auto& [i, s] : _letterSprites) {
        s->setColor(Color3B(_textColor.r, _textColor.g, _textColor.b));
        s->setOpacity(_textColor.a);
    }
}

void Label::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // The layout must be current before the node's own visit, which uses the transform and draws
    // the child sprites.
    updateContent();
    Node::visit(renderer, parentTransform, parentFlags);
}

void Label::buildQuads() {
    // Text alpha and node opacity multiply in whole numbers: 200 and 128 give 25600 / 255 = 100.
    const uint8_t alpha = static_cast<uint8_t>(_textColor.a * _displayedOpacity / 255);
    // Tints by the displayed colour, then multiplies by alpha, since the quads carry premultiplied
    // colours: red 200 under white at alpha 100 becomes 78.
    auto colour = [&](const Color4B& c, uint8_t a) {
        return Color4B(static_cast<uint8_t>(c.r * _displayedColor.r / 255 * a / 255),
                       static_cast<uint8_t>(c.g * _displayedColor.g / 255 * a / 255),
                       static_cast<uint8_t>(c.b * _displayedColor.b / 255 * a / 255), a);
    };
    const Color4B text = colour(_textColor, alpha);
    const Color4B shadow = colour(_shadowColor, static_cast<uint8_t>(_shadowColor.a * alpha / 255));
    // The storage is reused (cleared, not freed): commands queued by an earlier visit in the
    // same frame still point into it.
    size_t pages = _currentLabelType == LabelType::BMFONT ? std::max<size_t>(1, _pageTextures.size()) : 1;
    if (_pageQuads.size() < pages) _pageQuads.resize(pages);
    if (_pageShadowQuads.size() < pages) _pageShadowQuads.resize(pages);
    for (auto& q : _pageQuads) q.clear();
    for (auto& q : _pageShadowQuads) q.clear();
    _lineQuads.clear();
    auto quadOf = [&](const Rect& box, const Rect& texRect, Texture2D* tex, const Color4B& c, float dx, float dy) {
        V3F_C4B_T2F_Quad q;
        // Italics are a shear: the top edge moves right and the bottom stays, by about 5.1 for a
        // box 24 high. The line widths are not changed by it.
        const float skew = _italics ? kItalicSkew * box.size.height : 0.f;
        q.bl.vertices = Vec3(box.getMinX() + dx, box.getMinY() + dy, 0);
        q.br.vertices = Vec3(box.getMaxX() + dx, box.getMinY() + dy, 0);
        q.tl.vertices = Vec3(box.getMinX() + dx + skew, box.getMaxY() + dy, 0);
        q.tr.vertices = Vec3(box.getMaxX() + dx + skew, box.getMaxY() + dy, 0);
        // Without a texture the quad covers the full 0 to 1 range, as the underline quads do.
        // Texture rows count downwards, so the top corners take the smaller t.
        float l = 0, r = 1, t = 0, b = 1;
        if (tex && tex->getPixelsWide() > 0 && tex->getPixelsHigh() > 0) {
            l = texRect.getMinX() / static_cast<float>(tex->getPixelsWide());
            r = texRect.getMaxX() / static_cast<float>(tex->getPixelsWide());
            t = texRect.getMinY() / static_cast<float>(tex->getPixelsHigh());
            b = texRect.getMaxY() / static_cast<float>(tex->getPixelsHigh());
        }
        q.tl.texCoords = {l, t};
        q.bl.texCoords = {l, b};
        q.tr.texCoords = {r, t};
        q.br.texCoords = {r, b};
        for (auto* v : {&q.tl, &q.bl, &q.tr, &q.br}) v->colors = c;
        return q;
    };
    // TrueType and system-font letters are drawn from the font's glyphs when it can be read.
    GlyphAtlas* atlas = _currentLabelType == LabelType::TTF || _currentLabelType == LabelType::STRING_TEXTURE
                            ? glyphAtlas()
                            : nullptr;
    for (size_t i = 0; i < _letters.size(); ++i) {
        const LetterInfo& L = _letters[i];
        // A letter with a sprite of its own is drawn as a child; adding its quad as well would
        // draw it twice.
        if (!L.drawable || !L.visible || _letterSprites.count(static_cast<int>(i))) continue;
        // Quads are sorted by page because each command takes one texture. The other font types
        // have a single texture and use list 0.
        const size_t page = _currentLabelType == LabelType::BMFONT ? static_cast<size_t>(L.page) : 0;
        if (page >= _pageQuads.size()) continue;
        Texture2D* tex = pageTexture(L.page);
        Rect texRect = L.texRect;
        // glyphBox replaces texRect with the atlas cell, so it has to run before the quad is
        // built.
        const Rect box = atlas ? glyphBox(L, atlas, texRect) : L.box;
        _pageQuads[page].push_back(quadOf(box, texRect, tex, text, 0, 0));
        if (_shadowEnabled)
            _pageShadowQuads[page].push_back(quadOf(box, texRect, tex, shadow, _shadowOffset.width, _shadowOffset.height));
    }
    if (_underline || _strikethrough) {
        const float lh = lineHeightAt(_renderingFontSize);
        // One pass over the letters: each line's drawn extent and the bottom of its last letter.
        struct Extent {
            float minX = 1e30f, maxX = -1e30f, bottom = 0;
            bool any = false;
        };
        std::vector<Extent> extents(_lineWidths.size());
        for (const auto& L : _letters) {
            if (!L.drawable || L.line < 0 || static_cast<size_t>(L.line) >= extents.size()) continue;
            Extent& e = extents[static_cast<size_t>(L.line)];
            e.minX = std::min(e.minX, L.box.getMinX());
            e.maxX = std::max(e.maxX, L.box.getMaxX());
            e.bottom = L.box.getMinY();
            e.any = true;
        }
        for (const Extent& e : extents) {
            if (!e.any) continue;
            // A twelfth of the line height, at least 1: a line height of 24 gives 2. A
            // strikethrough is centred half a line height above the bottom, here from 11 to 13.
            const float thickness = std::max(1.f, lh / 12.f);
            const float y = _underline ? e.bottom : e.bottom + lh / 2 - thickness / 2;
            _lineQuads.push_back(quadOf(Rect(e.minX, y, e.maxX - e.minX, thickness), Rect(0, 0, 2, 2), nullptr, text, 0, 0));
        }
    }
}

// Expects the layout that visit has just brought up to date. The renderer receives pointers to
// commands kept in the label, and those point into its quad lists, so both must stay in place
// until the frame is rendered.
void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    if (!renderer || _utf32Text.empty()) return;
    buildQuads();
    if (_quadCommands.size() < _pageQuads.size()) {
        // Commands queued earlier this frame must not move: grow only between frames' draws.
        _quadCommands.reserve(std::max<size_t>(_pageQuads.size(), 4));
        _quadCommands.resize(_pageQuads.size());
    }
    if (_shadowCommands.size() < _pageShadowQuads.size()) {
        _shadowCommands.reserve(std::max<size_t>(_pageShadowQuads.size(), 4));
        _shadowCommands.resize(_pageShadowQuads.size());
    }
    // The shadows of every page first, each with its own page's texture, then the letters.
    for (size_t p = 0; _shadowEnabled && p < _pageShadowQuads.size(); ++p) {
        if (_pageShadowQuads[p].empty()) continue;
        _shadowCommands[p].init(_globalZOrder, pageTexture(static_cast<int>(p)), getGLProgramState(), _blendFunc,
                                _pageShadowQuads[p].data(), _pageShadowQuads[p].size(), transform, flags);
        _shadowCommands[p].setOwner(this);
        renderer->addCommand(&_shadowCommands[p]);
    }
    for (size_t p = 0; p < _pageQuads.size(); ++p) {
        if (_pageQuads[p].empty()) continue;
        _quadCommands[p].init(_globalZOrder, pageTexture(static_cast<int>(p)), getGLProgramState(), _blendFunc,
                              _pageQuads[p].data(), _pageQuads[p].size(), transform, flags);
        _quadCommands[p].setOwner(this);
        renderer->addCommand(&_quadCommands[p]);
    }
    // The lines need the white texture and so a command of their own, queued after the letters.
    if (!_lineQuads.empty()) {
        _lineCommand.init(_globalZOrder, textureCache()->getWhiteTexture(), getGLProgramState(), _blendFunc,
                          _lineQuads.data(), _lineQuads.size(), transform, flags);
        _lineCommand.setOwner(this);
        renderer->addCommand(&_lineCommand);
    }
}

}  // namespace engine
