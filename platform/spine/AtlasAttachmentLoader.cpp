/*
 * Builds attachments for the skeleton reader, filling region attachments from the atlas and making
 * the polygon kinds with nothing but a name. A region is looked up by its path, then its texture,
 * coordinates and trim data are copied into the new object. Nothing here keeps the objects made
 * with new, so the caller must take ownership.
 */
#include "spine/AtlasAttachmentLoader.h"

#include "spine/Atlas.h"
#include "spine/BoundingBoxAttachment.h"
#include "spine/ClippingAttachment.h"
#include "spine/RegionAttachment.h"

namespace spine {

RegionAttachment* AtlasAttachmentLoader::newRegionAttachment(Skin&, const std::string& name,
                                                             const std::string& path) {
    AtlasRegion* region = _atlas ? _atlas->findRegion(path) : nullptr;
    // A null atlas ends up here too. The error text is not cleared by later successes, so it only
    // means something right after a null result.
    if (!region) {
        _error = "Region not found in atlas: " + path + " (region attachment: " + name + ")";
        return nullptr;
    }
    auto* attachment = new RegionAttachment(name);
    // A page whose texture failed to load still yields an attachment, just with a null renderer
    // object.
    attachment->setRendererObject(region->page ? region->page->getRendererObject() : nullptr);
    attachment->setUVs(region->u, region->v, region->u2, region->v2, region->rotate);
    attachment->setRegionOffsetX(region->offsetX);
    attachment->setRegionOffsetY(region->offsetY);
    // Packed size and original size are both passed on, because RegionAttachment::updateOffset()
    // needs their ratio to place a trimmed image.
    attachment->setRegionWidth(float(region->width));
    attachment->setRegionHeight(float(region->height));
    attachment->setRegionOriginalWidth(float(region->originalWidth));
    attachment->setRegionOriginalHeight(float(region->originalHeight));
    return attachment;
}

BoundingBoxAttachment* AtlasAttachmentLoader::newBoundingBoxAttachment(Skin&, const std::string& name) {
    return new BoundingBoxAttachment(name);
}

ClippingAttachment* AtlasAttachmentLoader::newClippingAttachment(Skin&, const std::string& name) {
    return new ClippingAttachment(name);
}

}  // namespace spine
