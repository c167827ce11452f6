#pragma once

#include "spine/VertexAttachment.h"

namespace spine {

// A polygon used for hit tests; never drawn.
class BoundingBoxAttachment : public VertexAttachment {
public:
    using VertexAttachment::VertexAttachment;
    AttachmentType getType() const override { return AttachmentType_Boundingbox; }
};

}  // namespace spine
