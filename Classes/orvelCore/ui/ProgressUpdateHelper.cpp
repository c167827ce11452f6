#include "orvelCore/ui/ProgressUpdateHelper.h"

#include <cmath>

#include "orvelCore/ui/UIProgressBar.h"

namespace {

// Within this share of the whole fill the current value counts as the target.
constexpr float kReachedShare = 1e-4f;

}  // namespace

ProgressUpdateHelper* ProgressUpdateHelper::Create(engine::Node* parent, kx::UIProgressBar* bar) {
    auto* helper = new ProgressUpdateHelper();
    if (!helper->init()) {
        helper->release();
        return nullptr;
    }
    helper->autorelease();
    helper->_bar = bar;
    if (bar) helper->_barAlive = bar->getLifeToken();
    if (parent) parent->addChild(helper);
    return helper;
}

float ProgressUpdateHelper::divisorFor(float start, float target, float maximum) {
    // A fill of nothing has an infinite ratio; a negative one is below 0.3.
    const float ratio = maximum / (target - start);
    if (ratio < 0.3f) return 60.f;
    if (ratio < 0.6f) return 90.f;
    return 120.f;
}

void ProgressUpdateHelper::start(float start, float target, float maximum, float speed) {
    _current = start;
    _target = target;
    _maximum = maximum;
    _step = (target - start) / divisorFor(start, target, maximum) * speed;
    _tolerance = std::fabs(target - start) * kReachedShare;
    show();
    _filling = true;
    scheduleUpdate();
}

void ProgressUpdateHelper::update(float) {
    if (!_filling) return;
    _current += _step;
    // A step that is not above 0 never gets to a target above the start.
    if (!(_step > 0.f) || _current >= _target - _tolerance) {
        _current = _target;
        _filling = false;
        unscheduleUpdate();
    }
    show();
    if (_filling) return;
    if (const FinishCallback callback = _onFinish) callback();
}

void ProgressUpdateHelper::show() {
    if (_bar && !_barAlive.expired()) _bar->setPercent(_current, _maximum, false);
}
