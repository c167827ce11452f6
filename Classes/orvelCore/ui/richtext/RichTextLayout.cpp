// The rich-text widget's layout: elements into renderers, rows and their
// placement, the split rules of texts that do not fit their row.
#include <algorithm>
#include <unordered_set>

#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "orvelCore/ui/richtext/ListenerComponent.h"
#include "orvelCore/ui/richtext/RichElementCustomNode.h"
#include "orvelCore/ui/richtext/RichElementImage.h"
#include "orvelCore/ui/richtext/RichElementText.h"
#include "orvelCore/ui/richtext/RichText.h"

namespace kx {

// What a text renderer is made of.
struct RichText::TextStyle {
    std::string fontName;
    float fontSize = 12;
    engine::Color3B color;
    uint8_t opacity = 255;
    uint32_t flags = 0;
    std::string url;
    engine::Color3B outlineColor;
    int outlineSize = -1;
    engine::Color3B shadowColor;
    engine::Size shadowOffset;
    int shadowBlurRadius = 0;
    engine::Color3B glowColor;

    // Every value is copied into the style, so one element can be turned into several labels while
    // its text is cut over rows, without reading the element again.
    explicit TextStyle(const RichElementText& e)
        : fontName(e.getFontName()),
          fontSize(e.getFontSize()),
          color(e.getColor()),
          opacity(e.getOpacity()),
          flags(e.getFlags()),
          url(e.getUrl()),
          outlineColor(e.getOutlineColor()),
          outlineSize(e.getOutlineSize()),
          shadowColor(e.getShadowColor()),
          shadowOffset(e.getShadowOffset()),
          shadowBlurRadius(e.getShadowBlurRadius()),
          glowColor(e.getGlowColor()) {}
};

namespace {

// Only ASCII letters and digits hold a word together. Everything else is a place to cut, so an
// accented letter, an ideograph, an apostrophe or a hyphen counts as a separator too.
bool isSeparator(char32_t c) {
    return !((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9'));
}

bool isWhiteSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f';
}

// `from` must not lie past the end of the text, or substr throws; a `count` that runs past the end
// is cut to what is there.
std::string utf8Of(const std::u32string& text, size_t from, size_t count) {
    return engine::utf32ToUtf8(text.substr(from, count));
}

// Measures by overwriting the label's string, and does not put the old one back. Pass only a label
// that will not be shown, and read its full width before the first call.
float widthOf(engine::Label* label, const std::u32string& text, size_t count) {
    label->setString(utf8Of(text, 0, count));
    return label->getContentSize().width;
}

void watchLink(engine::Node* renderer, const std::string& url, RichText* widget) {
    ListenerComponent::create(renderer, url, [widget](const std::string& link) { widget->openUrl(link); });
}

}  // namespace

// The answer for each font name is remembered in a short list, so a layout with many labels asks
// the file system once per name. formatText empties the list, so a font file that appears later is
// noticed by the next layout that runs.
bool RichText::isFontFile(const std::string& fontName) {
    for (const auto& [name, isFile] : _fontFiles)
        if (name == fontName) return isFile;
    const bool isFile = engine::FileUtils::getInstance()->isFileExist(fontName);
    _fontFiles.emplace_back(fontName, isFile);
    return isFile;
}

// Colour and opacity are left to the callers, which set them on the finished label. The result is
// null only when the system font fails as well.
engine::Label* RichText::makeTextLabel(const std::u32string& text, const TextStyle& style) {
    const std::string utf8 = engine::utf32ToUtf8(text);
    engine::Label* label = isFontFile(style.fontName)
                               ? engine::Label::createWithTTF(utf8, style.fontName, style.fontSize)
                               : engine::Label::createWithSystemFont(utf8, style.fontName, style.fontSize);
    // A font file that exists may still fail to load; the text then appears in a system font
    // instead of vanishing from the row.
    if (!label) label = engine::Label::createWithSystemFont(utf8, style.fontName, style.fontSize);
    if (!label) return nullptr;
    const uint32_t flags = style.flags;
    if (flags & RichElementText::ITALICS_FLAG) label->enableItalics();
    if (flags & RichElementText::BOLD_FLAG) label->enableBold();
    if (flags & RichElementText::UNDERLINE_FLAG) label->enableUnderline();
    if (flags & RichElementText::STRIKETHROUGH_FLAG) label->enableStrikethrough();
    if (flags & RichElementText::URL_FLAG) watchLink(label, style.url, this);
    if (flags & RichElementText::OUTLINE_FLAG) label->enableOutline(engine::Color4B(style.outlineColor, 255), style.outlineSize);
    if (flags & RichElementText::SHADOW_FLAG)
        label->enableShadow(engine::Color4B(style.shadowColor, 255), style.shadowOffset, style.shadowBlurRadius);
    if (flags & RichElementText::GLOW_FLAG) label->enableGlow(engine::Color4B(style.glowColor, 255));
    return label;
}

void RichText::ignoreContentAdaptWithSize(bool ignore) {
    // The flag chooses between the two layouts in formatText, so a real change makes the present
    // rows useless. The comparison needs the old value and therefore stands before the base call.
    if (_ignoreSize != ignore) _formatTextDirty = true;
    engine::ui::Widget::ignoreContentAdaptWithSize(ignore);
}

// Written only by the layout that ignores the widget's size; the wrapping layout leaves its extent
// in _realSize instead.
engine::Size RichText::getVirtualRendererSize() const { return _laidOutSize; }

void RichText::adaptRenderers() { formatText(); }

void RichText::removeRenderers() {
    // Nodes of custom elements still listed come back in this layout: they
    // keep their actions and schedules.
    std::unordered_set<const engine::Node*> listed;
    for (const RichElement* e : _richElements)
        if (e->equalType(RichElement::Type::CUSTOM))
            listed.insert(static_cast<const RichElementCustomNode*>(e)->getCustomNode());
    // A copy is walked, because each removal changes the widget's own list. The second argument is
    // false for the custom nodes collected above, which is what spares their actions and
    // schedules.
    const std::vector<engine::Node*> renderers = getProtectedChildren();
    for (auto it = renderers.rbegin(); it != renderers.rend(); ++it)
        removeProtectedChild(*it, listed.count(*it) == 0);
}

// Rebuilds everything from the element list, but only when something marked the layout dirty, so
// repeated calls cost nothing. Old renderers go first, then elements are gathered into rows, and
// formarRenderers places the rows at the end.
void RichText::formatText() {
    if (!_formatTextDirty) return;
    _formatTextDirty = false;
    removeRenderers();
    _fontFiles.clear();
    _elementRenders.clear();
    // The first row must exist before any element is handled; an empty element list therefore
    // still yields one row, of height 0.
    addNewLine();
    const float width = _customSize.width;
    _leftSpaceWidth = width;
    // Elements are retained by the list; a handler cannot run meanwhile.
    const std::vector<RichElement*> elements = _richElements;
    // With a fixed size the handlers below wrap: they track the space left in the row and open new
    // rows themselves.
    if (!_ignoreSize) {
        for (RichElement* element : elements) {
            switch (element->getType()) {
                case RichElement::Type::TEXT: {
                    auto* text = static_cast<RichElementText*>(element);
                    handleTextRenderer(text->getText(), TextStyle(*text));
                    break;
                }
                case RichElement::Type::IMAGE: {
                    auto* image = static_cast<RichElementImage*>(element);
                    handleImageRenderer(image->getFilePath(), image->getColor(), image->getOpacity(),
                                        image->getWidth(), image->getHeight(), image->getUrl());
                    break;
                }
                case RichElement::Type::CUSTOM:
                    handleCustomRenderer(static_cast<RichElementCustomNode*>(element)->getCustomNode());
                    break;
                case RichElement::Type::NEWLINE: addNewLine(); break;
            }
        }
    } else {
        // Without a fixed size nothing is measured against a width: a new row starts only at a
        // NEWLINE element, and a text of any length stays one label.
        for (RichElement* element : elements) {
            engine::Node* renderer = nullptr;
            switch (element->getType()) {
                case RichElement::Type::TEXT: {
                    auto* text = static_cast<RichElementText*>(element);
                    renderer = makeTextLabel(engine::utf8ToUtf32(text->getText()), TextStyle(*text));
                    break;
                }
                case RichElement::Type::IMAGE: {
                    auto* image = static_cast<RichElementImage*>(element);
                    engine::Sprite* sprite = engine::Sprite::create(image->getFilePath());
                    if (sprite) {
                        const engine::Size natural = sprite->getContentSize();
                        // A requested size of -1 keeps the natural one, and the test for a
                        // positive natural size avoids a division by zero. An image of 40 by 40
                        // with width 20 and height -1 gets scale 0.5 by 1 and takes up 20 by 40 in
                        // the row.
                        if (image->getWidth() != -1 && natural.width > 0)
                            sprite->setScaleX(static_cast<float>(image->getWidth()) / natural.width);
                        if (image->getHeight() != -1 && natural.height > 0)
                            sprite->setScaleY(static_cast<float>(image->getHeight()) / natural.height);
                        sprite->setContentSize(engine::Size(natural.width * sprite->getScaleX(),
                                                            natural.height * sprite->getScaleY()));
                        if (!image->getUrl().empty()) watchLink(sprite, image->getUrl(), this);
                    }
                    renderer = sprite;
                    break;
                }
                case RichElement::Type::CUSTOM:
                    renderer = static_cast<RichElementCustomNode*>(element)->getCustomNode();
                    break;
                case RichElement::Type::NEWLINE: addNewLine(); break;
            }
            // Null after a NEWLINE element and when a label, sprite or custom node could not be
            // had; such an element simply takes no place.
            if (renderer) {
                renderer->setColor(element->getColor());
                renderer->setOpacity(element->getOpacity());
                pushToContainer(renderer);
            }
        }
    }
    formarRenderers();
}

// Each turn either places the whole remaining text and returns, or places a left part, opens a row
// and goes round with the rest. It ends because on a fresh row both split rules hand back at least
// one character of a text that is not empty.
void RichText::handleTextRenderer(const std::string& utf8, const TextStyle& style) {
    std::u32string text = engine::utf8ToUtf32(utf8);
    // A text that does not fit is cut, its left part stays on the row and
    // the rest goes on with a new row.
    while (true) {
        engine::Label* label = makeTextLabel(text, style);
        if (!label) return;
        const float textWidth = label->getContentSize().width;
        // The space before the subtraction is what the split rules compare with. The member itself
        // goes negative by the overflow, and findSplitPositionForChar reads it in that state for
        // its first guess.
        const float rowSpace = _leftSpaceWidth;
        _leftSpaceWidth -= textWidth;
        if (_leftSpaceWidth >= 0) {
            label->setColor(style.color);
            label->setOpacity(style.opacity);
            pushToContainer(label);
            return;
        }
        const int split = getWrapMode() == WRAP_PER_CHAR ? findSplitPositionForChar(label, text, rowSpace)
                                                         : findSplitPositionForWord(label, text, rowSpace);
        // The split is the number of characters that stay on this row. The clamp keeps both substr
        // calls within the text.
        const size_t p = static_cast<size_t>(std::clamp(split, 0, static_cast<int>(text.size())));
        // One white space at the cut is dropped, so the next row does not begin with it: "ab cd"
        // cut at 2 gives "ab" and "cd". Of two spaces in a row the second is kept and starts the
        // next row.
        const size_t restStart = p < text.size() && isWhiteSpace(text[p]) ? p + 1 : p;
        // A split of 0 leaves the current row as it is and moves the whole text to the next one.
        // The measuring label is not reused for the left part, since its string has been
        // overwritten.
        if (p > 0) {
            engine::Label* left = makeTextLabel(text.substr(0, p), style);
            if (left) {
                left->setColor(style.color);
                left->setOpacity(style.opacity);
                pushToContainer(left);
            }
        }
        // This also restores the full row width, which is how the next turn is recognised as a
        // fresh row.
        addNewLine();
        text = text.substr(restStart);
    }
}

// Returns how many characters stay on the row, with 0 meaning that the text should start on a new
// one. The label serves only for measuring.
int RichText::findSplitPositionForWord(engine::Label* label, const std::u32string& text, float rowSpace) {
    const int length = static_cast<int>(text.size());
    // An exact comparison of floats works here because addNewLine assigns this very width and the
    // caller passes on an unchanged copy.
    const bool freshRow = rowSpace == _customSize.width;
    // A single word is not broken: on a partly filled row it moves down whole, and on a fresh row
    // it stays whole even if it sticks out.
    if (std::find_if(text.begin(), text.end(), isSeparator) == text.end()) return freshRow ? length : 0;
    // The rule: from the last letter backwards, the nearest separator whose
    // left part fits the row. A longer left part is never narrower (letter
    // advances are not negative), so the last fitting separator is found by
    // halving instead of trying each one: a long text costs a few measures
    // per row, not one per word.
    std::vector<int> candidates;  // separators before the last letter, ascending
    // For "ab cd ef" the candidates are 2 and 5. If "ab cd" fits, the first probe at 5 succeeds,
    // lo becomes 2 and the split is 5, leaving "ef" for the next row once the space is dropped.
    for (int j = 0; j < length - 1; ++j)
        if (isSeparator(text[static_cast<size_t>(j)])) candidates.push_back(j);
    int p = 0;
    if (candidates.empty()) {
        p = freshRow ? length - 1 : 0;
    } else {
        size_t lo = 0, hi = candidates.size();  // candidates[< lo] fit, [>= hi] do not
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            if (widthOf(label, text, static_cast<size_t>(candidates[mid])) <= rowSpace)
                lo = mid + 1;
            else
                hi = mid;
        }
        // When no candidate fits, a partly filled row passes the text on, while a fresh row takes
        // everything up to the first separator although it is too wide.
        if (lo > 0)
            p = candidates[lo - 1];
        else
            p = freshRow ? candidates.front() : 0;
    }
    // Nothing fits on a row of its own: the first word stays whole there
    // (else the same rest would come back for ever).
    if (p == 0 && freshRow) {
        // The search starts at 1 because a split of 0 can come from a separator at the very start.
        // In " abcdef gh" with only that one fitting, the next is at 7, so the row takes "
        // abcdef". The text cannot be empty here, as the early return has caught that.
        auto next = std::find_if(text.begin() + 1, text.end(), isSeparator);
        p = static_cast<int>(next - text.begin());
    }
    return p;
}

// Guesses the split from the average character width, then steps one character at a time until the
// left part just fits. A close guess keeps the number of measurements small.
int RichText::findSplitPositionForChar(engine::Label* label, const std::u32string& text, float rowSpace) {
    const int n = static_cast<int>(text.size());
    const float textWidth = label->getContentSize().width;
    const bool freshRow = rowSpace == _customSize.width;
    // _leftSpaceWidth is already negative by the overflow. For 20 characters 200 wide on a row
    // with 150 left it is -50, so the guess is (-50 / 200 + 1) * 20 = 15.
    int p = textWidth > 0 ? static_cast<int>((_leftSpaceWidth / textWidth + 1) * static_cast<float>(n)) : n;
    p = std::clamp(p, 0, n);
    // Too wide a guess shrinks until it fits or reaches 0; otherwise it grows for as long as one
    // more character still fits.
    if (widthOf(label, text, static_cast<size_t>(p)) > rowSpace) {
        while (p > 0 && widthOf(label, text, static_cast<size_t>(p)) > rowSpace) --p;
    } else {
        while (p < n && widthOf(label, text, static_cast<size_t>(p + 1)) <= rowSpace) ++p;
    }
    // A row narrower than one character still takes one.
    if (p == 0 && freshRow && n > 0) p = 1;
    return p;
}

void RichText::handleImageRenderer(const std::string& filePath, const engine::Color3B&, uint8_t, int width,
                                   int height, const std::string& url) {
    engine::Sprite* sprite = engine::Sprite::create(filePath);
    if (!sprite) return;
    const engine::Size natural = sprite->getContentSize();
    if (width != -1 && natural.width > 0) sprite->setScaleX(static_cast<float>(width) / natural.width);
    if (height != -1 && natural.height > 0) sprite->setScaleY(static_cast<float>(height) / natural.height);
    // The rows are built from content sizes, so the scaled size is written back for the row
    // arithmetic to use.
    sprite->setContentSize(engine::Size(natural.width * sprite->getScaleX(), natural.height * sprite->getScaleY()));
    handleCustomRenderer(sprite);
    if (!url.empty()) watchLink(sprite, url, this);
}

// A node cannot be cut, so it moves whole to a new row when it overflows. Images come through here
// as well.
void RichText::handleCustomRenderer(engine::Node* renderer) {
    if (!renderer) return;
    const float width = renderer->getContentSize().width;
    _leftSpaceWidth -= width;
    if (_leftSpaceWidth < 0) {
        addNewLine();
        // With rows of 300 and 50 left, a node 80 wide opens a row and leaves 220. A node wider
        // than a row is still placed and leaves a negative rest, which sends whatever has a width
        // after it to another row.
        _leftSpaceWidth = _customSize.width - width;
    }
    pushToContainer(renderer);
}

// Opening a row and restoring its free space belong together: the split rules tell a fresh row by
// that width. A row that stays empty gets height 0, so in the wrapped layout only the vertical
// space sets it apart.
void RichText::addNewLine() {
    _leftSpaceWidth = _customSize.width;
    _elementRenders.emplace_back();
}

void RichText::pushToContainer(engine::Node* renderer) {
    if (_elementRenders.empty()) _elementRenders.emplace_back();
    // The rows hold plain pointers, and until formarRenderers adds the renderer to the widget
    // nothing here owns it. This reference keeps it alive in between and is given back there.
    renderer->retain();
    _elementRenders.back().push_back(renderer);
}

// Row heights must be known before anything is placed, so the wrapped layout takes two passes: one
// to measure, one to position from the top edge downwards.
void RichText::formarRenderers() {
    if (!_ignoreSize) {
        _rowCount = static_cast<int>(_elementRenders.size());
        std::vector<float> heights(_elementRenders.size(), 0.0f);
        float total = 0, widest = 0;
        for (size_t i = 0; i < _elementRenders.size(); ++i) {
            float rowWidth = 0;
            for (engine::Node* r : _elementRenders[i]) {
                heights[i] = std::max(heights[i], r->getContentSize().height);
                rowWidth += r->getContentSize().width;
            }
            total += heights[i];
            widest = std::max(widest, rowWidth);
        }
        const float space = getVerticalSpace();
        float y = _customSize.height;
        for (size_t i = 0; i < _elementRenders.size(); ++i) {
            // y is the bottom edge of the row. In a widget 100 high with a spacing of 5, a first
            // row 20 high starts at 75; the spacing is taken off above the first row too.
            y -= heights[i] + space;
            float x = 0;
            for (engine::Node* r : _elementRenders[i]) {
                const engine::Size& size = r->getContentSize();
                r->setAnchorPoint(engine::Vec2::ZERO);
                // Shorter renderers are centred in the row: one 10 high in a row of 20 is raised
                // by 5.
                r->setPosition(x, y + (heights[i] - size.height) / 2);
                addProtectedChild(r, 1);
                x += size.width;
            }
        }
        // The total adds up row heights only, without the vertical space between them.
        _realSize = engine::Size(widest, total);
    } else {
        _rowCount = 1;
        float y = 0, total = 0, width = 0;
        for (const auto& row : _elementRenders) {
            float x = 0, tallest = 0;
            for (engine::Node* r : row) {
                const engine::Size& size = r->getContentSize();
                r->setAnchorPoint(engine::Vec2::ZERO);
                r->setPosition(x, y);
                addProtectedChild(r, 1);
                x += size.width;
                width += size.width;
                tallest = std::max(tallest, size.height);
            }
            y -= tallest;
            total += tallest;
        }
        _laidOutSize = engine::Size(width, total);
        _realSize = _laidOutSize;
    }
    // Must come before the rows are cleared, since it picks its labels from them.
    updateLetters();
    for (auto& row : _elementRenders)
        for (engine::Node* r : row) r->release();
    _elementRenders.clear();
    // The qualified calls run the base node's version directly and bypass any override in the
    // widget classes.
    if (_ignoreSize)
        engine::Node::setContentSize(_laidOutSize);
    else
        engine::Node::setContentSize(_customSize);
}

// Called once per layout. It gives up the references to the previous layout's letters and labels,
// then retains the new labels, so they remain usable until letters are requested.
void RichText::updateLetters() {
    // The letter sprites are many small nodes: they are made when someone
    // asks for them, from the text renderers kept here.
    for (engine::Sprite* s : _letters) s->release();
    _letters.clear();
    for (engine::Label* l : _letterLabels) l->release();
    _letterLabels.clear();
    for (const auto& row : _elementRenders)
        for (engine::Node* r : row)
            if (auto* label = dynamic_cast<engine::Label*>(r); label && !label->getString().empty()) {
                label->retain();
                _letterLabels.push_back(label);
            }
    _lettersDirty = true;
}

// The letters are built on the first call after a layout and reused until the next one. The caller
// gets a copy of the list but no reference of its own: the next layout releases the sprites.
// Positions for which the label has no letter sprite are skipped.
std::vector<engine::Sprite*> RichText::getAllLetters() {
    if (_lettersDirty) {
        _lettersDirty = false;
        for (engine::Label* label : _letterLabels) {
            const int count = label->getStringLength();
            for (int i = 0; i < count; ++i)
                if (engine::Sprite* letter = label->getLetter(i)) {
                    letter->retain();
                    _letters.push_back(letter);
                }
        }
    }
    return _letters;
}

}  // namespace kx
