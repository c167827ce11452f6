/*
 * Stores owned attachments in a flat list that is scanned for a matching slot index and name.
 * setAttachment keeps each pair unique, so lookups can stop at the first match.
 */
#include "spine/Skin.h"

#include "spine/Attachment.h"
#include "spine/Skeleton.h"
#include "spine/Slot.h"

namespace spine {

Skin::~Skin() = default;

void Skin::setAttachment(size_t slotIndex, const std::string& name, Attachment* attachment) {
    for (auto& e : _entries)
        if (e.slotIndex == slotIndex && e.name == name) {
            // Deletes the attachment held before, so no slot may still be showing it.
            e.attachment.reset(attachment);
            return;
        }
    _entries.push_back(AttachmentEntry{slotIndex, name, std::unique_ptr<Attachment>(attachment)});
}

Attachment* Skin::getAttachment(size_t slotIndex, const std::string& name) const {
    for (auto& e : _entries)
        if (e.slotIndex == slotIndex && e.name == name) return e.attachment.get();
    return nullptr;
}

void Skin::findAttachmentsForSlot(size_t slotIndex, std::vector<Attachment*>& out) const {
    for (auto& e : _entries)
        if (e.slotIndex == slotIndex) out.push_back(e.attachment.get());
}

void Skin::attachAll(Skeleton& skeleton, const Skin& oldSkin) const {
    const auto& slots = skeleton.getSlots();
    for (auto& e : oldSkin._entries) {
        if (e.slotIndex >= slots.size()) continue;
        Slot* slot = slots[e.slotIndex];
        // Compares pointers, not names: a slot that shows something other than the old skin's
        // attachment keeps it.
        if (slot->getAttachment() != e.attachment.get()) continue;
        if (Attachment* a = getAttachment(e.slotIndex, e.name)) slot->setAttachment(a);
    }
}

}  // namespace spine
