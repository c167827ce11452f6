#pragma once

namespace engine {
class Node;
}

namespace kx {

// Hides the node at once and takes it out of its parent (with cleanup) on the
// engine thread's queue, so that it never leaves the tree in the middle of a
// node walk. The queued call holds the node until it runs or the queue is
// dropped. Nothing for null.
void hideAndRemoveLater(engine::Node* node);

}  // namespace kx
