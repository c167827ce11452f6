#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"
#include "engine/scene/Node.h"
#include "engine/text/TTFConfig.h"
#include "engine/text/TextAlignment.h"

namespace engine {

class BMFontConfiguration;
class GlyphAtlas;
class Sprite;
class Texture2D;

enum class LabelEffect { NORMAL, OUTLINE, SHADOW, GLOW, ITALICS, BOLD, UNDERLINE, STRIKETHROUGH, ALL };

// A text node. Its measurements are fixed and documented, so layouts are the same everywhere:
// - TrueType and system-font labels: every code point but a line feed advances 0.6 x the font
//   size; a line is 1.2 x the font size high; a letter's box is (0.6 x size, 1.2 x size). The
//   letters show the font's glyphs (GlyphAtlas; system fonts use its system font file), or
//   plain boxes when the font file cannot be read.
// - Bitmap-font labels: the .fnt advances, offsets, kerning pairs and line height, scaled by
//   the set font size / the font's own size.
// - Char-map labels: every item is itemWidth x itemHeight.
// The line height can be replaced (setLineHeight); line spacing is added between lines and the
// additional kerning after every letter but a line's last. Text wraps at the dimensions' width
// (or the maximum line width) at spaces, or anywhere with setLineBreakWithoutSpace. Invalid
// UTF-8 shows U+FFFD. Whitespace letters have no letter sprite.
class Label : public Node {
public:
    enum class Overflow { NONE, CLAMP, SHRINK, RESIZE_HEIGHT };
    enum class LabelType { TTF, BMFONT, CHARMAP, STRING_TEXTURE };

    static Label* create();
    // Null when the font file does not exist.
    static Label* createWithTTF(const TTFConfig& ttfConfig, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0);
    static Label* createWithTTF(const std::string& text, const std::string& fontFilePath, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    // Null when the .fnt file is missing or unusable.
    static Label* createWithBMFont(const std::string& bmfontPath, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2::ZERO);
    static Label* createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
    static Label* createWithCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
    // A char-map description: a plist with "textureFilename" (beside it), "itemWidth",
    // "itemHeight" and "firstChar".
    static Label* createWithCharMap(const std::string& plistFile);

    ~Label() override;

    bool init() override;

    virtual bool setTTFConfig(const TTFConfig& ttfConfig);
    const TTFConfig& getTTFConfig() const { return _ttfConfig; }
    virtual bool setBMFontFilePath(const std::string& bmfontFilePath, const Vec2& imageOffset = Vec2::ZERO,
                                   float fontSize = 0);
    const std::string& getBMFontFilePath() const { return _bmFontPath; }
    virtual bool setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
    virtual bool setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
    virtual bool setCharMap(const std::string& plistFile);
    virtual void setSystemFontName(const std::string& font);
    const std::string& getSystemFontName() const { return _systemFont; }
    virtual void setSystemFontSize(float fontSize);
    float getSystemFontSize() const { return _systemFontSize; }
    void setBMFontSize(float fontSize);
    float getBMFontSize() const;
    // The size the text is drawn at (smaller than the set size after shrinking).
    float getRenderingFontSize();
    LabelType getLabelType() const { return _currentLabelType; }

    virtual void setString(const std::string& text);
    virtual const std::string& getString() const { return _utf8Text; }
    int getStringNumLines();
    // Code points of the text.
    int getStringLength();

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }

    void setAlignment(TextHAlignment hAlignment) { setHorizontalAlignment(hAlignment); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    void setMaxLineWidth(float maxLineWidth);
    float getMaxLineWidth() const { return _maxLineWidth; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _labelDimensions; }
    void setWidth(float width) { setDimensions(width, _labelDimensions.height); }
    float getWidth() const { return _labelDimensions.width; }
    void setHeight(float height) { setDimensions(_labelDimensions.width, height); }
    float getHeight() const { return _labelDimensions.height; }
    void setLineBreakWithoutSpace(bool breakWithoutSpace);
    bool isLineBreakWithoutSpace() const { return _lineBreakWithoutSpaces; }
    void enableWrap(bool enable);
    bool isWrapEnabled() const { return _enableWrap; }
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return _overflow; }
    void setClipMarginEnabled(bool clip) { _clipEnabled = clip; }
    bool isClipMarginEnabled() const { return _clipEnabled; }

    // The height of one line (before line spacing).
    void setLineHeight(float height);
    float getLineHeight() const;
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return _lineSpacing; }
    void setAdditionalKerning(float space);
    float getAdditionalKerning() const { return _additionalKerning; }

