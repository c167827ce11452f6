#pragma once
// A progress bar: a picture (the bar renderer) shown from one end up to the percent. Without
// nine slices the shown part of the picture is cut to percent x its width, grown from the left,
// or from the right with the picture flipped; with nine slices the picture is stretched to
// percent x the total length. The total length is the content width (the picture's width
// while the widget adapts to its picture). Nine slices need a size of the bar's own: turning
// them on (or loading a picture while they are on) keeps the picture's size as the content
// size when none was set.
//
// The steps that place and cut the bar are virtual so that subclasses can grow it in other
// directions: setupTexture() after a picture is loaded, updateProgressBar() after the percent
// changed, setScale9Scale() for the nine-slice case, barRendererScaleChangedWithSize() after a
// size change (run once by adaptRenderers() while the bar is marked for it).

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}

namespace engine::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& textureName, float percentage = 0.f);
    static LoadingBar* create(const std::string& textureName, TextureResType texType, float percentage = 0.f);
    ~LoadingBar() override;

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }

    // An empty name does nothing; a picture that cannot be loaded leaves the bar empty.
    virtual void loadTexture(const std::string& texture, TextureResType texType = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return _textureFile; }
    TextureResType getRenderBarTexType() const { return _renderBarTexType; }

    // Clamped to 0..100 (a value that is not a number counts as 0).
    virtual void setPercent(float percent);
    float getPercent() const { return _percent; }

    virtual void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    virtual void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getVirtualRendererSize() const override { return _barRendererTextureSize; }
    Node* getVirtualRenderer() override;
    Scale9Sprite* getBarRenderer() const { return _barRenderer; }
    float getTotalLength() const { return _totalLength; }

protected:
    LoadingBar();

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderers() override;
    virtual void setupTexture();
    virtual void handleSpriteFlipX();
    virtual void updateProgressBar();
    virtual void setScale9Scale();
    virtual void barRendererScaleChangedWithSize();
    // Anchor and place the bar sprite by the direction.
    virtual void placeBarRenderer();
    // A content size was set (ignoring the picture's).
    bool hasCustomSize() const;

    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    Direction _direction = Direction::LEFT;
    float _percent = 100.f;
    float _totalLength = 0.f;
    Scale9Sprite* _barRenderer = nullptr;
    TextureResType _renderBarTexType = TextureResType::LOCAL;
    Size _barRendererTextureSize;
    Rect _barRendererTextureRect;
    bool _scale9Enabled = false;
    bool _prevIgnoreSize = true;
    Rect _capInsets;
    std::string _textureFile;
    bool _barRendererAdaptDirty = true;
};

}  // namespace engine::ui
