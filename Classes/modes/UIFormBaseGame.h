#pragma once

#include <string>
#include <vector>

#include "foundation/AnimationPlayBuffer.h"
#include "foundation/AnyParam.h"
#include "foundation/CallFunctionBuffer.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/CustomControlCreateFuncParameters.h"
#include "orvelCore/ui/UICustomBase.h"

class GameLayer;

// The contract of an in-game display form ("battle", "newbattle"). The play
// layer and the modes reach the screen only through it: named animations
// queued with the priority the display registered, named display functions
// called at once, the tray and board containers, the touch switch and a new
// game. The form drains its animation queue every frame. Entering and leaving
// the scene are the displays' own (entering builds the play layer, a child at
// z order kGameLayerZOrder).
class UIFormBaseGame : public kx::CreateSimpleT<UIFormBaseGame, kx::UICustomBase> {
public:
    static constexpr int kGameLayerZOrder = 1000;

    explicit UIFormBaseGame(kx::CustomControlCreateFuncParameters&& parameters);

    // Queues the animation with its registered priority (an unregistered name
    // is ignored), or with the given one.
    virtual void playAnimation(std::string name, AnyParam param);
    virtual void playAnimation(std::string name, int priority, AnyParam param);
    virtual void hideGuideTile() {}
    virtual void showGuideTile() {}
    // Runs the registered display function at once; nothing for an unknown name.
    virtual void call(const std::string& name, AnyParam param);
    // A new game on this display (a new layer, a fresh start).
    virtual void playAgain() = 0;
    virtual void setAllTouchEnable(bool on) = 0;
    // The tray slots' containers, one per slot in slot order.
    virtual std::vector<kx::UIBase*> getModeParentNodes() = 0;
    // The board's container.
    virtual kx::UIBase* getBlockMapParentNode() = 0;

    void onEnter() override = 0;
    void onExit() override = 0;
    void update(float dt) override;

    // What both displays show the same way: the praise animation of the
    // skeleton "combo" for `lines` lines cleared at once, and the combo
    // label's x for a combo at x (at most 600, and 120 below 100).
    static const char* praiseAnimationName(int lines);
    static float comboLabelX(float x);

    AnimationPlayBuffer& getAnimationPlayBuffer() { return _animationPlayBuffer; }
    CallFunctionBuffer& getCallFunctionBuffer() { return _callFunctionBuffer; }
    GameLayer* getGameLayer() const { return _gameLayer; }

protected:
    AnimationPlayBuffer _animationPlayBuffer;
    CallFunctionBuffer _callFunctionBuffer;
    // The running layer (a child of this form; the engine owns it).
    GameLayer* _gameLayer = nullptr;
};
