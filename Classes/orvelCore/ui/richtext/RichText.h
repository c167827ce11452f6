#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Value.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace kx {

class RichElement;

// The framework's markup text widget. A small XML markup (see MyXMLVisitor
// for its tags) becomes a list of rich elements, which formatText lays out
// as rows of labels, sprites and nodes (the widget's renderers): wrapped at
// the widget's width (per word or per character), or, while the widget
// ignores its size, one renderer per element with rows only at line breaks.
// Every renderer is centred vertically in its row; the row count, the real
// size (widest row, sum of row heights) and the letter sprites of the text
// renderers describe the last layout.
//
// Defaults (fonts, colours, link style, wrap mode, vertical space) live in
// a map keyed by the KEY_* texts below. Positions and separators of texts
// count code points. Engine thread only.
class RichText : public engine::ui::Widget {
public:
    enum WrapMode : int {
        WRAP_PER_WORD = 0,
        WRAP_PER_CHAR = 1,
    };
    using OpenUrlHandler = std::function<void(const std::string& url)>;

    static const std::string KEY_VERTICAL_SPACE;
    static const std::string KEY_WRAP_MODE;
    static const std::string KEY_FONT_COLOR_STRING;
    static const std::string KEY_FONT_SIZE;
    static const std::string KEY_FONT_SMALL;
    static const std::string KEY_FONT_BIG;
    static const std::string KEY_FONT_FACE;
    static const std::string KEY_TEXT_BOLD;
    static const std::string KEY_TEXT_ITALIC;
    static const std::string KEY_TEXT_LINE;
    static const std::string VALUE_TEXT_LINE_NONE;
    static const std::string VALUE_TEXT_LINE_DEL;
    static const std::string VALUE_TEXT_LINE_UNDER;
    static const std::string KEY_TEXT_STYLE;
    static const std::string VALUE_TEXT_STYLE_NONE;
    static const std::string VALUE_TEXT_STYLE_OUTLINE;
    static const std::string VALUE_TEXT_STYLE_SHADOW;
    static const std::string VALUE_TEXT_STYLE_GLOW;
    static const std::string KEY_TEXT_OUTLINE_COLOR;
    static const std::string KEY_TEXT_OUTLINE_SIZE;
    static const std::string KEY_TEXT_SHADOW_COLOR;
    static const std::string KEY_TEXT_SHADOW_OFFSET_WIDTH;
    static const std::string KEY_TEXT_SHADOW_OFFSET_HEIGHT;
    static const std::string KEY_TEXT_SHADOW_BLUR_RADIUS;
    static const std::string KEY_TEXT_GLOW_COLOR;
    static const std::string KEY_URL;
    static const std::string KEY_ANCHOR_FONT_COLOR_STRING;
    static const std::string KEY_ANCHOR_TEXT_BOLD;
    static const std::string KEY_ANCHOR_TEXT_ITALIC;
    static const std::string KEY_ANCHOR_TEXT_LINE;
    static const std::string KEY_ANCHOR_TEXT_STYLE;
    static const std::string KEY_ANCHOR_TEXT_OUTLINE_COLOR;
    static const std::string KEY_ANCHOR_TEXT_OUTLINE_SIZE;
    static const std::string KEY_ANCHOR_TEXT_SHADOW_COLOR;
    static const std::string KEY_ANCHOR_TEXT_SHADOW_OFFSET_WIDTH;
    static const std::string KEY_ANCHOR_TEXT_SHADOW_OFFSET_HEIGHT;
    static const std::string KEY_ANCHOR_TEXT_SHADOW_BLUR_RADIUS;
    static const std::string KEY_ANCHOR_TEXT_GLOW_COLOR;

    static RichText* create();
    // Null when the markup is malformed.
    static RichText* createWithXML(const std::string& xml, const engine::ValueMap& defaults = {},
                                   const OpenUrlHandler& handleOpenUrl = nullptr);

    ~RichText() override;

    bool init() override;
    // Initialises the widget (once in its life), takes the known keys of
    // `defaults`, the link handler, and appends the markup's elements
    // (wrapped in a font tag of the current face, size and colour). False
    // for malformed markup: the elements read before the fault stay.
    bool initWithXML(const std::string& xml, const engine::ValueMap& defaults = {},
                     const OpenUrlHandler& handleOpenUrl = nullptr);

    // ---- Elements (each retained while listed) -----------------------------
    void insertElement(RichElement* element, int index);
    void pushBackElement(RichElement* element);
    void removeElement(int index);
    void removeElement(RichElement* element);
    void removeAllElements();
    const std::vector<RichElement*>& getElements() const { return _richElements; }

