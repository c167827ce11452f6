#pragma once
// A text widget over a label: a system font, or a TrueType font when the font name is a
// ".ttf" file that exists. While it adapts to its renderer (the default) its size is the
// label's; with a custom size the label is laid out in that area (setTextAreaSize does the same
// while adapting).

#include <sys/types.h>

#include <string>

#include "engine/base/Color.h"
#include "engine/text/TextAlignment.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

class Text : public Widget {
public:
    enum class Type { SYSTEM, TTF };

    static Text* create();
    static Text* create(const std::string& textContent, const std::string& fontName, float fontSize);
    bool init(const std::string& textContent, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    // Characters (not bytes).
    ssize_t getStringLength() const;

    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    Type getType() const { return _type; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;
    void enableShadow(const Color4B& shadowColor = Color4B::BLACK, const Size& offset = Size(2, -2), int blurRadius = 0);
    void enableOutline(const Color4B& outlineColor, int outlineSize = 1);
    void enableGlow(const Color4B& glowColor);

    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    Label* getLabel() const { return _labelRenderer; }

protected:
    Text() = default;

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderers() override;
    void labelScaleChangedWithSize();
    void updateSizeFromLabel();
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    Label* _labelRenderer = nullptr;
    std::string _fontName = "Thonburi";
    float _fontSize = 10.f;
    Type _type = Type::SYSTEM;
    bool _labelRendererAdaptDirty = true;
};

}  // namespace engine::ui
