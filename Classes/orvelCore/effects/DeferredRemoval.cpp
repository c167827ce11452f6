/*
 * Hides a node at once and queues its detachment, with a counted reference keeping it alive until
 * the queued call is gone.
 */
#include "orvelCore/effects/DeferredRemoval.h"

#include <memory>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/sched/Scheduler.h"

namespace kx {

void hideAndRemoveLater(engine::Node* node) {
    if (!node) return;
    node->setVisible(false);
    node->retain();
    std::shared_ptr<engine::Node> held(node, [](engine::Node* n) { n->release(); });
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread([held] {
        // The node may already have been detached by then.
        if (held->getParent()) held->removeFromParentAndCleanup(true);
    });
}

}  // namespace kx
