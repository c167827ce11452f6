#pragma once
// The factories of the action registry, one per action type number; the
// registry (VantaActionCreater) lists them by type. Each returns an
// autoreleased action, or null for no action (the parent then leaves it out).
//
// Parameters are read when the factory runs, that is once per game-action id
// (the prototype is cloned afterwards); texts are copied into the call actions
// then. Counts below 0 are taken as 0, colours and opacities are clamped to
// 0-255 and tint deltas to a signed 16-bit range.

#include "orvelCore/effects/ActionFactoryArgs.h"

namespace engine {
class FiniteTimeAction;
}

namespace kx::actionfactories {

using Factory = engine::FiniteTimeAction* (*)(const ActionFactoryArgs&);

// Engine actions (EngineActionFactories.cpp). Composites and eases of no
// child give no action; so does a spline without a control point left.
engine::FiniteTimeAction* sequence(const ActionFactoryArgs& a);          // 0
engine::FiniteTimeAction* spawn(const ActionFactoryArgs& a);             // 1
engine::FiniteTimeAction* repeatForever(const ActionFactoryArgs& a);     // 2
engine::FiniteTimeAction* repeat(const ActionFactoryArgs& a);            // 3
engine::FiniteTimeAction* moveTo(const ActionFactoryArgs& a);            // 4
engine::FiniteTimeAction* moveBy(const ActionFactoryArgs& a);            // 5
engine::FiniteTimeAction* scaleTo(const ActionFactoryArgs& a);           // 6
engine::FiniteTimeAction* scaleBy(const ActionFactoryArgs& a);           // 7
engine::FiniteTimeAction* rotateTo(const ActionFactoryArgs& a);          // 8
engine::FiniteTimeAction* rotateBy(const ActionFactoryArgs& a);          // 9
engine::FiniteTimeAction* skewTo(const ActionFactoryArgs& a);            // 10
engine::FiniteTimeAction* skewBy(const ActionFactoryArgs& a);            // 11
engine::FiniteTimeAction* jumpTo(const ActionFactoryArgs& a);            // 12
engine::FiniteTimeAction* jumpBy(const ActionFactoryArgs& a);            // 13
engine::FiniteTimeAction* bezierTo(const ActionFactoryArgs& a);          // 14
engine::FiniteTimeAction* bezierBy(const ActionFactoryArgs& a);          // 15
engine::FiniteTimeAction* fadeIn(const ActionFactoryArgs& a);            // 16
engine::FiniteTimeAction* fadeOut(const ActionFactoryArgs& a);           // 17
engine::FiniteTimeAction* fadeTo(const ActionFactoryArgs& a);            // 18
engine::FiniteTimeAction* tintTo(const ActionFactoryArgs& a);            // 19
engine::FiniteTimeAction* tintBy(const ActionFactoryArgs& a);            // 20
engine::FiniteTimeAction* blink(const ActionFactoryArgs& a);             // 21
engine::FiniteTimeAction* delay(const ActionFactoryArgs& a);             // 22
engine::FiniteTimeAction* orbitCamera(const ActionFactoryArgs& a);       // 23
engine::FiniteTimeAction* cardinalSplineTo(const ActionFactoryArgs& a);  // 24
engine::FiniteTimeAction* cardinalSplineBy(const ActionFactoryArgs& a);  // 25
engine::FiniteTimeAction* catmullRomTo(const ActionFactoryArgs& a);      // 26
engine::FiniteTimeAction* catmullRomBy(const ActionFactoryArgs& a);      // 27
engine::FiniteTimeAction* bounceIn(const ActionFactoryArgs& a);          // 28
engine::FiniteTimeAction* bounceOut(const ActionFactoryArgs& a);         // 29
engine::FiniteTimeAction* bounceInOut(const ActionFactoryArgs& a);       // 30
engine::FiniteTimeAction* backIn(const ActionFactoryArgs& a);            // 31
engine::FiniteTimeAction* backOut(const ActionFactoryArgs& a);           // 32
engine::FiniteTimeAction* backInOut(const ActionFactoryArgs& a);         // 33
engine::FiniteTimeAction* elasticIn(const ActionFactoryArgs& a);         // 34
engine::FiniteTimeAction* elasticOut(const ActionFactoryArgs& a);        // 35
engine::FiniteTimeAction* elasticInOut(const ActionFactoryArgs& a);      // 36
engine::FiniteTimeAction* exponentialIn(const ActionFactoryArgs& a);     // 37
engine::FiniteTimeAction* exponentialOut(const ActionFactoryArgs& a);    // 38
engine::FiniteTimeAction* exponentialInOut(const ActionFactoryArgs& a);  // 39
engine::FiniteTimeAction* sineIn(const ActionFactoryArgs& a);            // 40
engine::FiniteTimeAction* sineOut(const ActionFactoryArgs& a);           // 41
engine::FiniteTimeAction* sineInOut(const ActionFactoryArgs& a);         // 42
engine::FiniteTimeAction* removeSelf(const ActionFactoryArgs& a);        // 53

// Call actions on the running node (CallActionFactories.cpp).
engine::FiniteTimeAction* event(const ActionFactoryArgs& a);       // 43
engine::FiniteTimeAction* runAction(const ActionFactoryArgs& a);   // 44
engine::FiniteTimeAction* hide(const ActionFactoryArgs& a);        // 50
engine::FiniteTimeAction* show(const ActionFactoryArgs& a);        // 51
engine::FiniteTimeAction* sound(const ActionFactoryArgs& a);       // 52
engine::FiniteTimeAction* music(const ActionFactoryArgs& a);       // 56

// Call actions on forms, popups and elements (FormActionFactories.cpp).
engine::FiniteTimeAction* closeForm(const ActionFactoryArgs& a);                // 45
engine::FiniteTimeAction* runForm(const ActionFactoryArgs& a);                  // 46
engine::FiniteTimeAction* closePopUp(const ActionFactoryArgs& a);               // 47
engine::FiniteTimeAction* popUpExitAnimation(const ActionFactoryArgs& a);       // 48
engine::FiniteTimeAction* popUpForm(const ActionFactoryArgs& a);                // 49
engine::FiniteTimeAction* closePopUpByName(const ActionFactoryArgs& a);         // 54
engine::FiniteTimeAction* namedPopUpExitAnimation(const ActionFactoryArgs& a);  // 55
engine::FiniteTimeAction* userTouch(const ActionFactoryArgs& a);                // 57
engine::FiniteTimeAction* runActionInForm(const ActionFactoryArgs& a);          // 58
engine::FiniteTimeAction* runActionOnSibling(const ActionFactoryArgs& a);       // 60
engine::FiniteTimeAction* formTouch(const ActionFactoryArgs& a);                // 61

}  // namespace kx::actionfactories
