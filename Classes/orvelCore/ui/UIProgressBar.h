#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "orvelCore/core/CreateT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UISourceControlData.h"

namespace engine {
class ProgressTimer;
}

namespace kx {

class AniPlayer;
class LoadingBarExtend;

// Control type 4: a value from 0 to 100 shown as a bar, or in timer mode as
// a radial progress timer, with an optional track behind it (z -1) that
// follows a change of the value in a straight line over a fixed number of
// updates (the ease frames), whatever the frame time.
//
// Bar mode draws with two LoadingBarExtend bars and clamps the value to
// 0..100; timer mode draws with two engine progress timers of the same
// image and passes the value on as it is. Timer mode needs a base image:
// without one the bar is built in bar mode. The per-frame update runs only
// when there is a track.
//
// Parameters of the definition, by position: 0 anchor type, 1 enter and 2
// out action id, 3 base image, 4 initial percent, 5 base colour and opacity
// (0xAARRGGBB), 6 direction, 7 and 8 x and y of the base inside the
// control, 9 track (1: yes), 10 track image (bar mode), 11 track colour and
// opacity, 12 ease frames, 13 animation player z (1: behind the bars at -2,
// else 1), 14 timer mode (not 0), 15 and 16 unused, 17 image kind (0 file,
// else sprite frame name).
class UIProgressBar : public CreateT<UIProgressBar, UIBase> {
public:
    // In bar mode the LoadingBarExtend direction of both bars; in timer
    // mode any value but 0 reverses both timers.
    using Direction = int;
    using UpdateCallback = std::function<void(UIBase*, float)>;

    // The creator of control type 4: initWith with the definition.
    UIProgressBar(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    // A code-built bar: base and track from the same file image, the two
    // colours, the direction and the percent shown at once; it updates.
    UIProgressBar(const std::string& image, int easeFrames, float percent, const engine::Color3B& baseColour,
                  const engine::Color3B& trackColour, Direction direction);
    // An empty bar for the initWith forms below.
    UIProgressBar();
    ~UIProgressBar() override;

    void initWith(const std::string& formName, const std::string& elementName, const UISourceControlData& data);
    // A base bar of the file image (unless there is one already), the
    // colour, the direction and the percent.
    void initWith(const std::string& image, float percent, const engine::Color3B& colour, Direction direction);
    // The same, then placed by the editor rectangle of that layout record.
    void initWith(int formIndex, int elementIndex, const std::string& image, float percent,
                  const engine::Color3B& colour, Direction direction);

    // Nothing for the value shown already (a value that is not a number
    // counts as 0). The base shows it at once; the track, when there is one,
    // restarts its ease from where it stands, or shows it at once too.
    void setPercent(float value, bool immediate);
    // value x 100 / maximum; a maximum of 0 or less, or a result that is not
    // a number, is 0 percent.
    void setPercent(float value, float maximum, bool immediate);
    float getPercent() const { return _targetPercent; }

    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }
    // Bars only; timers have no nine slices.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    // Each bar's cap insets, then its content size becomes the element's.
    void setCapInsets(const engine::Rect& capInsets);
    // Bar mode: each bar switches nine slices on and takes the size. Timer
    // mode: each timer is scaled by the size over its sprite's size, per
    // axis (an axis of no size is left unscaled).
    void resetBarSize(const engine::Size& size);
    // The bar in bar mode, the timer in timer mode; null when absent.
    engine::Node* getBaseBar() const;
    engine::Node* getTrackBar() const;
    LoadingBarExtend* getBaseLoadingBar() const { return _baseBar; }
    LoadingBarExtend* getTrackLoadingBar() const { return _trackBar; }
    engine::ProgressTimer* getBaseTimer() const { return _baseTimer; }
    engine::ProgressTimer* getTrackTimer() const { return _trackTimer; }
    // Loads a file image into that bar (bar mode).
    void setBaseLoadingBarTexture(const std::string& image);
    void setTrackLoadingBarTexture(const std::string& image);

    bool isTimerMode() const { return _timerMode; }
    int getEaseFrames() const { return _easeFrames; }
    void setEaseFrames(int frames) { _easeFrames = frames; }
    int getFramesLeft() const { return _framesLeft; }
    // Called first in every update.
    void setUpdateCallback(UpdateCallback callback) { _updateCallback = std::move(callback); }
    // The layout's animation (value 2 the UI animation, 3 its action, 4 its
    // frame: -1 holds the first frame, another loops from that frame), or
    // null when there is none or its files are missing.
    AniPlayer* getAniPlayer() const { return _aniPlayer; }

    // The per-frame callback, then one step of the track's ease.
    void update(float seconds) override;
    // The node's own update, then every bar and timer takes the opacity,
    // times its own from the definition (so a bar the data makes
    // translucent stays so).
    void updateDisplayedOpacity(uint8_t opacity) override;

private:
    void createAniPlayer();
    void createTimers(const std::string& image, bool spriteFrame, const engine::Color4B& baseColour, bool withTrack,
                      const engine::Color4B& trackColour, const engine::Vec2& position);
    void createBars(const std::string& baseImage, const std::string& trackImage, int imageKind,
                    const engine::Color4B& baseColour, bool withTrack, const engine::Color4B& trackColour,
                    const engine::Vec2& position);
    // What the track shows now.
    float trackPercent() const;
    void showOnTrack(float percent);

    bool _scale9Enabled = false;
    LoadingBarExtend* _baseBar = nullptr;
    LoadingBarExtend* _trackBar = nullptr;
    engine::ProgressTimer* _baseTimer = nullptr;
    engine::ProgressTimer* _trackTimer = nullptr;
    float _targetPercent = 0.f;
    float _trackStartPercent = 0.f;
    Direction _direction = 0;
    int _easeFrames = 0;
    int _framesLeft = 0;
    engine::Color3B _baseColour = engine::Color3B::WHITE;
    engine::Color3B _trackColour = engine::Color3B::WHITE;
    uint8_t _baseOpacity = 255;
    uint8_t _trackOpacity = 255;
    UpdateCallback _updateCallback;
    bool _timerMode = false;
    AniPlayer* _aniPlayer = nullptr;  // a child
};

}  // namespace kx
