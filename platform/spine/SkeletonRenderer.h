#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/BlendProtocol.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/render/V3F_C4B_T2F_Quad.h"
#include "engine/scene/Node.h"
#include "spine/SkeletonClipping.h"

namespace engine {
class GLProgramState;
class Renderer;
}  // namespace engine

namespace spine {

class Atlas;
class AttachmentLoader;
class Attachment;
class Bone;
class Skeleton;
class SkeletonData;
class Slot;

// An engine node that draws a skeleton: it walks the slots in draw order and
// turns every visible region attachment into quads (consecutive regions with
// one texture and blending share a quad command). Regions covered by a
// clipping attachment are cut to its polygon and drawn as triangles.
//
// Two hooks with empty defaults let a subclass draw its own content between
// slots: clipStart runs for a slot whose attachment is a clipping attachment,
// right after the renderer's own clipping starts with it; clipEnd runs after
// every slot walked, drawn or skipped.
//
// Opacity modifies RGB by default: colours are premultiplied by alpha and
// textures are blended as premultiplied. Regions are drawn with the node's
// program state (the position-texture-colour program unless another is set).
class SkeletonRenderer : public engine::Node, public engine::BlendProtocol {
public:
    // Over skeleton data made elsewhere; owned when ownsSkeletonData.
    static SkeletonRenderer* createWithData(SkeletonData* skeletonData, bool ownsSkeletonData = false);
    // Reads the atlas and the skeleton file; null (and a logged error) on failure.
    static SkeletonRenderer* createWithJsonFile(const std::string& skeletonJsonFile, const std::string& atlasFile,
                                                float scale = 1);
    static SkeletonRenderer* createWithJsonFile(const std::string& skeletonJsonFile, Atlas* atlas, float scale = 1);

    bool initWithData(SkeletonData* skeletonData, bool ownsSkeletonData = false);
    bool initWithJsonFile(const std::string& skeletonJsonFile, const std::string& atlasFile, float scale = 1);
    bool initWithJsonFile(const std::string& skeletonJsonFile, Atlas* atlas, float scale = 1);

    void update(float delta) override;
    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override;

    virtual void clipStart(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t flags,
                           Slot* slot) {}
    virtual void clipEnd(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t flags,
                         Slot* slot) {}

    // The skeleton may be posed directly; the next draw recomputes world transforms.
    Skeleton* getSkeleton();
    SkeletonData* getSkeletonData() const;
    // The atlas the node read itself (null when made from data).
    Atlas* getAtlas() const { return _atlas.get(); }
    bool ownsSkeletonData() const { return _ownsSkeletonData; }

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    void updateWorldTransform();
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    Bone* findBone(const std::string& boneName) const;
    Slot* findSlot(const std::string& slotName) const;

    // False (and no change) for a skin the data does not have; an empty name
    // removes the skin.
    bool setSkin(const std::string& skinName);
    bool setSkin(const char* skinName);
    Attachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    bool setAttachment(const std::string& slotName, const char* attachmentName);

    // Normal-blended slots use this function once it has been set; otherwise
    // the blending follows the slot's blend mode and the alpha mode.
    void setBlendFunc(const engine::BlendFunc& blendFunc) override;
    const engine::BlendFunc& getBlendFunc() const override { return _blendFunc; }

    SkeletonRenderer();
    ~SkeletonRenderer() override;

protected:

    void setSkeletonData(SkeletonData* skeletonData, bool ownsSkeletonData);
    virtual void initialize() {}

    std::unique_ptr<Skeleton> _skeleton;
    SkeletonData* _skeletonData = nullptr;
    bool _ownsSkeletonData = false;
    std::unique_ptr<Atlas> _atlas;
    std::unique_ptr<AttachmentLoader> _attachmentLoader;
    float _timeScale = 1;
    bool _worldDirty = true;

private:
    engine::BlendFunc blendFor(int blendMode) const;

    engine::BlendFunc _blendFunc = engine::BlendFunc::ALPHA_PREMULTIPLIED;
    bool _customBlendFunc = false;
    std::vector<engine::V3F_C4B_T2F_Quad> _quads;
    std::vector<engine::QuadCommand> _commands;
    // Clipped regions, by position in the draw order (kept until the frame is rendered).
    struct ClippedRegion {
        std::vector<SkeletonClipping::Vertex> cut;
        std::vector<engine::V3F_C4B_T2F> vertices;
        std::vector<unsigned short> indices;
        engine::TrianglesCommand command;
    };
    std::vector<ClippedRegion> _clipped;
    SkeletonClipping _clipper;
};

}  // namespace spine
