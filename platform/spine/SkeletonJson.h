#pragma once

#include <memory>
#include <string>

namespace spine {

class Atlas;
class AttachmentLoader;
class SkeletonData;
class Animation;

// Reads skeleton data from the skeleton JSON format: bones, slots, skins with
// region, clipping and bounding-box attachments, events and animations (rotate,
// translate, scale, shear, colour, attachment, draw order and event time lines).
// Positions and sizes are multiplied by the scale. Failures give null and an
// error text; no input makes the reader crash, and nesting depth is not bounded
// by the stack.
class SkeletonJson {
public:
    // The loader is not owned.
    explicit SkeletonJson(AttachmentLoader* attachmentLoader);
    // Uses an atlas attachment loader over the atlas (the atlas is not owned).
    explicit SkeletonJson(Atlas* atlas);
    ~SkeletonJson();

    void setScale(float scale) { _scale = scale; }
    float getScale() const { return _scale; }
    const std::string& getError() const { return _error; }

    // The caller owns the result.
    SkeletonData* readSkeletonDataFile(const std::string& path);
    SkeletonData* readSkeletonData(const char* json, size_t length);
    SkeletonData* readSkeletonData(const std::string& json) { return readSkeletonData(json.data(), json.size()); }

    // Reads the animation of that name from the "animations" entry of a skeleton
    // JSON text against existing skeleton data. The caller owns the result
    // (SkeletonData::addAnimation appends it).
    Animation* readAnimation(const char* json, size_t length, const std::string& name, const SkeletonData& data);
    Animation* readAnimationFile(const std::string& path, const std::string& name, const SkeletonData& data);

private:
    AttachmentLoader* _attachmentLoader;
    std::unique_ptr<AttachmentLoader> _ownedLoader;
    float _scale = 1;
    std::string _error;
};

}  // namespace spine
