#pragma once

#include <string>

#include "engine/text/TTFConfig.h"
#include "orvelCore/ui/UILabelBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace kx {

// Control type 2: a TrueType label (or a system-font one) built from the
// control's parameters. The font file follows the current language: every
// setString swaps the label's font to the language's font for the
// configured file (unless a system font is used).
//
// Parameters by position: 0 anchor type, 1 enter action, 2 exit action,
// 3 text key, 4 font file, 5 font size, 6 colour 0xAARRGGBB, 7 bold,
// 8 italics, 9 glow (10 colour), 11 outline (12 colour, 13 size), 14 shadow
// (15 colour, 16 and 17 offset, 18 blur radius), 19 strikethrough,
// 20 underline (wins over 19), 21 wrap at the element width, 22 extra
// kerning, 23 line spacing, 24 system font, 25 shrink into the rectangle.
class UILabelTTF : public CreateSimpleT<UILabelTTF, UILabelBase> {
public:
    // When set, every TrueType label built afterwards uses the system font
    // and never swaps font files.
    static bool globalUseSystemFont;

    UILabelTTF(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    using UILabelBase::setString;
    void setString(const std::string& key) override;
    void setString(int value) override;

    // A stand-alone label of the parameters 3 to 24 (no placement, wrapping
    // or shrinking) for other widgets' captions; null when the font cannot
    // be used.
    static engine::Label* CreateLabelTTFWithUISourceControlData(const UISourceControlData& data);

    // The configuration the label was built with; its path is the
    // configured (base language) font file.
    const engine::TTFConfig& getKeptTTFConfig() const { return _ttfConfig; }
    bool isUseSystemFont() const { return _useSystemFont; }

private:
    engine::TTFConfig _ttfConfig;
    bool _useSystemFont = false;
};

}  // namespace kx