    void enableOutline(const Color4B& outlineColor, int outlineSize = -1);
    void enableShadow(const Color4B& shadowColor = Color4B::BLACK, const Size& offset = Size(2, -2), int blurRadius = 0);
    void enableGlow(const Color4B& glowColor);
    void enableItalics();
    void enableBold();
    void enableUnderline();
    void enableStrikethrough();
    void disableEffect();
    void disableEffect(LabelEffect effect);
    bool isShadowEnabled() const { return _shadowEnabled; }
    const Size& getShadowOffset() const { return _shadowOffset; }
    int getShadowBlurRadius() const { return _shadowBlurRadius; }
    const Color4B& getShadowColor() const { return _shadowColor; }
    int getOutlineSize() const { return _outlineSize; }
    const Color4B& getEffectColor() const { return _effectColor; }
    LabelEffect getLabelEffectType() const { return _currLabelEffect; }
    bool isBold() const { return _bold; }
    bool isItalics() const { return _italics; }
    bool isUnderline() const { return _underline; }
    bool isStrikethrough() const { return _strikethrough; }

    // Lays the text out now (otherwise it happens when a size or letter is asked for, or at the
    // next draw).
    void updateContent();

    // The sprite of the letter at a code-point index; null out of range and for whitespace.
    // Made on first request as a child of the label, it follows the layout afterwards.
    virtual Sprite* getLetter(int letterIndex);

    // These lay the text out first when it changed.
    const Size& getContentSize() const override;
    const Vec2& getAnchorPointInPoints() const override;
    const Mat4& getNodeToParentTransform() const override;
    void setBlendFunc(const BlendFunc& blend) { _blendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    // The laid-out box of each code point (label space), for tests and widgets.
    struct LetterInfo {
        char32_t code = 0;
        Rect box;       // where the glyph is drawn
        Rect texRect;   // glyph rectangle in its page texture
        int page = 0;
        int line = 0;
        bool drawable = false;  // has a glyph to draw (not whitespace, not missing)
        bool visible = true;    // not clipped away
    };
    const std::vector<LetterInfo>& getLettersInfo();
    // Width of each laid-out line.
    const std::vector<float>& getLinesWidth();

    Label();

protected:

    void updateColor() override;

private:
    float fontScale(float size) const;
    float nominalSize() const;
    float advanceOf(char32_t c, char32_t next, float scale) const;
    float lineHeightAt(float scale) const;
    // The glyphs of the font (null: letters are drawn as their boxes).
    GlyphAtlas* glyphAtlas() const;
    // Where a letter's glyph cell is drawn, and its rectangle in the atlas.
    Rect glyphBox(const LetterInfo& letter, GlyphAtlas* atlas, Rect& texRect);
    void layoutAt(float size);
    bool fitsDimensions() const;
    void applyLayout();
    void placeLetter(const LetterInfo& letter, Sprite* sprite);
    Texture2D* pageTexture(int page) const;
    void markDirty() { _contentDirty = true; }
    void buildQuads();

    LabelType _currentLabelType = LabelType::STRING_TEXTURE;
    std::string _utf8Text;
    std::u32string _utf32Text;
    TTFConfig _ttfConfig;
    std::string _systemFont = "Helvetica";
    float _systemFontSize = 12.f;
    std::string _bmFontPath;
    BMFontConfiguration* _fntConfig = nullptr;
    float _bmFontSize = 0.f;
    std::vector<Texture2D*> _pageTextures;  // retained
    Texture2D* _charMapTexture = nullptr;   // retained
    int _charMapItemWidth = 0;
    int _charMapItemHeight = 0;
    int _charMapStart = 0;

    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    float _maxLineWidth = 0.f;
    Size _labelDimensions;
    bool _lineBreakWithoutSpaces = false;
    bool _enableWrap = true;
    Overflow _overflow = Overflow::NONE;
    bool _clipEnabled = false;
    float _lineHeightOverride = 0.f;
    float _lineSpacing = 0.f;
    float _additionalKerning = 0.f;
    Color4B _textColor = Color4B::WHITE;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;

    LabelEffect _currLabelEffect = LabelEffect::NORMAL;
    Color4B _effectColor = Color4B::BLACK;
    int _outlineSize = 0;
    bool _shadowEnabled = false;
    Color4B _shadowColor = Color4B::BLACK;
    Size _shadowOffset;
    int _shadowBlurRadius = 0;
    bool _bold = false, _italics = false, _underline = false, _strikethrough = false;

    // Layout results.
    mutable bool _contentDirty = true;
    float _renderingFontSize = 0.f;
    std::vector<LetterInfo> _letters;
    std::vector<float> _lineWidths;
    float _textHeight = 0.f;
    Size _laidOutSize;
    std::map<int, Sprite*> _letterSprites;  // children, also retained here

    // Drawing.
    std::vector<std::vector<V3F_C4B_T2F_Quad>> _pageQuads;
    std::vector<QuadCommand> _quadCommands;
    std::vector<std::vector<V3F_C4B_T2F_Quad>> _pageShadowQuads;  // by page, like _pageQuads
    std::vector<QuadCommand> _shadowCommands;
    std::vector<V3F_C4B_T2F_Quad> _lineQuads;
    QuadCommand _lineCommand;
};

}  // namespace engine
