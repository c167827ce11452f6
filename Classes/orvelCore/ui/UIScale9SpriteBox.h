#pragma once

#include <string>

#include "orvelCore/core/CreateT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine {
class LayerColor;
class Scale9Sprite;
class Touch;
}  // namespace engine

namespace kx {

// Control type 18: a nine-slice image filling the editor rectangle, with an
// optional colour backdrop covering the screen, an optional touch catcher
// and an optional dissolve effect (layout value 18).
//
// Parameters by position: 0 enter action, 1 exit action, 2 image file,
// 3-6 left, right, top and bottom insets, 7 backdrop colour 0xAARRGGBB
// (0 none), 8 touch mode (0 none; 1 touches on the box while it shows with
// some opacity; 2 every touch while it shows), 9 with touch mode 2 the game
// action run when a touch ends outside the box (-1 none). A catching box
// swallows what it claims, so nothing below it gets the touch. Layout
// values: 1 z-order, 7 start hidden, 9-12 the rectangle, 17 the ready
// layout, 18 the dissolve effect when 1.
//
// The dissolve effect draws the image with a program state of its own over
// "shader/dissolve.fsh", its uniforms "_DissolveMap" (the noise texture
// "CodeUse/dissolve.png"), "_DissolveThreshold" (0: nothing dissolved) and
// "_Color" (the edge colour, (0, 0, 0, 0)); actions that drive the
// threshold reach it through getBaseGLProgramState().
class UIScale9SpriteBox : public CreateT<UIScale9SpriteBox, UIBase> {
public:
    enum BoxTouchMode : int {
        BoxTouch_None = 0,
        BoxTouch_Inside = 1,
        BoxTouch_Anywhere = 2,
    };

    static constexpr const char* kDissolveTexture = "CodeUse/dissolve.png";
    static constexpr const char* kDissolveShader = "shader/dissolve.fsh";
    static constexpr float kBackdropScale = 10000.f;

    UIScale9SpriteBox(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    ~UIScale9SpriteBox() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);

    // The nine-slice sprite's program state; null without a sprite.
    engine::GLProgramState* getBaseGLProgramState() override;
    // Layout value 17, with the rectangle scaled by the form system's layout
    // scales: 1 places the box by it; 2 also takes the scaled size for the
    // box and its sprite; 3 takes it for the box and gives the sprite the
    // unscaled size times the larger scale. Other values change nothing.
    void onFormReadyLogic() override;

    // Null when the image file does not exist.
    engine::Scale9Sprite* getSprite() const { return _sprite; }
    engine::LayerColor* getBackdrop() const { return _backdrop; }
    int getBoxTouchMode() const { return _boxTouchMode; }

private:
    void makeBackdrop(unsigned int argb);
    void listenForTouches();
    bool onBoxTouchBegan(engine::Touch* touch);
    void onBoxTouchEnded(engine::Touch* touch);
    bool isInTouchRect(engine::Touch* touch) const;
    void makeSprite(const std::string& file, float left, float right, float top, float bottom);
    void prepareDissolve();

    engine::Scale9Sprite* _sprite = nullptr;
    engine::LayerColor* _backdrop = nullptr;
    int _boxTouchMode = BoxTouch_None;
    int _outsideTouchActionId = -1;
};

}  // namespace kx
