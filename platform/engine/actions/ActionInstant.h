#pragma once
// Actions that happen at once. An instant action has duration 0, applies its
// effect in its first step (or when a composite reaches it) and is then done.

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Vec2.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return clone(); }

    bool isDone() const override { return true; }
    void step(float dt) override;

protected:
    ActionInstant() = default;
};

// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> func);

    CallFunc* clone() const override;
    void update(float t) override;
    // Calls the function (nothing when it is empty).
    virtual void execute();

protected:
    CallFunc() = default;

    std::function<void()> _func;
};

// Calls a function once with the node that runs the action.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(std::function<void(Node*)> func);

    CallFuncN* clone() const override;
    void execute() override;

protected:
    CallFuncN() = default;

    std::function<void(Node*)> _funcN;
};

// Makes the node visible; its reverse hides it.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    Show() = default;
};

// Makes the node invisible; its reverse shows it.
class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    Hide() = default;
};

// Flips the node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    void update(float t) override;

protected:
    ToggleVisibility() = default;
};

// Puts the node at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

protected:
    Place() = default;

    Vec2 _position;
};

// Removes the node from its parent, with clean-up (its actions, schedules and
// listeners stop) unless asked otherwise. The node stays alive until the
// action manager's pass ends.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    RemoveSelf() = default;

    bool _cleanup = true;
};

// Sets a sprite's horizontal flip; does nothing on a node that is not a sprite.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    FlipX* clone() const override;
    FlipX* reverse() const override;
    void update(float t) override;

protected:
    FlipX() = default;

    bool _flipped = false;
};

// Sets a sprite's vertical flip; does nothing on a node that is not a sprite.
class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    FlipY* clone() const override;
    FlipY* reverse() const override;
    void update(float t) override;

protected:
    FlipY() = default;

    bool _flipped = false;
};

}  // namespace engine
