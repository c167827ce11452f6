/*
 * Keeps one texture reference per region attachment in a process-wide map keyed by the
 * attachment's address. hold swaps the reference, and releaseFor drops those of a whole skeleton
 * data.
 */
#include "orvelCore/component/cache/AttachmentTextures.h"

#include <unordered_map>

#include "engine/render/Texture2D.h"
#include "spine/RegionAttachment.h"
#include "spine/SkeletonData.h"
#include "spine/Skin.h"

namespace kx {

namespace {

// Never destroyed: skeleton data cached in singletons go after it at exit.
std::unordered_map<const spine::Attachment*, engine::Texture2D*>& held() {
    static auto* map = new std::unordered_map<const spine::Attachment*, engine::Texture2D*>();
    return *map;
}

}  // namespace

void AttachmentTextures::hold(spine::RegionAttachment* attachment, engine::Texture2D* texture) {
    if (!attachment || !texture) return;
    // Retained before the old one is released: with the same texture given again the count goes up
    // and then down and can't touch zero.
    texture->retain();
    engine::Texture2D*& slot = held()[attachment];
    engine::Texture2D* previous = slot;
    slot = texture;
    if (previous) previous->release();
}

engine::Texture2D* AttachmentTextures::heldFor(const spine::RegionAttachment* attachment) {
    auto it = held().find(attachment);
    return it == held().end() ? nullptr : it->second;
}

// Walks the skins, so they must still exist. The entry is erased with its release, so an
// attachment found again in another skin is not released twice.
void AttachmentTextures::releaseFor(const spine::SkeletonData& data) {
    auto& map = held();
    if (map.empty()) return;
    for (const spine::Skin* skin : data.getSkins()) {
        for (const spine::Skin::AttachmentEntry& entry : skin->getAttachments()) {
            auto it = map.find(entry.attachment.get());
            if (it == map.end()) continue;
            it->second->release();
            map.erase(it);
        }
    }
}

size_t AttachmentTextures::count() { return held().size(); }

}  // namespace kx
