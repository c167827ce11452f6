#pragma once
// Frame stepping for tests: puts the director in its start state with a GL
// view of the given frame size and design resolution, and resets it again when
// the harness goes away (scenes, schedules, actions, listeners, queued
// functions and the autorelease pool are all cleared).

#include "engine/base/Size.h"
#include "engine/scene/GLView.h"

namespace engine {
class Director;
class Scene;
}  // namespace engine

namespace testsupport {

class DirectorHarness {
public:
    static constexpr float kFrame = 1.f / 60.f;

    explicit DirectorHarness(float frameWidth = 720.f, float frameHeight = 1280.f, float designWidth = 720.f,
                             float designHeight = 1280.f,
                             engine::ResolutionPolicy policy = engine::ResolutionPolicy::FIXED_WIDTH);
    ~DirectorHarness();
    DirectorHarness(const DirectorHarness&) = delete;
    DirectorHarness& operator=(const DirectorHarness&) = delete;

    engine::Director* director() const;
    engine::GLView* view() const;

    // Runs `frames` frames of `dt` each.
    void step(int frames = 1, float dt = kFrame);
    // Runs frames of `dt` until `seconds` have passed (rounded up to whole frames).
    void stepSeconds(float seconds, float dt = kFrame);

    // Makes `scene` (a new empty scene when null) the running scene: runs it
    // (or replaces the running one without a transition) and steps one frame.
    engine::Scene* runScene(engine::Scene* scene = nullptr);
};

}  // namespace testsupport
