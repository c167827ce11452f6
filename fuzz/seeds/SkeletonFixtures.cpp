// Skeleton and clip-animation files: an action file with sound time lines,
// boxes of every corner order and a repeated action name, its damaged copy,
// an atlas map with both line ends, an empty skeleton list and a line without
// its colon, and the pack's clip animations behind the clip player target's
// four choosing bytes.
#include <string>

#include "SeedFixture.h"
#include "datawriter/SkeletonActionWriter.h"

namespace fuzzseeds {
namespace {

std::string skeletonActions() {
    datawriter::SkeletonActionWriter w;
    w.soundTimeLines = {{"step", {{"sounds/step.ogg", 3}, {"", -1}}}, {"", {}}};
    w.actions = {{"idle", {0, 0, 10, 10}, {-5, -5, 5, 5}},
                 {"attack", {20, 30, -20, -30}, {}},
                 {"", {}, {1, 1, 1, 1}},
                 {"idle", {1, 2, 3, 4}, {4, 3, 2, 1}}};
    return bytesOf(w.build());
}

const SeedFixture skeletonActionTable("skeleton-actions", skeletonActions);
const SeedFixture skeletonActionCut("skeleton-actions-cut", [] { return firstHalf(skeletonActions()); });

const SeedFixture atlasMap("atlas-map", [] {
    return std::string("a:fz,gem,block\r\nfz:fz\n:orphan\nempty:\nno colon here\nb:a,,c\n");
});

// The clip player target's first four bytes choose the action, the sequence,
// the play state and the flags; zeros play the first action from its start.
const SeedFixture clipStarPop("clip-star-pop", [](const SeedPack& pack) {
    return std::string(4, '\0') + pack.file("ANIMATION/star_pop.actor");
});
const SeedFixture clipRewardEffect("clip-reward-effect", [](const SeedPack& pack) {
    return std::string("\x01\x00\x01\x00", 4) + pack.file("ANIMATION/reward_effect.actor");
});

}  // namespace
}  // namespace fuzzseeds
