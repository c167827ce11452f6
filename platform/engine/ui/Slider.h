/*
 * Declares the slider widget, its listener interface and the state behind its drawing. The percent
 * and its maximum are the model; the texture sizes, the bar length and the two dirty flags are
 * layout state derived from the loaded pictures and the widget's size. File names and texture
 * types are kept after loading so that a clone can load the same pictures again. Widget drives the
 * class through the protected overrides, while callers use the loaders, setters and one event
 * callback.
 */
#pragma once
// A horizontal slider: a bar, a progress bar over it from the left up to the percent, and a
// ball at the percent's place. Touching the bar or the ball moves the ball to the touch; the
// percent is percent of the maximum percent (100 by default), an integer from 0 to it.
// Events: a touch that begins gives ON_SLIDEBALL_DOWN then ON_PERCENTAGE_CHANGED, each move
// ON_PERCENTAGE_CHANGED, the end ON_SLIDEBALL_UP, a cancellation ON_SLIDEBALL_CANCEL.

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
class Sprite;
}  // namespace engine

namespace engine::ui {

class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using ccSliderCallback = std::function<void(Ref*, EventType)>;

    // Returns an autoreleased slider, or null if init fails; a caller that does not add it to a
    // parent must retain it to keep it.
    static Slider* create();
    static Slider* create(const std::string& barTextureName, const std::string& normalBallTextureName,
                          TextureResType resType = TextureResType::LOCAL);
    ~Slider() override;

    void loadBarTexture(const std::string& fileName, TextureResType resType = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& fileName, TextureResType resType = TextureResType::LOCAL);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType texType = TextureResType::LOCAL);
    void loadSlidBallTextureNormal(const std::string& normal, TextureResType resType = TextureResType::LOCAL);
    void loadSlidBallTexturePressed(const std::string& pressed, TextureResType resType = TextureResType::LOCAL);
    void loadSlidBallTextureDisabled(const std::string& disabled, TextureResType resType = TextureResType::LOCAL);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& capInsets);
    // Stored at once, but passed to the renderer only while scale-9 is on; setScale9Enabled passes
    // it on later.
    void setCapInsetsBarRenderer(const Rect& capInsets);
    const Rect& getCapInsetsBarRenderer() const { return _capInsetsBarRenderer; }
    void setCapInsetProgressBarRenderer(const Rect& capInsets);
    const Rect& getCapInsetsProgressBarRenderer() const { return _capInsetsProgressBarRenderer; }

    // Clamped to 0..maximum.
    void setPercent(int percent);
    int getPercent() const { return _percent; }
    // At least 1; the percent is clamped again.
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return _maxPercent; }

    // There is one listener: a new callback replaces the old one, and an empty function turns
    // events off.
    void addEventListener(const ccSliderCallback& callback) { _eventCallback = callback; }

    bool hitTest(const Vec2& worldPoint) const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // A request to ignore the size is dropped while scale-9 is on.
    void ignoreContentAdaptWithSize(bool ignore) override;
    // The natural size is that of the bar picture alone; a ball taller than the bar does not
    // enlarge it.
    Size getVirtualRendererSize() const override { return _barTextureSize; }
    // The bar's renderer.
    Node* getVirtualRenderer() override;
    Scale9Sprite* getProgressBarRenderer() const { return _progressBarRenderer; }
    // The node that moves along the bar; the three sprites below are its children and share its
    // position.
    Node* getSlidBallRenderer() const { return _slidBallRenderer; }
    Sprite* getSlidBallNormalRenderer() const { return _slidBallNormalRenderer; }
    Sprite* getSlidBallPressedRenderer() const { return _slidBallPressedRenderer; }
    Sprite* getSlidBallDisabledRenderer() const { return _slidBallDisabledRenderer; }

protected:
    Slider();

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderers() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    // The percent a point of the slider's space stands for.
    int getPercentWithBallPos(const Vec2& point) const;
    // Calls the listener, if set, holding a reference to the slider for the duration of the call.
    void percentChangedEvent(EventType event);
    void updateVisualSlider();
    void barRendererScaleChangedWithSize();
    void progressBarRendererScaleChangedWithSize();
    // Returns false for a null sprite, an empty name or a failed load.
    bool loadInto(Sprite* sprite, const std::string& fileName, TextureResType resType);

    // Plain pointers set by initRenderer; the child tree holds the references, so they are not
    // released here.
    Scale9Sprite* _barRenderer = nullptr;
    Scale9Sprite* _progressBarRenderer = nullptr;
    Node* _slidBallRenderer = nullptr;
    Sprite* _slidBallNormalRenderer = nullptr;
    Sprite* _slidBallPressedRenderer = nullptr;
    Sprite* _slidBallDisabledRenderer = nullptr;
    Size _barTextureSize;
    Size _progressBarTextureSize;
    // The uncropped area of the progress picture, from which the part for each percent is cut.
    Rect _progressBarTextureRect;
    // Distance the ball travels from 0 to the maximum: the bar picture's width when the size is
    // ignored, otherwise the content width.
    float _barLength = 0.f;
    // Stays within 0.._maxPercent, and _maxPercent stays at 1 or more, as long as both change
    // through their setters.
    int _percent = 0;
    int _maxPercent = 100;
    bool _scale9Enabled = false;
    // The ignore-size setting to return to when scale-9 is turned off.
    bool _prevIgnoreSize = true;
    // Tell the press state handlers whether a picture exists to swap in; while false, the normal
    // ball is shown in that state.
    bool _ballPressedLoaded = false;
    bool _ballDisabledLoaded = false;
    Rect _capInsetsBarRenderer;
    Rect _capInsetsProgressBarRenderer;
    std::string _textureFile, _progressBarTextureFile, _slidBallNormalTextureFile, _slidBallPressedTextureFile,
        _slidBallDisabledTextureFile;
    TextureResType _barTexType = TextureResType::LOCAL, _progressBarTexType = TextureResType::LOCAL,
                   _ballNTexType = TextureResType::LOCAL, _ballPTexType = TextureResType::LOCAL,
                   _ballDTexType = TextureResType::LOCAL;
    // Set when a size, picture or mode changes and cleared by adaptRenderers, which refits just
    // the marked renderers.
    bool _barRendererAdaptDirty = true;
    bool _progressBarRendererDirty = true;
    ccSliderCallback _eventCallback;
};

}  // namespace engine::ui
