#pragma once

#include <map>
#include <string>

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UIBase.h"

namespace engine {
class ClippingNode;
class Event;
class Touch;
}  // namespace engine

namespace kx {

// The full-screen layer of a running tutorial (element "_teach"). It takes
// every touch one by one, swallowing unless a step type says otherwise, and
// hands touches and frames to TeachManager. An inverted clipping node dims
// the screen through its dimming layer (tag 10) except where the spotlight
// images of the stencil node (tags 11, 12) lie; the hand (13) and the tip
// (14) are children of the layer.
class UITeachLayerBase : public CreateSimpleT<UITeachLayerBase, UIBase> {
public:
    static constexpr int kDimLayerTag = 10;
    static constexpr int kFirstSpotTag = 11;
    static constexpr int kSecondSpotTag = 12;
    static constexpr int kHandTag = 13;
    static constexpr int kTipTag = 14;
    static constexpr const char* kElementName = "_teach";
    static constexpr float kDefaultAlphaThreshold = 0.5f;

    bool init() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // The manager's update, then one more step frame.
    void update(float seconds) override;

    engine::ClippingNode* getClippingNode() const { return _clippingNode; }
    engine::Node* getStencilNode() const { return _stencilNode; }

    // Frames since the current step began.
    int getStepFrames() const { return _stepFrames; }
    void setStepFrames(int frames) { _stepFrames = frames; }

    void setTouchCallBackLocked(bool locked) { _touchCallBackLocked = locked; }
    bool isTouchCallBackLocked() const { return _touchCallBackLocked; }

    // Free values of the step types; a missing name reads 0.
    float getDataValueByName(const std::string& name) const;
    void setDataValueByName(const std::string& name, float value);
    void changeDataValueByName(const std::string& name, float delta);

    // Takes no more touches; the manager uses it for a layer it drops.
    void stopTouches();

private:
    engine::Node* _stencilNode = nullptr;            // retained by the clipping node
    engine::ClippingNode* _clippingNode = nullptr;  // a child
    int _stepFrames = 0;
    bool _touchCallBackLocked = false;
    std::map<std::string, float> _values;
};

}  // namespace kx
