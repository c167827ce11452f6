/*
 * Stores the times at which a slot changes its attachment, next to the attachment name for each
 * time. The two lists run in parallel, so one frame index addresses both.
 */
#pragma once

#include <string>
#include <vector>

#include "spine/Timeline.h"

namespace spine {

// Keys which attachment a slot shows (an empty name shows none).
class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(size_t frameCount);

    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event*>* events, float alpha,
               MixBlend blend) override;
    void setToSetupPose(Skeleton& skeleton) override;
    TimelineType getType() const override { return TimelineType_Attachment; }
    // The type sits above bit 24 and the slot index below it, so time lines of different types on
    // the same slot get different ids. Slot indices must stay below 2^24 to keep the parts apart.
    int getPropertyId() const override { return (int(TimelineType_Attachment) << 24) + _slotIndex; }
    // Takes the last key as the end, which requires keys in ascending time order.
    float getDuration() const override { return _frames.empty() ? 0 : _frames.back(); }

    size_t getFrameCount() const { return _frames.size(); }
    void setFrame(size_t frameIndex, float time, const std::string& attachmentName);
    int getSlotIndex() const { return _slotIndex; }
    void setSlotIndex(int index) { _slotIndex = index; }
    const std::vector<float>& getFrames() const { return _frames; }
    const std::vector<std::string>& getAttachmentNames() const { return _names; }

private:
    int _slotIndex = 0;
    std::vector<float> _frames;
    std::vector<std::string> _names;
};

}  // namespace spine
