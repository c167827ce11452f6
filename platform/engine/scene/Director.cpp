/*
 * Runs the frame loop and the stack of scenes. Calls such as pushScene and replaceScene change the
 * stack at once but record the new scene in _nextScene; setNextScene makes the switch inside
 * drawScene, after the scheduler's update. The stack holds a reference to each scene in it and
 * _runningScene holds another, while _nextScene holds none. An end() during a frame is put off
 * until the frame is over.
 */
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/text/BMFontConfiguration.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/sched/Scheduler.h"

namespace engine {

Director* Director::getInstance() {
    static Director* instance = new Director();
    return instance;
}

Director::Director() {
    _scheduler = new Scheduler();
    _actionManager = new ActionManager();
    // The action manager is updated by the scheduler, so actions stop while the director is
    // paused.
    _scheduler->scheduleUpdate(_actionManager, Scheduler::PRIORITY_SYSTEM, false);
    _eventDispatcher = new EventDispatcher();
    _renderer = new Renderer();
}

void Director::setAnimationInterval(float interval) {
    if (interval > 0.f && std::isfinite(interval)) _animationInterval = interval;
}

void Director::setContentScaleFactor(float scale) {
    if (scale > 0.f && std::isfinite(scale)) _contentScaleFactor = scale;
}

void Director::setOpenGLView(GLView* view) {
    if (view == _openGLView) return;
    if (view) view->retain();
    if (_openGLView) _openGLView->release();
    _openGLView = view;
}

Size Director::getWinSize() const {
    return _openGLView ? _openGLView->getDesignResolutionSize() : Size(720.f, 1280.f);
}

Size Director::getWinSizeInPixels() const { return getWinSize() * _contentScaleFactor; }

Size Director::getVisibleSize() const { return _openGLView ? _openGLView->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return _openGLView ? _openGLView->getVisibleOrigin() : Vec2(); }

// Flips y between a top and a bottom origin: at height 1280, y 100 becomes 1180. The same formula
// flips it back, so convertToUI matches.
Vec2 Director::convertToGL(const Vec2& p) const { return Vec2(p.x, getWinSize().height - p.y); }

Vec2 Director::convertToUI(const Vec2& p) const { return Vec2(p.x, getWinSize().height - p.y); }

void Director::addFrameEndListener(const std::string& key, std::function<void()> listener) {
    if (!listener) return;
    for (auto& l : _frameEndListeners) {
        if (l.key == key) {
            l.fn = std::move(listener);
            return;
        }
    }
    _frameEndListeners.push_back({key, std::move(listener)});
}

void Director::removeFrameEndListener(const std::string& key) {
    _frameEndListeners.erase(std::remove_if(_frameEndListeners.begin(), _frameEndListeners.end(),
                                            [&](const FrameEndListener& l) { return l.key == key; }),
                             _frameEndListeners.end());
}

// ---- Scenes ----------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene");
        return;
    }
    if (_runningScene || !_scenesStack.empty()) {
        log("Director::runWithScene: a scene is already running");
        return;
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    // The covered scene stays on the stack and may come back, so it must not be cleaned up.
    _sendCleanupToScene = false;
    scene->retain();
    _scenesStack.push_back(scene);
    _nextScene = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene");
        return;
    }
    if (!_runningScene && _scenesStack.empty()) {
        runWithScene(scene);
        return;
    }
    if (scene == _nextScene) return;
    // A scene switch still pending is dropped in favour of this one.
    if (_nextScene && _nextScene != _runningScene && !_nextScene->isInRunningScene()) {
        _nextScene->cleanup();
        _nextScene = nullptr;
    }
    _sendCleanupToScene = true;
    scene->retain();
    Scene* old = _scenesStack.back();
    _scenesStack.back() = scene;
    _nextScene = scene;
    old->release();  // the running scene stays alive through _runningScene
}

void Director::popScene() {
    if (_scenesStack.empty()) return;
    Scene* top = _scenesStack.back();
    _scenesStack.pop_back();
    if (_scenesStack.empty()) {
        // Popping the last scene ends the director instead of leaving it with no scene.
        top->release();
        end();
        return;
    }
    _sendCleanupToScene = true;
    _nextScene = _scenesStack.back();
    top->release();
}

void Director::popToRootScene() {
    while (_scenesStack.size() > 1) {
        Scene* top = _scenesStack.back();
        _scenesStack.pop_back();
        // A popped scene can be active without being _runningScene, so it gets its exit first. The
        // running scene itself is left to setNextScene, which exits and cleans it up.
        if (top != _runningScene && top->isInRunningScene()) {
            top->onExit();
        }
        if (top != _runningScene) top->cleanup();
        top->release();
    }
    if (!_scenesStack.empty() && _scenesStack.back() != _runningScene) {
        _sendCleanupToScene = true;
        _nextScene = _scenesStack.back();
    }
}

