#pragma once

#include <string>

#include "engine/ui/LoadingBar.h"

namespace engine {
class SpriteFrame;
}

namespace kx {

// The UI toolkit's loading bar grown in four directions. The bar sprite is
// anchored and placed by the direction and cut (or, with nine slices,
// stretched) along the bar's axis:
//
//   direction  grows from  anchor      position               total length    flip
//   0          left        (0, 0.5)    (0, height/2)          content width   none
//   1          right       (1, 0.5)    (total length, h/2)    content width   x
//   2          top         (0.5, 1)    (width/2, total len)   content height  none
//   3          bottom      (0.5, 0)    (width/2, 0)           content height  y
//
// The flips apply only without nine slices. Without nine slices the shown
// part of the picture keeps the texture rectangle's origin and takes percent
// x its width (0, 1) or height (2, 3); with them the sprite's preferred size
// is percent x the total length along the axis.
class LoadingBarExtend : public engine::ui::LoadingBar {
public:
    enum Direction : int {
        Direction_Left = 0,
        Direction_Right = 1,
        Direction_Top = 2,
        Direction_Bottom = 3,
    };

    // Texture kinds of the data: 0 a file, anything else a sprite frame name.
    static TextureResType textureKind(int kind) { return kind == 0 ? TextureResType::LOCAL : TextureResType::PLIST; }

    static LoadingBarExtend* create();
    // A file image.
    static LoadingBarExtend* create(const std::string& textureName, float percentage);
    // The image loaded and the percent set (a percent below 0 becomes 0);
    // null when the bar cannot be made.
    static LoadingBarExtend* create(const std::string& textureName, TextureResType texType, float percentage);
    ~LoadingBarExtend() override;

    // Another direction loads the current picture again (the cut one is the
    // whole picture once more), sets it up and places the bar sprite by the
    // table above with its flip. Values outside 0 to 3 are ignored.
    void setDirection(int direction);
    // The toolkit's two directions: left is 0, right is 1.
    void setDirection(engine::ui::LoadingBar::Direction direction) override;
    int getDirection() const { return _extendDirection; }

    using engine::ui::LoadingBar::loadTexture;
    // Shows the frame (null does nothing) and sets it up.
    void loadTexture(engine::SpriteFrame* frame);

    // Forwarded to the bar sprite; 255 without one.
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override;

    bool isVertical() const { return _extendDirection == Direction_Top || _extendDirection == Direction_Bottom; }

protected:
    LoadingBarExtend();

    void setupTexture() override;
    void handleSpriteFlipX() override;
    void updateProgressBar() override;
    void setScale9Scale() override;
    void barRendererScaleChangedWithSize() override;
    void placeBarRenderer() override;

    engine::ui::Widget* createCloneInstance() override;
    void copySpecialProperties(engine::ui::Widget* model) override;

private:
    // The picture's extent along the bar's axis.
    float axisLength(const engine::Size& size) const { return isVertical() ? size.height : size.width; }

    int _extendDirection = Direction_Left;
};

}  // namespace kx
