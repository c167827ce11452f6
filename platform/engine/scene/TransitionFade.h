#pragma once
// Fade transition: a colour layer over both scenes fades in during the first
// half of the duration (the outgoing scene shows), the scenes swap, and it
// fades out during the second half (the incoming scene shows).

#include "engine/base/Color.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class LayerColor;

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    // Black.
    static TransitionFade* create(float duration, Scene* scene);

    virtual bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    void onEnter() override;
    void onExit() override;

    // The fade layer while the transition runs (null otherwise).
    LayerColor* getFadeLayer() const { return _fadeLayer; }

protected:
    TransitionFade() = default;
    void step(float progress) override;
    void sceneOrder() override { _isInSceneOnTop = false; }

    Color4B _color;
    LayerColor* _fadeLayer = nullptr;  // a child
    bool _swapped = false;
};

}  // namespace engine
