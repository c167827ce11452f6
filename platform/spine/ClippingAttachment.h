#pragma once

#include "spine/Color.h"
#include "spine/VertexAttachment.h"

namespace spine {

class SlotData;

// A polygon that clips every slot drawn after its own, up to and including its
// end slot (to the end of the draw order when it has none).
class ClippingAttachment : public VertexAttachment {
public:
    using VertexAttachment::VertexAttachment;
    AttachmentType getType() const override { return AttachmentType_Clipping; }

    SlotData* getEndSlot() const { return _endSlot; }
    void setEndSlot(SlotData* slot) { _endSlot = slot; }
    Color& getColor() { return _color; }

private:
    SlotData* _endSlot = nullptr;
    Color _color{0.8f, 0.8f, 0.8f, 1};
};

}  // namespace spine
