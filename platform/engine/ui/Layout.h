#pragma once
// A container widget that can place its widget children (absolute, in a vertical column, in a
// horizontal row, or relative to itself and to each other, following each child's layout
// parameter), draw a background colour and a background image under them, and clip them to its
// rectangle (by stencil or by scissor; both are recorded as a clip around the children).
//
// Layout runs before the layout is drawn when something changed (a child added or removed, a
// size or parameter changed), or at once with forceDoLayout().

#include <string>

#include "engine/base/Color.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GroupCommand.h"
#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL, RELATIVE };
    enum class ClippingType { STENCIL, SCISSOR };
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };

    static Layout* create();
    ~Layout() override;
    bool init() override;

    // ---- Background ------------------------------------------------------------------------
    // An empty name removes the image.
    void setBackGroundImage(const std::string& fileName, TextureResType texType = TextureResType::LOCAL);
    void removeBackGroundImage();
    const std::string& getBackGroundImageFileName() const { return _backGroundImageFileName; }
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return _backGroundScale9Enabled; }
    void setBackGroundImageCapInsets(const Rect& capInsets);
    const Rect& getBackGroundImageCapInsets() const { return _backGroundImageCapInsets; }
    const Size& getBackGroundImageTextureSize() const { return _backGroundImageTextureSize; }
    void setBackGroundImageColor(const Color3B& color);
    const Color3B& getBackGroundImageColor() const { return _backGroundImageColor; }
    void setBackGroundImageOpacity(uint8_t opacity);
    uint8_t getBackGroundImageOpacity() const { return _backGroundImageOpacity; }
    Scale9Sprite* getBackGroundImage() const { return _backGroundImage; }

    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return _cColor; }
    // Gradient colours; the gradient is drawn in its start colour here.
    void setBackGroundColor(const Color3B& startColor, const Color3B& endColor);
    const Color3B& getBackGroundStartColor() const { return _gStartColor; }
    const Color3B& getBackGroundEndColor() const { return _gEndColor; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return _cOpacity; }
    void setBackGroundColorVector(const Vec2& vector) { _alongVector = vector; }
    const Vec2& getBackGroundColorVector() const { return _alongVector; }
    LayerColor* getBackGroundColorRenderer() const { return _colorRender; }

    // ---- Clipping ----------------------------------------------------------------------------
    virtual void setClippingEnabled(bool enabled);
    bool isClippingEnabled() const { return _clippingEnabled; }
    void setClippingType(ClippingType type) { _clippingType = type; }
    ClippingType getClippingType() const { return _clippingType; }
    // The clipped area in world space: the layout's box cut by every clipping layout above it.
    Rect getClippingRect() const;

    // ---- Layout --------------------------------------------------------------------------------
    virtual void setLayoutType(Type type);
    virtual Type getLayoutType() const { return _layoutType; }
    // Marks the layout for the next draw.
    virtual void requestDoLayout() { _doLayoutDirty = true; }
    // Lays out now.
    virtual void forceDoLayout();
    // Lays out when marked.
    virtual void doLayout();
    bool isLayoutDirty() const { return _doLayoutDirty; }

    using Widget::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    Layout();

    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

    // Gives a widget child the parameter kind its layout needs when it has none.
    void supplyTheLayoutParameterLackToChild(Widget* child);
    void layoutLinear(bool vertical);
    void layoutRelative();
    void updateBackGroundImageRenderer();
    void visitClipped(Renderer* renderer, uint32_t flags);

    Type _layoutType = Type::ABSOLUTE;
    bool _doLayoutDirty = true;

    bool _clippingEnabled = false;
    ClippingType _clippingType = ClippingType::STENCIL;

    Scale9Sprite* _backGroundImage = nullptr;
    std::string _backGroundImageFileName;
    TextureResType _bgImageTexType = TextureResType::LOCAL;
    bool _backGroundScale9Enabled = false;
    Rect _backGroundImageCapInsets;
    Size _backGroundImageTextureSize;
    Color3B _backGroundImageColor = Color3B::WHITE;
    uint8_t _backGroundImageOpacity = 255;

    BackGroundColorType _colorType = BackGroundColorType::NONE;
    LayerColor* _colorRender = nullptr;
    Color3B _cColor = Color3B::WHITE;
    Color3B _gStartColor = Color3B::WHITE;
    Color3B _gEndColor = Color3B::WHITE;
    Vec2 _alongVector{0.f, -1.f};
    uint8_t _cOpacity = 255;

    GroupCommand _groupCommand;
    CustomCommand _beforeVisitCmd;
    CustomCommand _afterStencilCmd;
    CustomCommand _afterVisitCmd;
};

}  // namespace engine::ui
