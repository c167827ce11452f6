/*
 * Gives a test a director with its own view and drives it frame by frame through mainLoop.
 * Construction and destruction both reset the director and then the game state, so nothing carries
 * over in either direction.
 */
#include "support/DirectorHarness.h"

#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/GameStateReset.h"

namespace testsupport {

DirectorHarness::DirectorHarness(float frameWidth, float frameHeight, float designWidth, float designHeight,
                                 engine::ResolutionPolicy policy) {
    engine::Director* d = engine::Director::getInstance();
    d->reset();
    resetGameState();
    engine::GLView* v = engine::GLView::createWithRect("test", engine::Rect(0, 0, frameWidth, frameHeight));
    v->setDesignResolutionSize(designWidth, designHeight, policy);
    d->setOpenGLView(v);
}

DirectorHarness::~DirectorHarness() {
    engine::Director::getInstance()->reset();
    resetGameState();
}

engine::Director* DirectorHarness::director() const { return engine::Director::getInstance(); }

engine::GLView* DirectorHarness::view() const { return director()->getOpenGLView(); }

void DirectorHarness::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) director()->mainLoop(dt);
}

void DirectorHarness::stepSeconds(float seconds, float dt) {
    // Written as negated comparisons so that a NaN is turned away along with zero and negative
    // values.
    if (!(dt > 0.f) || !(seconds > 0.f)) return;
    // The small subtraction absorbs float error: a quotient a hair above 30 still gives 30 frames,
    // while 30.5 gives 31.
    int frames = int(std::ceil(seconds / dt - 1e-4f));
    step(frames, dt);
}

engine::Scene* DirectorHarness::runScene(engine::Scene* scene) {
    if (!scene) scene = engine::Scene::create();
    if (director()->getRunningScene())
        director()->replaceScene(scene);
    else
        director()->runWithScene(scene);
    step(1);
    return scene;
}

}  // namespace testsupport
