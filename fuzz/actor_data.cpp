// Any bytes as a clip-animation file ".actor", then every action, sequence,
// frame and placed module looked up through the checked accessors, the way a
// player walks them.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "orvelCore/core/InputStream.h"
#include "orvelCore/effects/AnimationData.h"

// Loads the input into a fresh AnimationData and follows the indices stored in it from sequence to
// frame, placed module, module and image, testing each pointer before reading through it. Whether
// the load succeeded is not asked, so the lookups also run on what a broken input leaves behind.
// The results are dropped: a run fails only by crashing or by a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::InputStream s(data, size);
    kx::AnimationData d;
    d.initWithStream(s);
    const int actions = std::min(d.getActionCount(), 64);
    // Starts one below the first index and includes the count itself: 3 actions give -1, 0, 1, 2,
    // 3, so both ends are overstepped.
    for (int a = -1; a <= actions; ++a) {
        const int sequences = std::min(d.getSequenceCount(a), 32);
        for (int q = -1; q <= sequences; ++q) {
            (void)d.getAttackBox(a, q);
            (void)d.getCollisionBox(a, q);
            // The custom lookups get type - 1, that is -1 to 2.
            for (int type = 0; type < 4; ++type) {
                const auto t = static_cast<kx::AnimationData::KeyFrameBaseType>(type);
                (void)d.getKeyFrameBaseData(a, q, t);
                (void)d.isKeyFrameBaseDataExist(a, q, t);
                (void)d.getKeyFrameCustomData(a, q, type - 1);
                (void)d.getKeyFrameCustomZoneData(a, q, type - 1);
            }
            const kx::AnimationData::Sequence* sequence = d.getSequence(a, q);
            if (!sequence) continue;
            const kx::AnimationData::Frame* frame = d.getFrame(sequence->frameIndex);
            if (!frame) continue;
            for (int j = 0; j < frame->moduleCount; ++j) {
                const kx::AnimationData::PlacedModule* placed = d.getPlacedModule(*frame, j);
                if (!placed) continue;
                (void)d.getColorTransform(placed->colorTransformIndex);
                if (const kx::AnimationData::Module* module = d.getModule(placed->moduleIndex))
                    (void)d.getImage(module->imageIndex);
            }
        }
    }
    return 0;
}
