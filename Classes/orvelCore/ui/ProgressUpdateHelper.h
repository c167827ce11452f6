#pragma once

#include <functional>

#include "engine/scene/Node.h"
#include "orvelCore/core/NullClass.h"

namespace kx {
class UIProgressBar;
}

// An invisible node that fills a progress bar from a start value to a
// target, one step per update, and then calls its finish callback once. The
// bar shows the current value of the maximum (UIProgressBar::setPercent with
// value, maximum, not immediate). The fill takes about 60, 90 or 120 updates
// divided by the speed factor: fewer for a larger fill relative to the
// maximum. The helper stays a child of its parent after finishing.
//
// A target at or below the start, or a step that cannot get there (a speed
// factor of 0 or less, or a value that is not a number), finishes in the
// first update. The bar is not owned: once it is gone the helper still
// counts and finishes, showing nothing.
class ProgressUpdateHelper : public engine::Node {
public:
    using FinishCallback = std::function<void()>;

    // Adds the helper to the parent (when there is one) and binds the bar.
    static ProgressUpdateHelper* Create(engine::Node* parent, kx::UIProgressBar* bar);

    // start, target, maximum, speed factor.
    void start(float start, float target, float maximum, float speed);
    void setOnFinishCallback(FinishCallback callback) { _onFinish = std::move(callback); }

    void update(float seconds) override;

    float getCurrent() const { return _current; }
    float getTarget() const { return _target; }
    float getStep() const { return _step; }
    bool isFilling() const { return _filling; }
    // The update count of a fill (60, 90 or 120) before the speed factor.
    static float divisorFor(float start, float target, float maximum);

protected:
    ProgressUpdateHelper() = default;

private:
    void show();

    float _current = 0.f;
    float _target = 0.f;
    float _maximum = 0.f;
    float _step = 0.f;
    // How close to the target counts as there, so that float sums end on
    // the update they are meant to.
    float _tolerance = 0.f;
    bool _filling = false;
    FinishCallback _onFinish;
    kx::UIProgressBar* _bar = nullptr;
    kx::WeakLifeToken _barAlive;
};
