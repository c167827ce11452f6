/*
 * Adds a coloured layer above the two joined scenes and drives its opacity from the transition's
 * progress. The layer exists from onEnter() to onExit(), and step() does nothing without it. The
 * scenes trade visibility at half time, when the layer is fully opaque and hides the change.
 */
#include "engine/scene/TransitionFade.h"

#include <climits>

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    return autoreleaseIfInited(t, t->initWithDuration(duration, scene, color));
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    // Alpha starts at 0, so the layer is invisible until step() raises it.
    _color = Color4B(color, 0);
    return true;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    _swapped = false;
    _fadeLayer = LayerColor::create(_color);
    addChild(_fadeLayer, INT_MAX);
    _inScene->setVisible(false);
    _outScene->setVisible(true);
}

void TransitionFade::step(float progress) {
    if (!_fadeLayer) return;
    if (progress < 0.5f) {
        // Opacity climbs over the first half: progress 0.25 gives 255 * 0.25 * 2 = 127.5, cut to
        // 127.
        _fadeLayer->setOpacity(uint8_t(255.f * progress * 2.f));
        return;
    }
    // Tested on every step of the second half, so the swap happens once even if a long frame jumps
    // past 0.5 straight to 1.
    if (!_swapped) {
        _swapped = true;
        _inScene->setVisible(true);
        _outScene->setVisible(false);
    }
    // Opacity falls from 255 at progress 0.5 to 0 at 1; at 0.75 it is 127 again.
    _fadeLayer->setOpacity(uint8_t(255.f * (1.f - (progress - 0.5f) * 2.f)));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    if (_fadeLayer) {
        removeChild(_fadeLayer, false);
        _fadeLayer = nullptr;
    }
}

}  // namespace engine
