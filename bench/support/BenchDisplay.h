/*
 * Supplies the parent nodes that play-layer code asks its form for, without reading a layout. The
 * constructor makes the boxes and adds them as children, and the getters then hand out those same
 * nodes, so they are ready before the display enters a scene. A request to play again does
 * nothing.
 */
#pragma once
// A display built in code for the play-layer benchmarks: three tray slot
// containers 200 x 200 centred at (160, 280), (360, 280), (560, 280) and the
// board container 600 x 600 centred at (360, 700). Header-only.

#include <vector>

#include "engine/base/Size.h"
#include "modes/UIFormBaseGame.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/CustomControlCreateFuncParameters.h"
#include "orvelCore/ui/UIBase.h"

namespace packbench {

class BenchDisplay : public kx::CreateSimpleT<BenchDisplay, UIFormBaseGame> {
public:
    BenchDisplay() : kx::CreateSimpleT<BenchDisplay, UIFormBaseGame>(kx::CustomControlCreateFuncParameters{}) {
        for (int i = 0; i < 3; ++i) _slots.push_back(box(160.f + 200.f * static_cast<float>(i), 280, 200, 200));
        _board = box(360, 700, 600, 600);
    }
    void playAgain() override {}
    void setAllTouchEnable(bool on) override { setTouchEnable(on); }
    std::vector<kx::UIBase*> getModeParentNodes() override { return _slots; }
    kx::UIBase* getBlockMapParentNode() override { return _board; }
    void onEnter() override { UIFormBaseGame::onEnter(); }
    void onExit() override { UIFormBaseGame::onExit(); }

private:
    kx::UIBase* box(float x, float y, float w, float h) {
        kx::UIBase* b = kx::UIBase::create();
        b->setContentSize(engine::Size(w, h));
        b->setPosition(x, y);
        addChild(b);
        return b;
    }
    // Plain pointers that hold no reference: the boxes live as children of this display, so
    // removing one would leave its pointer stale.
    std::vector<kx::UIBase*> _slots;
    kx::UIBase* _board = nullptr;
};

}  // namespace packbench
