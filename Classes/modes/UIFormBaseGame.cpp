/*
 * Gives the in-game displays their common base: animation requests go into a buffer that update
 * drains, while named functions go to a second buffer that runs them directly. Two static helpers
 * hold the display rules for praise and combo labels.
 */
#include "modes/UIFormBaseGame.h"

UIFormBaseGame::UIFormBaseGame(kx::CustomControlCreateFuncParameters&& parameters) {
    initWith(std::move(parameters));
    // Without this the engine would not call update, and queued animations would stay in the
    // buffer.
    scheduleUpdate();
}

void UIFormBaseGame::playAnimation(std::string name, AnyParam param) { _animationPlayBuffer.play(name, std::move(param)); }

void UIFormBaseGame::playAnimation(std::string name, int priority, AnyParam param) {
    _animationPlayBuffer.play(name, priority, std::move(param));
}

void UIFormBaseGame::call(const std::string& name, AnyParam param) { _callFunctionBuffer.call(name, param); }

// Pure virtual in the class yet defined here, so a display must override it and can still call
// this body.
void UIFormBaseGame::onEnter() { kx::UICustomBase::onEnter(); }

void UIFormBaseGame::onExit() { kx::UICustomBase::onExit(); }

void UIFormBaseGame::update(float) { _animationPlayBuffer.onUpdate(); }

// The default serves both ends: 2 lines and 9 lines both give "excellent".
const char* UIFormBaseGame::praiseAnimationName(int lines) {
    switch (lines) {
        case 3: return "great";
        case 4: return "good";
        case 5: return "amazing";
        case 6: return "perfect";
        case 7: return "awesome";
        case 8: return "brilliant";
        default: return "excellent";
    }
}

float UIFormBaseGame::comboLabelX(float x) {
    if (x > 600) x = 600;
    // Kept as the displays have always placed it: below 100 goes to 120.
    if (x < 100) x = 120;
    // Traced: 700 gives 600, 100 stays 100, and 99 gives 120.
    return x;
}
