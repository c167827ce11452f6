#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace kx {

class InputStream;

// One clip animation ("ANIMATION/<name>.actor"): images cut into modules,
// frames of placed modules, actions made of sequences (a frame shown for a
// duration in frame units, with an optional sound, boxes and key-frame data)
// and colour transforms. Filled once by initWithStream, then read-only;
// shared by the players through shared pointers (cached by
// kx::EditorDataManager).
//
// The file does not check the indices it stores (image, module, frame, box,
// colour-transform and sequence indices), so every accessor does: an index
// outside its list gives null, the zero rectangle or absent key-frame data,
// as each says.
class AnimationData {
public:
    enum KeyFrameBaseType : int {
        KeyFrameBaseType0 = 0,
        KeyFrameBaseType1 = 1,
        KeyFrameBaseType2 = 2,
        KeyFrameBaseType3 = 3,
    };

    struct Image {
        std::string name;
        std::string path;                           // "vfs/<name>"
        std::vector<std::string> alternativePaths;  // "vfs/<alternative>.png", for suit changes
    };
    struct Module {
        int imageIndex = 0;
        engine::Rect rect;  // in image pixels, (x, y, width, height) as stored
    };
    struct Frame {
        int collisionBoxIndex = 0;
        int attackBoxIndex = 0;
        int moduleCount = 0;
        int firstPlacedModule = 0;
    };
    struct PlacedModule {
        int transform = 0;  // 0 to 7
        int moduleIndex = 0;
        engine::Vec2 offset;  // in points, y upwards (the file's y is downwards)
        int16_t values[2] = {0, 0};
        int colorTransformIndex = -1;  // -1: none
        int16_t value = 0;
    };
    struct Action {
        int8_t value = 0;
        int sequenceCount = 0;
        int firstSequence = 0;
    };
    struct Sequence {
        int frameIndex = 0;
        int duration = 0;     // frame units
        int soundIndex = -1;  // into the sound list; -1: none
        int16_t values[2] = {0, 0};
        bool hasKeyFrameData = false;
    };
    struct ColorTransform {
        int angle = 0;  // degrees
        float scaleX = 1.f;
        float scaleY = 1.f;
        uint8_t alpha = 255;
        engine::Color3B color{255, 255, 255};
    };

    // Null when the file cannot be opened; a file that opens is always taken,
    // with whatever could be read from it.
    static std::shared_ptr<AnimationData> createWithFileName(const std::string& path);

    AnimationData();
    ~AnimationData();
    AnimationData(const AnimationData&) = delete;
    AnimationData& operator=(const AnimationData&) = delete;

    // Reads the file's layout. Negative signed counts read as none; a cut
    // file keeps the entries read whole. True.
    bool initWithStream(InputStream& stream);

    int getKind() const { return _kind; }
    int getImageCount() const { return static_cast<int>(_images.size()); }
    int getModuleCount() const { return static_cast<int>(_modules.size()); }
    int getFrameCount() const { return static_cast<int>(_frames.size()); }
    int getPlacedModuleCount() const { return static_cast<int>(_placedModules.size()); }
    int getActionCount() const { return static_cast<int>(_actions.size()); }
    int getSequenceListSize() const { return static_cast<int>(_sequences.size()); }
    int getColorTransformCount() const { return static_cast<int>(_colorTransforms.size()); }
    // The largest module count of a frame (the sprites a player needs).
    int getMaxFrameModuleCount() const { return _maxFrameModuleCount; }

    // Null for an index outside its list.
    const Image* getImage(int index) const;
    const Module* getModule(int index) const;
    const Frame* getFrame(int index) const;
    const PlacedModule* getPlacedModule(int index) const;
    // The j-th module placed in the frame; null outside the frame's count or
    // the list.
    const PlacedModule* getPlacedModule(const Frame& frame, int j) const;
    const Action* getAction(int index) const;
    const ColorTransform* getColorTransform(int index) const;
    // The action's number of sequences; 0 for an action out of range.
    int getSequenceCount(int action) const;
    // The action's sequence-th sequence; null when either is out of range.
    const Sequence* getSequence(int action, int sequence) const;
    const std::vector<engine::Rect>& getCollisionBoxes() const { return _collisionBoxes; }
    const std::vector<engine::Rect>& getAttackBoxes() const { return _attackBoxes; }
    const std::vector<uint8_t>& getPolygonBytes() const { return _polygonBytes; }

    // The box the sequence's frame names; frame 0 for an action (or
    // sequence) out of range; the zero rectangle for a frame or box index
    // past its list.
    engine::Rect getAttackBox(int action, int sequence) const;
    engine::Rect getCollisionBox(int action, int sequence) const;

    // Key-frame data of a sequence: 0 or the rectangle (-1, -1, -1, -1) when
    // absent, absent for an action or sequence out of range.
    int getKeyFrameBaseData(int action, int sequence, KeyFrameBaseType type) const;
    int getKeyFrameCustomData(int action, int sequence, int customType) const;
    engine::Rect getKeyFrameCustomZoneData(int action, int sequence, int zoneType) const;
    bool isKeyFrameBaseDataExist(int action, int sequence, KeyFrameBaseType type) const;
    bool isKeyFrameCustomDataExist(int action, int sequence, int customType) const;
    bool isKeyFrameCustomZoneDataExist(int action, int sequence, int zoneType) const;

    // The key of a type of a sequence of the sequence list: the sequence
    // index in the upper 16 bits, plus the type (as 32 bits, unsigned).
    static uint32_t keyOf(int sequenceIndex, int type) {
        return static_cast<uint32_t>(sequenceIndex) * 65536u + static_cast<uint32_t>(type);
    }

private:
    // The index in the sequence list of the action's sequence; -1 when
    // either is out of range.
    int sequenceIndexOf(int action, int sequence) const;
    const Frame* frameOf(int action, int sequence) const;

    int _kind = 0;
    std::vector<Image> _images;
    std::vector<Module> _modules;
    std::vector<Frame> _frames;
    int _maxFrameModuleCount = 0;
    std::vector<PlacedModule> _placedModules;
    std::vector<Action> _actions;
    std::vector<Sequence> _sequences;
    std::unordered_map<uint32_t, int16_t> _keyFrameBase;
    std::unordered_map<uint32_t, int16_t> _keyFrameCustom;
    std::unordered_map<uint32_t, engine::Rect> _keyFrameZones;
    std::vector<engine::Rect> _collisionBoxes;
    std::vector<engine::Rect> _attackBoxes;
    std::vector<uint8_t> _polygonBytes;
    std::vector<ColorTransform> _colorTransforms;
};

}  // namespace kx
