#pragma once
// The (headless) GL view: the frame (screen) size in pixels, the design
// resolution and its policy, and the input entry points.
//
// Resolution policies, with scaleX = frame width / design width and
// scaleY = frame height / design height:
//   EXACT_FIT     both scales kept; the design fills the frame, distorted.
//   NO_BORDER     both = the larger; the design covers the frame, cropped.
//   SHOW_ALL      both = the smaller; the design fits inside, letterboxed.
//   FIXED_HEIGHT  both = scaleY; the design width becomes
//                 ceil(frame width / scale) (the height fills the screen).
//   FIXED_WIDTH   both = scaleX; the design height becomes
//                 ceil(frame height / scale).
// The viewport is the design rectangle scaled and centred in the frame. The
// visible size is the design size, except under NO_BORDER where it is the
// part of the design inside the frame (and the visible origin is its corner).
//
// Touches arrive in screen pixels (origin top left, y down) and are converted
// to design units: x' = (x - viewport x) / scaleX, y' likewise; Touch turns
// these into GL space (origin bottom left) for getLocation().

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisamplingCount = 0;
};

class Touch;

class GLView : public Ref {
public:
    // A view of the default frame size (720 x 1280).
    static GLView* create(const std::string& viewName);
    static GLView* createWithRect(const std::string& viewName, const Rect& rect, float frameZoomFactor = 1.f);
    static GLView* createWithFullScreen(const std::string& viewName);

    // The attributes requested for the GL context of views created later.
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    ~GLView() override;

    const std::string& getViewName() const { return _viewName; }
    void setViewName(const std::string& name) { _viewName = name; }

    bool isOpenGLReady() const { return true; }
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }
    void swapBuffers() {}
    void pollEvents() {}
    void setIMEKeyboardState(bool open) { _imeOpen = open; }
    bool isIMEKeyboardOpen() const { return _imeOpen; }

    const Size& getFrameSize() const { return _screenSize; }
    // Sizes of 0 or less are refused. Keeps the design resolution and its policy.
    void setFrameSize(float width, float height);

    // Sizes of 0 or less are refused. The design size may be adjusted by the
    // FIXED_* policies (see above).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designResolutionSize; }
    ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }

    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const;
    const Rect& getViewPortRect() const { return _viewPortRect; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    float getFrameZoomFactor() const { return _frameZoomFactor; }

    // Converts a point in screen pixels to design units (still y down).
    Vec2 convertScreenToDesign(float x, float y) const;

    // ---- Input entry (screen pixels) -----------------------------------------
    // Ids are the platform's pointer ids. Unknown ids in move/end/cancel and
    // a begin for an id already down are ignored; at most 15 touches are
    // tracked at once. Counts below 0 or null arrays are ignored.
    virtual void handleTouchesBegin(int num, const intptr_t ids[], const float xs[], const float ys[]);
    virtual void handleTouchesMove(int num, const intptr_t ids[], const float xs[], const float ys[]);
    virtual void handleTouchesEnd(int num, const intptr_t ids[], const float xs[], const float ys[]);
    virtual void handleTouchesCancel(int num, const intptr_t ids[], const float xs[], const float ys[]);
    // Dispatches a key event (EventKeyboard::KeyCode value; the back key is 6).
    virtual void handleKey(int keyCode, bool pressed);
    // Drops every tracked touch without dispatching (e.g. on a scene reset).
    void resetTouches();

protected:
    GLView();
    void updateDesignResolutionSize();
    void handleTouchesOfEndOrCancel(bool cancel, int num, const intptr_t ids[], const float xs[], const float ys[]);

    std::string _viewName;
    Size _screenSize{720.f, 1280.f};
    Size _designResolutionSize{720.f, 1280.f};
    Size _requestedDesignSize{720.f, 1280.f};
    ResolutionPolicy _resolutionPolicy = ResolutionPolicy::UNKNOWN;
    Rect _viewPortRect{0.f, 0.f, 720.f, 1280.f};
    float _scaleX = 1.f;
    float _scaleY = 1.f;
    float _frameZoomFactor = 1.f;
    bool _ended = false;
    bool _imeOpen = false;

    struct TrackedTouch {
        intptr_t platformId;
        Touch* touch;
    };
    std::vector<TrackedTouch> _touches;
    static GLContextAttrs s_glContextAttrs;
};

}  // namespace engine
