#pragma once
// The director: owns the frame loop and the engine services.
//
// mainLoop(dt) runs exactly one frame, in this order:
//   1. the functions queued with Scheduler::performFunctionInEngineThread
//      before the frame;
//   2. the scheduler with dt (per-frame updates by priority, timers, then the
//      action manager), unless the director is paused;
//   3. a pending scene switch (runWithScene / replaceScene / push / pop);
//   4. the renderer is cleared, the running scene is visited and drawn into
//      it, and the recorded commands are ordered;
//   5. the frame-end listeners, in the order they were added;
//   6. the frame counter advances and the autorelease pool is drained.
// While the frame loop is stopped (stopAnimation) or after end(), mainLoop
// does nothing.
//
// Scene switches (step 3): the outgoing scene gets onExitTransitionDidStart,
// onExit and, when replaced, cleanup; then the incoming one gets onEnter and
// onEnterTransitionDidFinish. A transition scene takes over those calls for
// the scenes it joins (see TransitionScene); a switch to another scene while
// a transition runs, and end(), first cut the transition short, so that its
// incoming scene is the one that exits.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

class Director {
public:
    static Director* getInstance();

    // Puts the director back to its start state (for tests): the scenes are
    // exited, cleaned up and dropped, schedules, actions, listeners and queued
    // functions are removed, the GL view is released, the frame counter is 0,
    // the loop is running and not ended, the texture, sprite-frame and bitmap-font
    // caches are emptied. Frame-end listeners are kept; the
    // autorelease pool is drained.
    void reset();

    // ---- Frame loop -------------------------------------------------------------
    void mainLoop(float dt);
    // A frame of the animation interval.
    void mainLoop();
    void setAnimationInterval(float interval);
    float getAnimationInterval() const { return _animationInterval; }
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    // Paused: frames still run and draw, the scheduler does not.
    void pause() { _paused = true; }
    void resume() { _paused = false; }
    bool isPaused() const { return _paused; }
    // Ends the director after the current frame (at once between frames).
    void end();
    bool isEnded() const { return _ended; }
    unsigned int getTotalFrames() const { return _totalFrames; }
    float getDeltaTime() const { return _deltaTime; }

    // Called once per frame after the draw, before the pool drains. Adding an
    // existing key replaces its function. Listeners added or removed from
    // inside a listener take effect from the next frame.
    void addFrameEndListener(const std::string& key, std::function<void()> listener);
    void removeFrameEndListener(const std::string& key);

    // ---- Scenes ----------------------------------------------------------------------
    // The first scene; it starts in the next frame. Ignored when a scene runs.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return _runningScene; }
    // Whether a scene switch waits for the next frame's step 3.
    bool hasPendingScene() const { return _nextScene != nullptr; }
    bool isSendCleanupToScene() const { return _sendCleanupToScene; }
    std::size_t getSceneCount() const { return _scenesStack.size(); }

    // ---- View --------------------------------------------------------------------------
    GLView* getOpenGLView() const { return _openGLView; }
    // Retained. The window size follows the view's design resolution.
    void setOpenGLView(GLView* view);
    // The design size (720 x 1280 without a view).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getContentScaleFactor() const { return _contentScaleFactor; }
    void setContentScaleFactor(float scale);
    // From design units with the origin at the top left (y down) to GL space.
    Vec2 convertToGL(const Vec2& uiPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }

    // ---- Services ------------------------------------------------------------------------
    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    Renderer* getRenderer() const { return _renderer; }
    // Made on first use; kept for the life of the process.
    TextureCache* getTextureCache();

private:
    Director();
    ~Director() = delete;

    void setNextScene();
    // Ends a running transition at once; its incoming scene becomes the
    // running scene (entered, its transition finished).
    void cutRunningTransition();
    void purgeScenes();
    void drawScene();

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    Renderer* _renderer = nullptr;
    TextureCache* _textureCache = nullptr;
    GLView* _openGLView = nullptr;

    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;  // not retained (held by the stack)
    std::vector<Scene*> _scenesStack;  // retained
    bool _sendCleanupToScene = false;

    float _animationInterval = 1.f / 60.f;
    float _deltaTime = 0.f;
    float _contentScaleFactor = 1.f;
    bool _animating = true;
    bool _paused = false;
    bool _purgeRequested = false;
    bool _ended = false;
    bool _inFrame = false;
    bool _displayStats = false;
    unsigned int _totalFrames = 0;

    struct FrameEndListener {
        std::string key;
        std::function<void()> fn;
    };
    std::vector<FrameEndListener> _frameEndListeners;
};

}  // namespace engine
