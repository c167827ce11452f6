/*
 * Creates labels from a font file or the system font and shows translated text in the font that
 * fits the current language. There are two ways in: initWith builds a full element with placement
 * and wrapping, and CreateLabelTTFWithUISourceControlData returns a bare label; both go through
 * configOf, makeLabel and applyStyles. After that, setString maps the configured font to the
 * language's font and changes the label only when the path differs. For this, initWith has to
 * store _ttfConfig before it calls setString.
 */
#include "orvelCore/ui/UILabelTTF.h"

#include "engine/text/Label.h"
#include "orvelCore/core/MultiLanguageManager.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

// Shared by all these labels and read again at each setString. Switching it on later does not
// rebuild an existing label; it only stops the font changes there.
bool UILabelTTF::globalUseSystemFont = false;

namespace {

enum Param : int {
    AnchorType = 0,
    EnterAction = 1,
    OutAction = 2,
    Text = 3,
    FontFile = 4,
    FontSize = 5,
    TextColor = 6,
    Bold = 7,
    Italics = 8,
    Glow = 9,
    GlowColor = 10,
    Outline = 11,
    OutlineColor = 12,
    OutlineSize = 13,
    Shadow = 14,
    ShadowColor = 15,
    ShadowOffsetX = 16,
    ShadowOffsetY = 17,
    ShadowBlur = 18,
    Strikethrough = 19,
    Underline = 20,
    Wrap = 21,
    Kerning = 22,
    LineSpacing = 23,
    SystemFont = 24,
    Shrink = 25,
};

// The configuration of the parameters: the configured font, its size and the
// styles the configuration carries (so applying it again keeps them).
engine::TTFConfig configOf(const UIControlParameters& p) {
    engine::TTFConfig config(p.textAt(FontFile), static_cast<float>(p.intAt(FontSize)));
    config.bold = p.isOn(Bold);
    config.italics = p.isOn(Italics);
    config.underline = p.isOn(Underline);
    // Underline wins over strikethrough, the same choice as in applyStyles, so both places agree
    // on the line.
    config.strikethrough = !config.underline && p.isOn(Strikethrough);
    // A negative size counts as 0; with the outline off, the configuration keeps its default size.
    if (p.isOn(Outline)) config.outlineSize = std::max(0, p.intAt(OutlineSize));
    return config;
}

engine::Label* makeLabel(const UIControlParameters& p, bool systemFont, const engine::TTFConfig& config) {
    const std::string& text = p.textAt(Text);
    // Only the size is taken from the configuration here. The font file plays no part, and the
    // styles arrive through applyStyles.
    if (systemFont)
        return engine::Label::createWithSystemFont(text, "", config.fontSize, engine::Size::ZERO,
                                                   engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    // The text is still the untranslated key; both callers replace it once the label is set up.
    return engine::Label::createWithTTF(config, text, engine::TextHAlignment::LEFT, 0);
}

// Bold, italics, glow, outline, shadow, the line and the colour.
void applyStyles(engine::Label* label, const UIControlParameters& p) {
    using engine::Color4B;
    // A label made from a font file already has bold and italics in its configuration, but one
    // with the system font gets them only from here.
    if (p.isOn(Bold)) label->enableBold();
    if (p.isOn(Italics)) label->enableItalics();
    if (p.isOn(Glow)) label->enableGlow(Color4B::fromARGB(p.uintAt(GlowColor)));
    if (p.isOn(Outline)) label->enableOutline(Color4B::fromARGB(p.uintAt(OutlineColor)), p.intAt(OutlineSize));
    if (p.isOn(Shadow))
        label->enableShadow(Color4B::fromARGB(p.uintAt(ShadowColor)),
                            engine::Size(static_cast<float>(p.intAt(ShadowOffsetX)),
                                         static_cast<float>(p.intAt(ShadowOffsetY))),
                            p.intAt(ShadowBlur));
    if (p.isOn(Underline))
        label->enableUnderline();
    else if (p.isOn(Strikethrough))
        label->enableStrikethrough();
    label->setTextColor(Color4B::fromARGB(p.uintAt(TextColor)));
}

}  // namespace

UILabelTTF::UILabelTTF(const std::string& formName, const std::string& elementName,
                       const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

void UILabelTTF::initWith(const std::string& formName, const std::string& elementName,
                          const UISourceControlData& data) {
    UIBase::init();
    const UIControlParameters p(data);
    setUIElementName(formName, elementName);
    const UIManager* ui = SingletonT<UIManager>::getInstance();
    setUILocalZOrder(ui->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::LocalZOrder));
    setLocalZOrder(getUILocalZOrder());

    _useSystemFont = p.isOn(SystemFont);
    // The global switch is not written into _useSystemFont, which keeps the element's own setting
    // apart.
    const bool systemFont = globalUseSystemFont || _useSystemFont;
    const engine::TTFConfig config = configOf(p);
    placeByEditorRect();
    const engine::Rect& rect = getEditorRect();
    if (engine::Label* label = makeLabel(p, systemFont, config)) {
        applyStyles(label, p);
        label->enableWrap(p.isOn(Wrap));
        if (p.isOn(Wrap)) label->setDimensions(rect.size.width, 0);
        if (p.isOn(Shrink)) {
            // Comes after the wrap setting, so with both switched on the full rectangle replaces
            // the width-only limit and the text shrinks to fit it.
            label->setDimensions(rect.size.width, rect.size.height);
            label->setOverflow(engine::Label::Overflow::SHRINK);
        }
        label->setAdditionalKerning(p.floatAt(Kerning));
        label->setLineSpacing(p.floatAt(LineSpacing));
        // Placed ahead of setAnchorType, which needs the label in order to align it.
        setInnerLabel(label);
    }
    setAnchorType(p.intAt(AnchorType));
    setEnterActionId(p.intAt(EnterAction));
    setOutActionId(p.intAt(OutAction));
    // Holds the configured file, not a language's replacement. For the system font it is left
    // unset, which setString detects by the missing path.
    if (!systemFont) _ttfConfig = config;
    setString(p.textAt(Text));
    if (ui->getBlockDataByType(getFormIndex(), getElementIndex(), UIManager::StartHidden) == 1) setVisible(false);
}

void UILabelTTF::setString(const std::string& key) {
    if (!_label) return;
    const std::string text = localise(key);
    // The path check covers a label built while the global switch was on and updated after it went
    // off: no configuration was stored, so its font is left alone.
    if (!globalUseSystemFont && !_useSystemFont && !_ttfConfig.fontFilePath.empty()) {
        const std::string path =
            SingletonT<MultiLanguageManager>::getInstance()->getCurrentLanguageFontPath(_ttfConfig.fontFilePath);
        // The same font again would only lay the text out once more.
        if (path != _label->getTTFConfig().fontFilePath) {
            // A copy, so that _ttfConfig keeps the configured path. The next language change must
            // be mapped from that path and not from an already mapped one.
            engine::TTFConfig config = _ttfConfig;
            config.fontFilePath = path;
            _label->setTTFConfig(config);
        }
    }
    // Set after the font, so that the new text is laid out in the font of its language.
    _label->setString(text);
}

void UILabelTTF::setString(int value) { setString(std::to_string(value)); }

// Wrap, shrink and anchor type are not applied, since there is no element or rectangle. Nothing
// here retains the label or adds it to a parent, so keeping it is up to the caller; the result is
// null when no label could be made.
engine::Label* UILabelTTF::CreateLabelTTFWithUISourceControlData(const UISourceControlData& data) {
    const UIControlParameters p(data);
    const bool systemFont = globalUseSystemFont || p.isOn(SystemFont);
    engine::Label* label = makeLabel(p, systemFont, configOf(p));
    if (!label) return nullptr;
    applyStyles(label, p);
    label->setAdditionalKerning(p.floatAt(Kerning));
    label->setLineSpacing(p.floatAt(LineSpacing));
    if (!systemFont) {
        const std::string path =
            SingletonT<MultiLanguageManager>::getInstance()->getCurrentLanguageFontPath(p.textAt(FontFile));
        if (path != label->getTTFConfig().fontFilePath) {
            // Starts from the label's own configuration, so everything but the font path stays as
            // it was.
            engine::TTFConfig config = label->getTTFConfig();
            config.fontFilePath = path;
            label->setTTFConfig(config);
        }
    }
    // Looks up the key directly, as there is no element whose setString could do it.
    label->setString(localise(p.textAt(Text)));
    return label;
}

}  // namespace kx
