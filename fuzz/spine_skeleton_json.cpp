// Skeleton JSON reader against a fixed atlas (two pages: regions "a" and "b",
// then the skeleton tests' sample atlas, which the seed skeleton uses): any
// input gives data or an error.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "spine/Atlas.h"
#include "spine/ClippingAttachment.h"
#include "spine/SkeletonClipping.h"
#include "spine/Slot.h"
#include "spine/Skeleton.h"
#include "spine/AnimationState.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"
#include "spine/SampleSkeleton.h"

namespace {
const char kAtlas[] = "p.png\nsize: 64,64\na\n  xy: 0,0\n  size: 8,8\nb\n  bounds: 8,8,8,8\n  rotate: 90\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string pages = std::string(kAtlas) + sample::kAtlas;
    static spine::Atlas atlas(pages.data(), pages.size(), "", nullptr, false);
    spine::SkeletonJson json(&atlas);
    std::unique_ptr<spine::SkeletonData> d(json.readSkeletonData(reinterpret_cast<const char*>(data), size));
    if (!d) return 0;
    // Whatever was read must also play.
    spine::Skeleton skeleton(d.get());
    spine::AnimationState state(d.get());
    for (size_t i = 0; i < d->getAnimations().size() && i < 4; ++i) {
        state.setAnimation(i, d->getAnimations()[i], i % 2 == 0);
        for (int f = 0; f < 3; ++f) {
            state.update(0.4f);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
        }
    }
    for (auto* skin : d->getSkins()) skeleton.setSkin(skin);
    // Clipping polygons of any shape cut a quad.
    skeleton.setSlotsToSetupPose();
    skeleton.updateWorldTransform();
    const float quad[8] = {-50, -50, -50, 50, 50, 50, 50, -50}, uvs[8] = {0, 1, 0, 0, 1, 0, 1, 1};
    std::vector<spine::SkeletonClipping::Vertex> vertices;
    std::vector<unsigned short> indices;
    for (spine::Slot* slot : skeleton.getSlots()) {
        auto* clip = dynamic_cast<spine::ClippingAttachment*>(slot->getAttachment());
        if (!clip) continue;
        spine::SkeletonClipping clipper;
        clipper.clipStart(*slot, *clip);
        clipper.clipQuad(quad, uvs, vertices, indices);
        for (unsigned short i : indices)
            if (i >= vertices.size()) __builtin_trap();
    }
    return 0;
}
