#pragma once
// A scene that joins the running (outgoing) scene and a new (incoming) one
// over a duration, then replaces itself with the incoming scene.
//
// Hook order, as the director and the transition drive them:
//   switch to the transition:  out.onExitTransitionDidStart, in.onEnter
//                              (the transition's own onEnter), then the
//                              transition's onEnterTransitionDidFinish;
//   after the duration:        the transition replaces itself with `in`; at
//                              that frame's switch: out.onExit,
//                              in.onEnterTransitionDidFinish, then out.cleanup.
// The event dispatcher is disabled while the transition runs. The plain
// transition shows the incoming scene on top of the outgoing one and ends
// when its duration has passed; the duration starts counting in the frame
// after the switch.
//
// A scene switch asked for while a transition still runs (a replace, push or
// pop to another scene than the incoming one) cuts the transition short at
// that switch: both scenes take their end state, the transition exits as it
// would at its end (the outgoing scene exits and, when replaced, is cleaned
// up), and the switch then goes on from the incoming scene, which exits in its
// turn. A transition made while another one runs starts from that one's
// incoming scene.

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    // Null when `scene` is null, already the running scene, or the incoming
    // scene of the running transition.
    static TransitionScene* create(float duration, Scene* scene);

    virtual bool initWithDuration(float duration, Scene* scene);

    float getDuration() const { return _duration; }
    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }

    // Ends the transition: the incoming scene replaces it (unless another
    // switch is already pending, which then cuts the transition short).
    void finish();
    // Puts both scenes in their end state (the incoming one shown, the
    // outgoing one hidden) and stops stepping, without asking for a switch.
    void cutShort();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void update(float dt) override;

protected:
    TransitionScene() = default;
    ~TransitionScene() override;

    // Called once when the transition has run `elapsed` of its duration
    // (0..1 progress), every frame from its start; the plain one does nothing.
    virtual void step(float progress) { (void)progress; }
    virtual void sceneOrder() { _isInSceneOnTop = true; }

    Scene* _inScene = nullptr;   // retained
    Scene* _outScene = nullptr;  // retained
    float _duration = 0.f;
    float _elapsed = 0.f;
    bool _isInSceneOnTop = true;
    bool _isSendCleanupToScene = false;
    bool _finished = false;
};

}  // namespace engine
