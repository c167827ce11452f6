#include "modes/UIFormBaseGame.h"

UIFormBaseGame::UIFormBaseGame(kx::CustomControlCreateFuncParameters&& parameters) {
    initWith(std::move(parameters));
    scheduleUpdate();
}

void UIFormBaseGame::playAnimation(std::string name, AnyParam param) { _animationPlayBuffer.play(name, std::move(param)); }

void UIFormBaseGame::playAnimation(std::string name, int priority, AnyParam param) {
    _animationPlayBuffer.play(name, priority, std::move(param));
}

void UIFormBaseGame::call(const std::string& name, AnyParam param) { _callFunctionBuffer.call(name, param); }

void UIFormBaseGame::onEnter() { kx::UICustomBase::onEnter(); }

void UIFormBaseGame::onExit() { kx::UICustomBase::onExit(); }

void UIFormBaseGame::update(float) { _animationPlayBuffer.onUpdate(); }
