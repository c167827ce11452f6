// Motion paths of particle effect nodes: the ease table, one pass along a
// path, running a path on a node, and path events.
#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RandomHelper.h"
#include "orvelCore/component/editorData/EaseType.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "orvelCore/effects/ParticleNode.h"

namespace kx {

namespace {

// value +- variance, drawn from [value - variance, value + variance).
float vary(float value, float variance) {
    return engine::RandomHelper::random_real(value - variance, value + variance);
}

// The draws go into named locals because C++ leaves the evaluation order of call arguments open;
// this fixes it as x, y, z.
engine::Vec3 vary(const PathPointData::Vec3& value, const PathPointData::Vec3& variance) {
    const float x = vary(value.x, variance.x);
    const float y = vary(value.y, variance.y);
    const float z = vary(value.z, variance.z);
    return engine::Vec3(x, y, z);
}

}  // namespace

// Wraps the action in the chosen ease; EaseNone hands back the same action. Null comes back for a
// null action and also for an unknown ease type, and the callers take null as nothing to run, so
// an unknown type drops that motion instead of running it without an ease.
engine::FiniteTimeAction* ExtendParticleDataManager::createEaseAction(int easeType, engine::FiniteTimeAction* action) {
    if (!action) return nullptr;
    // Elastic eases use the period 0.3.
    constexpr float kElasticPeriod = 0.3f;
    switch (easeType) {
        case kx::EaseNone: return action;
        case kx::EaseBackIn: return engine::EaseBackIn::create(action);
        case kx::EaseBackInOut: return engine::EaseBackInOut::create(action);
        case kx::EaseBackOut: return engine::EaseBackOut::create(action);
        case kx::EaseBounceIn: return engine::EaseBounceIn::create(action);
        case kx::EaseBounceInOut: return engine::EaseBounceInOut::create(action);
        case kx::EaseBounceOut: return engine::EaseBounceOut::create(action);
        case kx::EaseCircleIn: return engine::EaseCircleActionIn::create(action);
        case kx::EaseCircleInOut: return engine::EaseCircleActionInOut::create(action);
        case kx::EaseCircleOut: return engine::EaseCircleActionOut::create(action);
        case kx::EaseCubicIn: return engine::EaseCubicActionIn::create(action);
        case kx::EaseCubicInOut: return engine::EaseCubicActionInOut::create(action);
        case kx::EaseCubicOut: return engine::EaseCubicActionOut::create(action);
        case kx::EaseElasticIn: return engine::EaseElasticIn::create(action, kElasticPeriod);
        case kx::EaseElasticInOut: return engine::EaseElasticInOut::create(action, kElasticPeriod);
        case kx::EaseElasticOut: return engine::EaseElasticOut::create(action, kElasticPeriod);
        case kx::EaseExponentialIn: return engine::EaseExponentialIn::create(action);
        case kx::EaseExponentialInOut: return engine::EaseExponentialInOut::create(action);
        case kx::EaseExponentialOut: return engine::EaseExponentialOut::create(action);
        case kx::EaseQuadraticIn: return engine::EaseQuadraticActionIn::create(action);
        case kx::EaseQuadraticInOut: return engine::EaseQuadraticActionInOut::create(action);
        case kx::EaseQuadraticOut: return engine::EaseQuadraticActionOut::create(action);
        case kx::EaseQuarticIn: return engine::EaseQuarticActionIn::create(action);
        case kx::EaseQuarticInOut: return engine::EaseQuarticActionInOut::create(action);
        case kx::EaseQuarticOut: return engine::EaseQuarticActionOut::create(action);
        case kx::EaseQuinticIn: return engine::EaseQuinticActionIn::create(action);
        case kx::EaseQuinticInOut: return engine::EaseQuinticActionInOut::create(action);
        case kx::EaseQuinticOut: return engine::EaseQuinticActionOut::create(action);
        case kx::EaseSineIn: return engine::EaseSineIn::create(action);
        case kx::EaseSineInOut: return engine::EaseSineInOut::create(action);
        case kx::EaseSineOut: return engine::EaseSineOut::create(action);
        default: return nullptr;
    }
}

// Builds one pass along the path: each point becomes a step, the steps run one after another, and
// the path's ease wraps the whole. The random values are drawn here, so two calls give different
// passes, while repeating one returned action repeats the same values. Null when the path is
// unknown or has no points, the node is null, or no point yields a step.
engine::FiniteTimeAction* ExtendParticleDataManager::getPathAction(const std::string& pathName, engine::Node* node) {
    auto found = _paths.find(pathName);
    if (found == _paths.end() || !node || found->second.points.empty()) return nullptr;
    const PathData& path = found->second;

    std::vector<engine::FiniteTimeAction*> steps;
    for (const PathPointData& point : path.points) {
        // A variance above the duration can draw below zero: 0.2 +- 0.5 gives -0.3 to 0.7, and
        // negative draws become 0. Move, rotation, scale and skew all share this one d, so they
        // end together.
        const float d = std::max(0.f, vary(point.duration, point.durationVariance));
        engine::FiniteTimeAction* movement = nullptr;
        // Kind 1 is a curve in x and y, kind 0 a straight move. Any other kind leaves movement
        // null, which createEaseAction passes through, so the point is skipped.
        if (point.kind == 1) {
            engine::BezierConfig curve;
            curve.endPosition.x = vary(point.target.x, point.targetVariance.x);
            curve.endPosition.y = vary(point.target.y, point.targetVariance.y);
            curve.controlPoint_1.x = vary(point.control1.x, point.control1Variance.x);
            curve.controlPoint_1.y = vary(point.control1.y, point.control1Variance.y);
            curve.controlPoint_2.x = vary(point.control2.x, point.control2Variance.x);
            curve.controlPoint_2.y = vary(point.control2.y, point.control2Variance.y);
            movement = engine::BezierBy::create(d, curve);
        } else if (point.kind == 0) {
            movement = engine::MoveBy::create(d, vary(point.target, point.targetVariance));
        }
        movement = createEaseAction(point.easeType, movement);
        // A point that does not move is left out, with all it carries.
        if (!movement) continue;

        // A point that only moves needs no Spawn around it.
        if (!point.rotateEnabled && !point.scaleEnabled && !point.skewEnabled && point.events.empty()) {
            steps.push_back(movement);
            continue;
        }
        std::vector<engine::FiniteTimeAction*> together{movement};
        if (point.rotateEnabled) {
            const engine::Vec3 angles = vary(point.rotate, point.rotateVariance);
            // The cast gives both branches of the conditional a common type, which the two action
            // classes lack by themselves.
            engine::FiniteTimeAction* rotation = point.rotateRelative
                                                     ? static_cast<engine::FiniteTimeAction*>(engine::RotateBy::create(d, angles))
                                                     : engine::RotateTo::create(d, angles);
            // An unknown ease type here loses only the rotation; the movement and the other parts
            // of the point still run. Scale and skew work the same way.
            if (auto* eased = createEaseAction(point.rotateEase, rotation)) together.push_back(eased);
        }
        if (point.scaleEnabled) {
            const engine::Vec3 s = vary(point.scale, point.scaleVariance);
            engine::FiniteTimeAction* scale = point.scaleRelative
                                                  ? static_cast<engine::FiniteTimeAction*>(engine::ScaleBy::create(d, s.x, s.y, s.z))
                                                  : engine::ScaleTo::create(d, s.x, s.y, s.z);
            if (auto* eased = createEaseAction(point.scaleEase, scale)) together.push_back(eased);
        }
        if (point.skewEnabled) {
            // A skew-by whatever the relative flag says.
            const float sx = vary(point.skewX, point.skewVarianceX);
            const float sy = vary(point.skewY, point.skewVarianceY);
            if (auto* eased = createEaseAction(point.skewEase, engine::SkewBy::create(d, sx, sy)))
                together.push_back(eased);
        }
        // The event is captured by value, so the call does not depend on the path record staying
        // in _paths. The node is a plain pointer. The calls take no time and run beside the
        // movement, so they fire as the point starts, not when it is reached.
        for (const EventData& event : point.events)
            together.push_back(engine::CallFunc::create([this, event, node] { callPathEvent(event, node); }));
        steps.push_back(engine::Spawn::create(together));
    }
    if (steps.empty()) return nullptr;
    return createEaseAction(path.easeType, engine::Sequence::create(steps));
}

// Puts the node at the start of the path, then picks one of four actions from two flags:
// loopForever decides between a counted and an endless run, rebuildEachPass between one pass
// replayed and fresh random values for every pass. The node is moved even when no action comes of
// it.
void ExtendParticleDataManager::runPathToNode(const std::string& pathName, ParticleNode* node) {
    auto found = _paths.find(pathName);
    // With an unknown path name the node stays where the caller put it.
    if (!node || found == _paths.end()) return;
    const PathData& path = found->second;

    // The start is taken from the base position, not the current one, so reruns do not drift: base
    // x 100 with offset 5 gives 105 however far the last pass went.
    const engine::Vec3& base = node->getBasePosition();
    const engine::Vec3 offset = vary(path.offset, path.offsetVariance);
    node->setPosition3D(engine::Vec3(base.x + offset.x, base.y + offset.y, base.z + offset.z));

    // Clamped before the cast, since -1 as a 32-bit unsigned would be 4294967295 passes.
    const unsigned repeats = static_cast<unsigned>(std::max(0, path.repeatCount));
    engine::FiniteTimeAction* action = nullptr;
    // One pass is built and replayed, so all repeats share its random values.
    if (!path.loopForever && !path.rebuildEachPass) {
        if (auto* pass = getPathAction(pathName, node)) action = engine::Repeat::create(pass, repeats);
    } else if (!path.loopForever) {
        std::vector<engine::FiniteTimeAction*> passes;
        // Every rebuilt pass is a separate set of actions made up front, so the cap bounds the
        // work and memory that a large repeat count can cost.
        const unsigned built = std::min<unsigned>(repeats, kMaxRebuiltPasses);
        for (unsigned i = 0; i < built; ++i)
            if (auto* pass = getPathAction(pathName, node)) passes.push_back(pass);
        if (!passes.empty()) action = createEaseAction(path.easeType, engine::Sequence::create(passes));
    } else if (!path.rebuildEachPass) {
        if (auto* pass = getPathAction(pathName, node)) action = engine::RepeatForever::create(pass);
    } else if (auto* pass = getPathAction(pathName, node)) {
        // The next pass starts from the base position with new values. An
        // action started by the call steps from the next frame on, so a pass
        // of no time runs once a frame.
        const std::string name = pathName;
        // RepeatForever would replay the same values, so the pass ends in a call that starts this
        // method again. The name is a copy because pathName is a reference that may no longer be
        // valid when the pass ends.
        action = engine::Sequence::create({pass, engine::CallFunc::create([this, name, node] { runPathToNode(name, node); })});
    }
    if (!action) return;
    action->setTag(kPathActionTag);
    node->runAction(action);
}

// Looks up the callback registered for the event's id and hands it the event's values, the node,
// its target and a position; an id without a callback does nothing. A node that is not a
// ParticleNode still reaches the callback, with a null target and position 0, 0.
void ExtendParticleDataManager::callPathEvent(const EventData& event, engine::Node* node) {
    const int id = event.getCallbackId();
    EventCallback callback = getGlobleParticleEventCallBack(id);
    if (!callback) return;
    engine::Vec2 at;
    engine::Node* target = nullptr;
    if (auto* effectNode = dynamic_cast<ParticleNode*>(node)) {
        target = effectNode->getTargetNode();
        // Id 0 keeps the position at 0, 0. Other ids get the node's origin in the space of the
        // target's parent: with the node at world 300, 200 and an unscaled, unrotated parent whose
        // origin is at world 100, 50, the callback receives 200, 150. Without a target or parent
        // it receives world coordinates.
        if (id != 0) {
            const engine::Vec2 world = node->convertToWorldSpace(engine::Vec2::ZERO);
            engine::Node* space = target ? target->getParent() : nullptr;
            at = space ? space->convertToNodeSpace(world) : world;
        }
    }
    callback(id, event.text1, event.intParam, event.floatParam, event.text2, node, target, at.x, at.y);
}

}  // namespace kx
