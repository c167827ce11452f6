#pragma once

#include <string>

namespace spine {

enum AttachmentType {
    AttachmentType_Region,
    AttachmentType_Boundingbox,
    AttachmentType_Mesh,
    AttachmentType_Linkedmesh,
    AttachmentType_Path,
    AttachmentType_Point,
    AttachmentType_Clipping,
};

// Something a slot can show: a textured region, a clipping polygon, a bounding box.
class Attachment {
public:
    explicit Attachment(const std::string& name) : _name(name) {}
    virtual ~Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    const std::string& getName() const { return _name; }
    virtual AttachmentType getType() const = 0;

private:
    std::string _name;
};

}  // namespace spine
