#pragma once

#include <memory>
#include <string>
#include <vector>

#include "spine/Attachment.h"

namespace spine {


class Skeleton;

// Attachments by slot index and name. A skeleton looks an attachment up in its
// current skin first, then in the skeleton data's default skin.
class Skin {
public:
    struct AttachmentEntry {
        size_t slotIndex;
        std::string name;
        std::unique_ptr<Attachment> attachment;
    };

    explicit Skin(const std::string& name) : _name(name) {}
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    const std::string& getName() const { return _name; }

    // Takes ownership; replaces an attachment of the same slot and name.
    void setAttachment(size_t slotIndex, const std::string& name, Attachment* attachment);
    Attachment* getAttachment(size_t slotIndex, const std::string& name) const;
    void findAttachmentsForSlot(size_t slotIndex, std::vector<Attachment*>& out) const;
    const std::vector<AttachmentEntry>& getAttachments() const { return _entries; }

    // Called when this skin replaces oldSkin: every slot showing an attachment of
    // oldSkin gets this skin's attachment of the same name, when there is one.
    void attachAll(Skeleton& skeleton, const Skin& oldSkin) const;

private:
    std::string _name;
    std::vector<AttachmentEntry> _entries;
};

}  // namespace spine
