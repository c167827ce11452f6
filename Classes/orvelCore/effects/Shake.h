#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"
#include "orvelCore/core/CreateSimpleT.h"

// Shakes its target about the position it had when the action started: each
// shake puts it at start + (u1 x 2 sx - sx, u2 x 2 sy - sy), u1 and u2 drawn
// uniformly from [0, 1) by engine::RandomHelper. With a frequency f the
// shakes come f times a second (the first at once); without one, at every
// update. Stopping puts the target back at its start.
//
// Shake::create (duration, strength x, strength y, frequency) makes an
// autoreleased one.
class Shake : public kx::CreateSimpleT<Shake, engine::ActionInterval> {
public:
    // Every update shakes, with strength x = |strength| and y = strength.
    Shake(float duration, float strength);
    Shake(float duration, float strengthX, float strengthY);
    Shake(float duration, float strengthX, float strengthY, float frequency);

    bool init() { return true; }
    // Strength x is made non-negative; a frequency of 0 or less (or a
    // duration of 0) shakes at every update.
    bool initWithDuration(float duration, float strengthX, float strengthY, float frequency);

    Shake* clone() const override;
    // The same shake with negated strengths (x is made non-negative again).
    Shake* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override;

    float getStrengthX() const { return _strengthX; }
    float getStrengthY() const { return _strengthY; }
    float getFrequency() const { return _frequency; }
    // Normalised time between shakes; -1 or less: every update.
    float getInterval() const { return _interval; }
    const engine::Vec2& getStartPosition() const { return _start; }

private:
    void setStrengths(float strengthX, float strengthY);

    engine::Vec2 _start;
    float _strengthX = 0.f;
    float _strengthY = 0.f;
    float _accumulated = 0.f;
    float _lastTime = 0.f;
    float _interval = -1.f;
    float _frequency = -1.f;
};
