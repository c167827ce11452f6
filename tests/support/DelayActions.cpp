/*
 * Builds an action table in memory in which each given id is one delay node, then loads it into
 * the shared action data manager. The creator registered for type 0 turns such a node into a
 * DelayTime when the action is made.
 */
#include "support/DelayActions.h"

#include "datawriter/ActionDataWriter.h"
#include "engine/actions/ActionInterval.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/VantaActionDataManager.h"

namespace testsupport {

void loadDelayActions(const std::map<int, double>& secondsById) {
    using W = datawriter::ActionDataWriter;
    W w;
    w.types = {{"delay", {W::Fixed}}};
    for (const auto& [id, seconds] : secondsById) {
        if (id < 0) continue;
        // Pads with empty entries so that the push lands at index id. The map's ascending order
        // makes this work: ids 2 and 5 resize to 2, push, resize to 5, push.
        if (w.entries.size() < static_cast<size_t>(id)) w.entries.resize(static_cast<size_t>(id));
        w.entries.push_back({std::nullopt, W::Node{0, {W::Param::number(seconds)}, {}, {}}});
    }
    auto* actions = kx::SingletonT<kx::VantaActionDataManager>::getInstance();
    actions->registActionCreaterFunc(0, [actions](const kx::ActionData& node, const auto&) {
        return engine::DelayTime::create(actions->getFloatDataByFindIndex(node.getIndex(0)));
    });
    const auto bytes = w.build();
    kx::InputStream s(bytes.data(), bytes.size());
    actions->clear();
    actions->init(s);
}

}  // namespace testsupport