    // ---- Defaults -------------------------------------------------------------------
    void setWrapMode(WrapMode wrapMode);
    WrapMode getWrapMode() const;
    void setFontColor(const std::string& color);
    std::string getFontColor() const;
    engine::Color3B getFontColor3B() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setFontFace(const std::string& face);
    std::string getFontFace() const;
    void setAnchorFontColor(const std::string& color);
    std::string getAnchorFontColor() const;
    engine::Color3B getAnchorFontColor3B() const;
    void setAnchorTextBold(bool enable);
    bool isAnchorTextBoldEnabled() const;
    void setAnchorTextItalic(bool enable);
    bool isAnchorTextItalicEnabled() const;
    void setAnchorTextDel(bool enable);
    bool isAnchorTextDelEnabled() const;
    void setAnchorTextUnderline(bool enable);
    bool isAnchorTextUnderlineEnabled() const;
    void setAnchorTextOutline(bool enable, const engine::Color3B& outlineColor = engine::Color3B::WHITE,
                              int outlineSize = -1);
    bool isAnchorTextOutlineEnabled() const;
    engine::Color3B getAnchorTextOutlineColor3B() const;
    int getAnchorTextOutlineSize() const;
    void setAnchorTextShadow(bool enable, const engine::Color3B& shadowColor = engine::Color3B::BLACK,
                             const engine::Size& offset = engine::Size(2.0f, -2.0f), int blurRadius = 0);
    bool isAnchorTextShadowEnabled() const;
    engine::Color3B getAnchorTextShadowColor3B() const;
    engine::Size getAnchorTextShadowOffset() const;
    int getAnchorTextShadowBlurRadius() const;
    void setAnchorTextGlow(bool enable, const engine::Color3B& glowColor = engine::Color3B::WHITE);
    bool isAnchorTextGlowEnabled() const;
    engine::Color3B getAnchorTextGlowColor3B() const;
    void setVerticalSpace(float space);
    float getVerticalSpace() const;
    // Copies every known key present in the map.
    void setDefaults(const engine::ValueMap& defaults);
    engine::ValueMap getDefaults() const;

    // ---- Markup tags (shared by every widget) ----------------------------------
    // What a tag makes of its attributes: a style for the text inside it
    // (KEY_* to values; empty: none) and an element to append (or null).
    using VisitEnterHandler = std::function<std::pair<engine::ValueMap, RichElement*>(const engine::ValueMap&)>;
    static void setTagDescription(const std::string& tag, bool isFontElement, VisitEnterHandler handleVisitEnter);
    static void removeTagDescription(const std::string& tag);

    // ---- Colours -------------------------------------------------------------------------
    // "#rgb" (each digit x 17), "#rrggbb" or "#rrggbbaa" (alpha ignored);
    // anything else is white.
    static engine::Color3B color3BWithString(const std::string& color);
    static std::string stringWithColor3B(const engine::Color3B& color);
    static std::string stringWithColor4B(const engine::Color4B& color);

    // ---- Layout -----------------------------------------------------------------------------
    void ignoreContentAdaptWithSize(bool ignore) override;
    // Lays the elements out when something changed since the last layout.
    void formatText();
    bool isFormatTextDirty() const { return _formatTextDirty; }
    int getRowCount() const { return _rowCount; }
    const engine::Size& getRealSize() const { return _realSize; }
    // The letter sprites of the last layout's text renderers, in order (made
    // when first asked for after a layout).
    std::vector<engine::Sprite*> getAllLetters();
    engine::Size getVirtualRendererSize() const override;

    // ---- Links ------------------------------------------------------------------------------
    void setOpenUrlHandler(const OpenUrlHandler& handleOpenUrl) { _handleOpenUrl = handleOpenUrl; }
    // The handler when there is one, otherwise the browser.
    void openUrl(const std::string& url);

protected:
    RichText();

    void adaptRenderers() override;

private:
    struct TextStyle;

    void handleTextRenderer(const std::string& text, const TextStyle& style);
    void handleImageRenderer(const std::string& filePath, const engine::Color3B& color, uint8_t opacity, int width,
                             int height, const std::string& url);
    void handleCustomRenderer(engine::Node* renderer);
    void addNewLine();
    void pushToContainer(engine::Node* renderer);
    void formarRenderers();
    void updateLetters();
    void removeRenderers();
    engine::Label* makeTextLabel(const std::u32string& text, const TextStyle& style);
    bool isFontFile(const std::string& fontName);
    int findSplitPositionForWord(engine::Label* label, const std::u32string& text, float rowSpace);
    int findSplitPositionForChar(engine::Label* label, const std::u32string& text, float rowSpace);

    std::vector<RichElement*> _richElements;  // retained
    bool _formatTextDirty = true;
    bool _initialised = false;
    std::vector<std::vector<engine::Node*>> _elementRenders;  // retained while a layout runs
    float _leftSpaceWidth = 0;
    engine::ValueMap _defaults;
    OpenUrlHandler _handleOpenUrl;
    int _rowCount = 0;
    engine::Size _realSize;
    engine::Size _laidOutSize;  // what the widget adapts to while it ignores its size
    std::vector<engine::Sprite*> _letters;  // retained
    std::vector<engine::Label*> _letterLabels;  // retained: the text renderers of the last layout
    bool _lettersDirty = false;
    std::vector<std::pair<std::string, bool>> _fontFiles;  // font name -> is a file, for one layout
};

}  // namespace kx
