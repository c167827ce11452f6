// Any bytes as "gameaction.bin", then every id built and run with a small set
// of factories (sequences of delays).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/effects/VantaActionDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::InputStream s(data, size);
    kx::VantaActionDataManager m;
    m.init(s);
    using Children = std::vector<engine::FiniteTimeAction*>;
    m.registActionCreaterFunc(0, [](const kx::ActionData&, const Children& children) -> engine::FiniteTimeAction* {
        return children.empty() ? nullptr : engine::Sequence::create(children);
    });
    m.registActionCreaterFunc(1, [&m](const kx::ActionData& node, const Children&) -> engine::FiniteTimeAction* {
        m.getIntDataByFindIndex(node.getIndex(1));
        m.getVec2DataByFindIndex(node.getIndex(2));
        m.getVec3DataByFindIndex(node.getIndex(3));
        m.getStringDataByFindIndex(node.getIndex(4));
        return engine::DelayTime::create(m.getFloatDataByFindIndex(node.getIndex(0)));
    });
    auto* node = engine::Node::create();
    node->retain();
    const int n = static_cast<int>(m.getControlActions().size());
    for (int id = -1; id <= n && id < 64; ++id) {
        m.runActionByNode(node, id, id);
        m.getGameActionBy(id);
    }
    node->stopAllActions();
    node->release();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
