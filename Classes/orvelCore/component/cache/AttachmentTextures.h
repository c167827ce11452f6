#pragma once

#include <cstddef>

namespace engine {
class Texture2D;
}

namespace spine {
class RegionAttachment;
class SkeletonData;
}  // namespace spine

namespace kx {

// The references to textures that skeleton nodes gave region attachments at
// run time (kx::SkeletonAnimation::setAttachmentImage). An attachment belongs
// to its skeleton data, which several nodes may share, so the reference is
// held here for the attachment, not by the node that changed it: a texture
// lives while an attachment shows it, and the atlas page an attachment showed
// before keeps its own reference. Engine thread only.
class AttachmentTextures {
public:
    // Takes a reference to the texture for the attachment, then gives back
    // the one held for it before (so the same texture again changes nothing).
    static void hold(spine::RegionAttachment* attachment, engine::Texture2D* texture);
    // The texture held for the attachment, or null.
    static engine::Texture2D* heldFor(const spine::RegionAttachment* attachment);
    // Gives back what is held for the attachments of the data's skins (called
    // before the data goes).
    static void releaseFor(const spine::SkeletonData& data);
    static size_t count();
};

}  // namespace kx
