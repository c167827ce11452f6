/*
 * Runs two scenes side by side for a set time and then hands over to the incoming one. onEnter()
 * starts the per-frame update, which turns elapsed time into a progress value for step() and calls
 * finish() when that reaches 1. finish() puts both scenes in their end state and asks the director
 * for the switch, whose exit and cleanup hooks then close the outgoing scene. Both scenes are
 * retained until the transition is destroyed.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionScene::~TransitionScene() {
    safeRelease(_inScene);
    safeRelease(_outScene);
}

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* t = new TransitionScene();
    return autoreleaseIfInited(t, t->initWithDuration(duration, scene));
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        log("TransitionScene: null scene");
        return false;
    }
    if (!Scene::init()) return false;
    Director* d = Director::getInstance();
    // Over a running transition, the scene it leaves running is the one left.
    Scene* out = d->getRunningScene();
    if (auto* running = dynamic_cast<TransitionScene*>(out)) out = running->getInScene();
    // Both checks are needed while a transition T from A to B runs: the running scene is then T
    // and `out` is B, so T and B are refused, while A is accepted.
    if (scene == d->getRunningScene() || scene == out) {
        log("TransitionScene: the incoming scene is already running");
        return false;
    }
    // Negative, zero, NaN and infinite durations become 0, which ends the transition at its first
    // update.
    _duration = (duration > 0.f && std::isfinite(duration)) ? duration : 0.f;
    _inScene = scene;
    _inScene->retain();
    _outScene = out;
    // With no running scene an empty one stands in, so the other methods can use the outgoing
    // scene without null checks.
    if (!_outScene) {
        _outScene = Scene::create();
        if (!_outScene) return false;
    }
    _outScene->retain();
    // Virtual, so a subclass picks which scene is drawn on top; visit() reads the result.
    sceneOrder();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // Replaced (not pushed) scenes are cleaned up when the transition ends.
    _isSendCleanupToScene = Director::getInstance()->isSendCleanupToScene();
    getEventDispatcher()->setEnabled(false);
    _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    _elapsed = 0.f;
    scheduleUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
    getEventDispatcher()->setEnabled(true);
    _outScene->onExit();
    // The incoming scene's own enter is over when the transition has ended.
    _inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // Uses the flag stored in onEnter(), since the director's own value may belong to a later
    // switch by now.
    if (_isSendCleanupToScene) _outScene->cleanup();
}

void TransitionScene::update(float dt) {
    if (_finished) return;
    _elapsed += dt;
    // Capped at 1: with a duration of 2, an elapsed time of 0.5 gives 0.25 and 2.1 gives 1. step()
    // therefore sees exactly 1 before a timed finish.
    float progress = _duration > 0.f ? std::min(1.f, _elapsed / _duration) : 1.f;
    step(progress);
    if (progress >= 1.f) finish();
}

void TransitionScene::finish() {
    if (_finished) return;
    cutShort();
    Director* d = Director::getInstance();
    // A switch already asked for keeps its place; replacing here would override it.
    if (!d->hasPendingScene()) d->replaceScene(_inScene);
}

void TransitionScene::cutShort() {
    if (_finished) return;
    // Set first, so later calls to update(), finish() or cutShort() return at once.
    _finished = true;
    unscheduleUpdate();
    // Undoes whatever a step() may have left on either scene, such as a shift, scale or rotation
    // in mid-effect.
    _inScene->setVisible(true);
    _inScene->setPosition(0, 0);
    _inScene->setScale(1.f);
    _inScene->setRotation(0.f);
    _outScene->setVisible(false);
    _outScene->setPosition(0, 0);
    _outScene->setScale(1.f);
    _outScene->setRotation(0.f);
}

void TransitionScene::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // The joined scenes first; the transition's own children (a fade layer)
    // are drawn over them.
    if (_isInSceneOnTop) {
        _outScene->visit(renderer, parentTransform, parentFlags);
        _inScene->visit(renderer, parentTransform, parentFlags);
    } else {
        _inScene->visit(renderer, parentTransform, parentFlags);
        _outScene->visit(renderer, parentTransform, parentFlags);
    }
    Scene::visit(renderer, parentTransform, parentFlags);
}

}  // namespace engine
