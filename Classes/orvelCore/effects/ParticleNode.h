#pragma once

#include "engine/base/Vec3.h"
#include "engine/scene/Node.h"
#include "orvelCore/core/CreateT.h"

namespace kx {

// A node of a running particle effect (the effect, its layers, its emitters).
// Its base position is the node's place as the editor laid it out; motion
// paths start from it. Its target node is the effect node whose parent
// receives the effects that particle events spawn (an effect is its own
// target; its layers and emitters have the effect). The target is not
// retained: it is the node itself or one of its ancestors.
class ParticleNode : public CreateT<ParticleNode, engine::Node> {
public:
    const engine::Vec3& getBasePosition() const { return _basePosition; }
    void setBasePosition(const engine::Vec3& position) { _basePosition = position; }

    engine::Node* getTargetNode() const { return _targetNode; }
    void setTargetNode(engine::Node* target) { _targetNode = target; }

protected:
    engine::Vec3 _basePosition;
    engine::Node* _targetNode = nullptr;
};

}  // namespace kx
