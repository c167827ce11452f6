/*
 * Builds a skeleton node from ready data or from files, keeps its world transforms current and
 * queues its draw commands. The create functions go through the init functions, which meet in
 * setSkeletonData, where the skeleton is made, posed once and given a program state. Resetting
 * bones or handing out the skeleton sets _worldDirty, and draw clears it by recomputing before it
 * reads a vertex. Draw fills buffers that belong to the node and queues commands that point into
 * them, so the contents must last until the renderer has run. The lookup and pose methods test for
 * a skeleton first and change nothing without one.
 */
#include "spine/SkeletonRenderer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "spine/Atlas.h"
#include "spine/AtlasAttachmentLoader.h"
#include "spine/Bone.h"
#include "spine/ClippingAttachment.h"
#include "spine/EngineTextureLoader.h"
#include "spine/RegionAttachment.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"
#include "spine/Slot.h"
#include "spine/SlotData.h"

namespace spine {

namespace {

// Built on first use and kept until the program ends, so the pointer given to an Atlas stays valid
// after the init call that made the atlas has returned.
EngineTextureLoader& sharedTextureLoader() {
    static EngineTextureLoader loader;
    return loader;
}

// Adding 0.5 rounds to the nearest step instead of cutting down: 0.5 gives 127.5 + 0.5 = 128. The
// clamp comes first because colour factors above 1 would otherwise overflow the byte.
uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// When init fails, ownership has not been recorded yet, so deleting the node leaves skeletonData
// with the caller even if ownsSkeletonData is true.
SkeletonRenderer* SkeletonRenderer::createWithData(SkeletonData* skeletonData, bool ownsSkeletonData) {
    auto* node = new SkeletonRenderer();
    if (!node->initWithData(skeletonData, ownsSkeletonData)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonRenderer* SkeletonRenderer::createWithJsonFile(const std::string& skeletonJsonFile,
                                                       const std::string& atlasFile, float scale) {
    auto* node = new SkeletonRenderer();
    if (!node->initWithJsonFile(skeletonJsonFile, atlasFile, scale)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// The atlas stays the caller's: _atlas is left null, so the node never deletes it and getAtlas
// does not report it.
SkeletonRenderer* SkeletonRenderer::createWithJsonFile(const std::string& skeletonJsonFile, Atlas* atlas,
                                                       float scale) {
    auto* node = new SkeletonRenderer();
    if (!node->initWithJsonFile(skeletonJsonFile, atlas, scale)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SkeletonRenderer::SkeletonRenderer() { _opacityModifyRGB = true; }

SkeletonRenderer::~SkeletonRenderer() {
    // Users go before what they use. The skeleton's slots hold references to SlotData and pointers
    // to attachments, so it is destroyed before the data; the loader was built over the atlas, so
    // it goes before the atlas.
    _skeleton.reset();
    if (_ownsSkeletonData) delete _skeletonData;
    _attachmentLoader.reset();
    _atlas.reset();
}

void SkeletonRenderer::setSkeletonData(SkeletonData* skeletonData, bool ownsSkeletonData) {
    _skeletonData = skeletonData;
    _ownsSkeletonData = ownsSkeletonData;
    _skeleton = std::make_unique<Skeleton>(skeletonData);
    // Posing here lets the first draw start from valid world transforms without another pass.
    _skeleton->updateWorldTransform();
    _worldDirty = false;
    // A program state that is already set is kept; the default only fills a gap.
    if (!_glProgramState)
        setGLProgramState(
            engine::GLProgramState::getOrCreateWithGLProgramName(engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    // Runs last so that an override finds the skeleton, its data and the program state in place.
    // When the node reads its own atlas, _atlas is stored only after this hook returns.
    initialize();
}

bool SkeletonRenderer::initWithData(SkeletonData* skeletonData, bool ownsSkeletonData) {
    if (!skeletonData || !Node::init()) return false;
    setSkeletonData(skeletonData, ownsSkeletonData);
    return true;
}

bool SkeletonRenderer::initWithJsonFile(const std::string& skeletonJsonFile, const std::string& atlasFile,
                                        float scale) {
    // The atlas is held locally until the skeleton has been read, so each early return frees it.
    // Moving the unique_ptr later does not move the Atlas itself, so the address given to the
    // loader stays good.
    auto atlas = std::make_unique<Atlas>(atlasFile, &sharedTextureLoader());
    if (!atlas->getError().empty()) {
        engine::log("Spine: %s", atlas->getError().c_str());
        return false;
    }
    if (!initWithJsonFile(skeletonJsonFile, atlas.get(), scale)) return false;
    _atlas = std::move(atlas);
    return true;
}

bool SkeletonRenderer::initWithJsonFile(const std::string& skeletonJsonFile, Atlas* atlas, float scale) {
    if (!atlas || !Node::init()) return false;
    auto loader = std::make_unique<AtlasAttachmentLoader>(atlas);
    SkeletonJson json(loader.get());
    // Must precede the read, because the scale is multiplied into positions and sizes while the
    // file is parsed.
    json.setScale(scale);
    SkeletonData* data = json.readSkeletonDataFile(skeletonJsonFile);
    if (!data) {
        engine::log("Spine: %s", json.getError().c_str());
        return false;
    }
    _attachmentLoader = std::move(loader);
    // The reader's result belongs to its caller, so the node takes it over and deletes it in the
    // destructor.
    setSkeletonData(data, true);
    return true;
}

void SkeletonRenderer::update(float delta) {
    Node::update(delta);
    // Only the skeleton's clock is scaled: with a time scale of 0.5, a delta of 0.02 reaches it as
    // 0.01, while Node::update gets the full delta.
    if (_skeleton) _skeleton->update(delta * _timeScale);
}

Skeleton* SkeletonRenderer::getSkeleton() {
    // The flag is set by this call, not by later writes through the pointer. Code that keeps the
    // pointer and moves bones after a draw must call this or updateWorldTransform again.
    _worldDirty = true;
    return _skeleton.get();
}

SkeletonData* SkeletonRenderer::getSkeletonData() const { return _skeletonData; }

void SkeletonRenderer::updateWorldTransform() {
    if (!_skeleton) return;
    _skeleton->updateWorldTransform();
    _worldDirty = false;
}

void SkeletonRenderer::setToSetupPose() {
    if (!_skeleton) return;
    _skeleton->setToSetupPose();
    _worldDirty = true;
}

void SkeletonRenderer::setBonesToSetupPose() {
    if (!_skeleton) return;
    _skeleton->setBonesToSetupPose();
    _worldDirty = true;
}

void SkeletonRenderer::setSlotsToSetupPose() {
    // Leaves _worldDirty alone: a slot's set-up state is a colour and an attachment, and neither
    // moves a bone.
    if (_skeleton) _skeleton->setSlotsToSetupPose();
}

// Does not mark the transforms dirty, so a caller that moves the bone it gets must also call
// updateWorldTransform or getSkeleton before the draw.
Bone* SkeletonRenderer::findBone(const std::string& boneName) const {
    return _skeleton ? _skeleton->findBone(boneName) : nullptr;
}

Slot* SkeletonRenderer::findSlot(const std::string& slotName) const {
    return _skeleton ? _skeleton->findSlot(slotName) : nullptr;
}

bool SkeletonRenderer::setSkin(const std::string& skinName) { return _skeleton && _skeleton->setSkin(skinName); }

// Null is turned into an empty name, since building a std::string from a null pointer is
// undefined.
bool SkeletonRenderer::setSkin(const char* skinName) { return setSkin(std::string(skinName ? skinName : "")); }

Attachment* SkeletonRenderer::getAttachment(const std::string& slotName, const std::string& attachmentName) const {
    return _skeleton ? _skeleton->getAttachment(slotName, attachmentName) : nullptr;
}

bool SkeletonRenderer::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    return _skeleton && _skeleton->setAttachment(slotName, attachmentName);
}

bool SkeletonRenderer::setAttachment(const std::string& slotName, const char* attachmentName) {
    return setAttachment(slotName, std::string(attachmentName ? attachmentName : ""));
}

void SkeletonRenderer::setBlendFunc(const engine::BlendFunc& blendFunc) {
    _blendFunc = blendFunc;
    _customBlendFunc = true;
}

// A custom function replaces only the default case; additive, multiply and screen slots ignore it.
// Only additive and the default depend on the alpha mode. Screen, for example, gives source +
// target * (1 - source), so 0.5 over 0.5 becomes 0.5 + 0.25 = 0.75.
engine::BlendFunc SkeletonRenderer::blendFor(int blendMode) const {
    const bool pma = _opacityModifyRGB;
    switch (blendMode) {
        case BlendMode_Additive:
            return {pma ? GL_ONE : GL_SRC_ALPHA, GL_ONE};
        case BlendMode_Multiply:
            return {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
        case BlendMode_Screen:
            return {GL_ONE, GL_ONE_MINUS_SRC_COLOR};
        default:
            if (_customBlendFunc) return _blendFunc;
            return pma ? engine::BlendFunc::ALPHA_PREMULTIPLIED : engine::BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
}

void SkeletonRenderer::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) {
    if (!_skeleton || !renderer) return;
    if (_worldDirty) updateWorldTransform();

    const std::vector<Slot*>& drawOrder = _skeleton->getDrawOrder();
    // The quads and commands stay where they are until the frame is rendered.
    if (_quads.size() < drawOrder.size()) _quads.resize(drawOrder.size());
    // A slot yields at most one quad and one command, so sizing all three buffers to the draw
    // order up front means none reallocates inside the loop, where queued commands already point
    // into them.
    if (_commands.size() < drawOrder.size()) _commands.resize(drawOrder.size());
    if (_clipped.size() < drawOrder.size()) _clipped.resize(drawOrder.size());

    const engine::Color3B& nodeColor = getDisplayedColor();
    const Color& skeletonColor = _skeleton->getColor();
    // The node's bytes are brought to 0..1 and combined with the skeleton's colour once; the loop
    // then multiplies in the slot's and the region's colours.
    const float nodeR = nodeColor.r / 255.0f * skeletonColor.r, nodeG = nodeColor.g / 255.0f * skeletonColor.g,
                nodeB = nodeColor.b / 255.0f * skeletonColor.b,
                nodeA = getDisplayedOpacity() / 255.0f * skeletonColor.a;
    const bool pma = _opacityModifyRGB;
    const float globalZ = getGlobalZOrder();

    size_t quadCount = 0, commandCount = 0, batchStart = 0;
    engine::QuadCommand* batch = nullptr;
    size_t commandsSeen = renderer->getCommandCount();
    float world[8];

    for (size_t position = 0; position < drawOrder.size(); ++position) {
        Slot* slot = drawOrder[position];
        // A slot on an inactive bone counts as having no attachment, but the loop still reaches
        // the clip end calls for it.
        Attachment* attachment = slot->getBone().isActive() ? slot->getAttachment() : nullptr;
        if (attachment && attachment->getType() == AttachmentType_Region) {
            auto* region = static_cast<RegionAttachment*>(attachment);
            auto* texture = static_cast<engine::Texture2D*>(region->getRendererObject());
            const Color& sc = slot->getColor();
            const Color& ac = region->getColor();
            const float a = nodeA * sc.a * ac.a;
            if (texture && a > 0) {
                // With premultiplied alpha the colour channels carry the alpha too: white at alpha
                // 0.5 becomes 128, 128, 128, 128; without it, 255, 255, 255, 128.
                const float m = pma ? a : 1.0f;
                const engine::Color4B color(toByte(nodeR * sc.r * ac.r * m), toByte(nodeG * sc.g * ac.g * m),
                                            toByte(nodeB * sc.b * ac.b * m), toByte(a));
                region->computeWorldVertices(slot->getBone(), world);
                const float* uv = region->getUVs();
                const engine::BlendFunc blend = blendFor(slot->getData().getBlendMode());
                if (_clipper.isClipping()) {
                    // Indexed by draw order position, so each clipped region has buffers and a
                    // command of its own and a later slot cannot overwrite what an earlier command
                    // points to.
                    ClippedRegion& c = _clipped[position];
                    if (_clipper.clipQuad(world, uv, c.cut, c.indices)) {
                        c.vertices.resize(c.cut.size());
                        for (size_t k = 0; k < c.cut.size(); ++k) {
                            c.vertices[k].vertices = engine::Vec3(c.cut[k].x, c.cut[k].y, 0);
                            c.vertices[k].colors = color;
                            c.vertices[k].texCoords.u = c.cut[k].u;
                            c.vertices[k].texCoords.v = c.cut[k].v;
                        }
                        engine::TrianglesCommand::Triangles triangles;
                        triangles.verts = c.vertices.data();
                        triangles.vertCount = int(c.vertices.size());
                        triangles.indices = c.indices.data();
                        triangles.indexCount = int(c.indices.size());
                        c.command.init(globalZ, texture, _glProgramState, blend, triangles, transform, flags);
                        c.command.setOwner(this);
                        renderer->addCommand(&c.command);
                    }
                    // Ends the batch even if nothing was left to draw, so the next unclipped quad
                    // starts a new command.
                    batch = nullptr;
                } else {
                    engine::V3F_C4B_T2F_Quad& q = _quads[quadCount];
                    // A corner constant is the index of x (or u), with y (or v) right after it,
                    // and the same index serves both arrays. Vertices stay in skeleton space; the
                    // command gets the node transform separately.
                    auto put = [&](engine::V3F_C4B_T2F& v, int corner) {
                        v.vertices = engine::Vec3(world[corner], world[corner + 1], 0);
                        v.colors = color;
                        v.texCoords.u = uv[corner];
                        v.texCoords.v = uv[corner + 1];
                    };
                    put(q.tl, RegionAttachment::ULX);
                    put(q.bl, RegionAttachment::BLX);
                    put(q.tr, RegionAttachment::URX);
                    put(q.br, RegionAttachment::BRX);
                    ++quadCount;

                    // A batch grows only while nothing else has been queued since its last quad.
                    if (batch && batch->getTexture() == texture && batch->getBlendType() == blend &&
                        renderer->getCommandCount() == commandsSeen) {
                        // The command is already queued by pointer, so initialising it again with
                        // a larger count widens it in place. Regions with textures A, A, B give
                        // two commands: quads 0 to 1, then quad 2.
                        batch->init(globalZ, texture, _glProgramState, blend, &_quads[batchStart], quadCount - batchStart,
                                    transform, flags);
                    } else {
                        // quadCount has already moved past the new quad, so the batch starts one
                        // before it.
                        batchStart = quadCount - 1;
                        batch = &_commands[commandCount++];
                        batch->init(globalZ, texture, _glProgramState, blend, &_quads[batchStart], 1, transform, flags);
                        batch->setOwner(this);
                        renderer->addCommand(batch);
                    }
                    // Read after the batch's own command was added, so only commands from
                    // elsewhere, such as the clip hooks, make the counts differ and break the
                    // batch.
                    commandsSeen = renderer->getCommandCount();
                }
            }
        } else if (attachment && attachment->getType() == AttachmentType_Clipping) {
            _clipper.clipStart(*slot, *static_cast<ClippingAttachment*>(attachment));
            clipStart(renderer, transform, flags, slot);
        }
        // Called for each slot, even one that drew nothing, because clipping may have to end at a
        // slot with no visible attachment.
        _clipper.clipEnd(*slot);
        clipEnd(renderer, transform, flags, slot);
    }
    // The clipper outlives this call, so clipping still open after the last slot is closed here
    // and does not carry into the next draw.
    _clipper.clipEnd();
}

}  // namespace spine
