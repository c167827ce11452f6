// Any bytes as "gameaction.bin", then every id built with the action
// registry's factories and run on a node for a few frames.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/effects/VantaActionCreater.h"
#include "orvelCore/effects/VantaActionDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::InputStream s(data, size);
    kx::VantaActionDataManager m;
    m.init(s);
    kx::VantaActionCreater creater;
    creater.init(m);
    // The engine plays every loop of a repeat that falls within one frame, and
    // repeats nest: here a repeat plays its child once, so that the run time
    // measures the actions and not the counts.
    m.registActionCreaterFunc(3, [](const kx::ActionData&, const std::vector<engine::FiniteTimeAction*>& children)
                                     -> engine::FiniteTimeAction* {
        return children.empty() ? nullptr : engine::Repeat::create(children.front(), 1);
    });
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    auto* node = engine::Node::create();
    node->retain();
    const int n = static_cast<int>(m.getControlActions().size());
    for (int id = -1; id <= n && id < 64; ++id) {
        m.runActionByNode(node, id, id);
        m.getGameActionBy(id);
    }
    actions->resumeTarget(node);
    for (int frame = 0; frame < 3; ++frame) actions->update(0.25f);
    node->stopAllActions();
    node->release();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
