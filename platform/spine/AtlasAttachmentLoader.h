#pragma once

#include "spine/AttachmentLoader.h"

namespace spine {

class Atlas;

// Gives region attachments the atlas region named by their path, with its
// page texture and texture coordinates.
class AtlasAttachmentLoader : public AttachmentLoader {
public:
    explicit AtlasAttachmentLoader(Atlas* atlas) : _atlas(atlas) {}

    RegionAttachment* newRegionAttachment(Skin& skin, const std::string& name,
                                          const std::string& path) override;
    BoundingBoxAttachment* newBoundingBoxAttachment(Skin& skin, const std::string& name) override;
    ClippingAttachment* newClippingAttachment(Skin& skin, const std::string& name) override;

    Atlas* getAtlas() const { return _atlas; }

private:
    Atlas* _atlas;
};

}  // namespace spine