void Director::cutRunningTransition() {
    auto* t = dynamic_cast<TransitionScene*>(_runningScene);
    if (!t) return;
    Scene* in = t->getInScene();
    // This reference becomes the one _runningScene holds at the end; without it, cleaning up the
    // transition could free the incoming scene.
    in->retain();
    t->cutShort();
    t->onExitTransitionDidStart();
    t->onExit();  // the outgoing scene exits; the incoming one's enter is done
    t->cleanup();
    // The stack names the incoming scene from now on.
    for (Scene*& s : _scenesStack) {
        if (s == t) {
            // Each stack slot owns a reference, so the new one is taken before the transition's is
            // given up.
            in->retain();
            s = in;
            t->release();
        }
    }
    _runningScene = in;
    t->release();  // the reference of _runningScene
}

void Director::setNextScene() {
    Scene* next = _nextScene;
    // Cleared first, so a scene change asked for by the callbacks below stays pending for a later
    // frame.
    _nextScene = nullptr;
    if (!next || next == _runningScene) return;
    // A transition whose own incoming scene is next is handing over to it; with a different scene
    // next, the transition is cut short first.
    if (auto* t = dynamic_cast<TransitionScene*>(_runningScene); t && next != t->getInScene()) cutRunningTransition();
    bool runningIsTransition = dynamic_cast<TransitionScene*>(_runningScene) != nullptr;
    bool newIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;

    Scene* old = _runningScene;  // this reference is owned by _runningScene
    if (old && !newIsTransition) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    // A scene left for a transition is cleaned up by the transition when it
    // ends (it keeps running while it shows).
    if (old && _sendCleanupToScene && !newIsTransition) old->cleanup();

    // Taken before old is released, in case old is a transition that keeps next alive.
    next->retain();
    _runningScene = next;
    if (old) old->release();
    // After a transition the incoming scene has already had its enter calls, so they are not
    // repeated.
    if (!runningIsTransition && _runningScene) {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
}

void Director::end() {
    // Tearing scenes down in mid-frame could free objects still in use by the update or the
    // drawing; mainLoop purges after drawScene.
    if (_inFrame)
        _purgeRequested = true;
    else
        purgeScenes();
}

void Director::purgeScenes() {
    _purgeRequested = false;
    // Comes first, so that the steps below deal with the incoming scene and not with the
    // transition around it.
    cutRunningTransition();
    if (_runningScene) {
        _runningScene->onExitTransitionDidStart();
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene->release();
        _runningScene = nullptr;
    }
    _nextScene = nullptr;
    for (Scene* s : _scenesStack) s->release();
    _scenesStack.clear();
    _ended = true;
    _animating = false;
}

TextureCache* Director::getTextureCache() {
    if (!_textureCache) _textureCache = new TextureCache();
    return _textureCache;
}

void Director::reset() {
    purgeScenes();
    _scheduler->unscheduleAll();
    _scheduler->removeAllFunctionsToBePerformedInEngineThread();
    _scheduler->setTimeScale(1.f);
    _actionManager->removeAllActions();
    // unscheduleAll also dropped the action manager, which the constructor had scheduled; without
    // this line actions would stand still.
    _scheduler->scheduleUpdate(_actionManager, Scheduler::PRIORITY_SYSTEM, false);
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    _renderer->clean();
    _renderer->clear();
    if (_textureCache) _textureCache->removeAllTextures();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    BMFontConfiguration::purgeCachedData();
    setOpenGLView(nullptr);
    _animationInterval = 1.f / 60.f;
    _contentScaleFactor = 1.f;
    _deltaTime = 0.f;
    _totalFrames = 0;
    // purgeScenes left the director ended and not animating; both must be undone or mainLoop would
    // do nothing.
    _ended = false;
    _animating = true;
    _paused = false;
    _displayStats = false;
    // Comes last, so that objects autoreleased by the steps above are let go too.
    AutoreleasePool::getInstance()->clear();
}

// ---- Frame ------------------------------------------------------------------------

void Director::mainLoop() { mainLoop(_animationInterval); }

void Director::mainLoop(float dt) {
    if (_ended) return;
    if (_purgeRequested) {
        purgeScenes();
        return;
    }
    if (!_animating) return;
    // A negative or non-finite step counts as 0, so time does not run backwards.
    if (!std::isfinite(dt) || dt < 0.f) dt = 0.f;
    _deltaTime = dt;
    _inFrame = true;
    drawScene();
    _inFrame = false;
    if (_purgeRequested) purgeScenes();
}

void Director::drawScene() {
    _scheduler->runFunctionsFromEngineThread();
    // While paused, queued functions, scene switches and drawing go on; the scheduler's update
    // alone stops.
    if (!_paused) _scheduler->update(_deltaTime);
    if (_nextScene) setNextScene();

    _renderer->clear();
    if (_runningScene) {
        Scene* s = _runningScene;
        s->retain();
        s->render(_renderer);
        s->release();
    }
    _renderer->render();

    // A copy: listeners may add or remove listeners.
    auto listeners = _frameEndListeners;
    for (auto& l : listeners) l.fn();

    ++_totalFrames;
    // Objects autoreleased during the frame live until this point; one needed longer must have
    // been retained.
    AutoreleasePool::getInstance()->clear();
}

}  // namespace engine
