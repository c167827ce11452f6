/*
 * Extends the spine node with sounds fired by animation events, scene nodes hung on slots, region
 * images swapped at run time, and timelines edited in code. What hangs on a slot lives under a
 * clip node, kept in _slotClipNodes by slot index and made on first request. visit leaves the clip
 * nodes out of the ordinary child walk. clipStart gives them stencils and clipEnd poses and draws
 * them slot by slot, so clipStart has to run for a clipping slot before clipEnd runs for the slots
 * it cuts. Image and timeline changes go to the skeleton data, which other nodes may share.
 */
#include "orvelCore/component/cache/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Color.h"
#include "engine/render/DrawNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "orvelCore/component/cache/AttachmentTextures.h"
#include "orvelCore/component/cache/ClippingNode.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/SpineAnimationData.h"
#include "spine/Animation.h"
#include "spine/AnimationState.h"
#include "spine/Atlas.h"
#include "spine/AtlasPage.h"
#include "spine/AtlasRegion.h"
#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/ClippingAttachment.h"
#include "spine/Event.h"
#include "spine/EventData.h"
#include "spine/EventTimeline.h"
#include "spine/RegionAttachment.h"
#include "spine/RotateTimeline.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"
#include "spine/Skin.h"
#include "spine/Slot.h"
#include "spine/SlotData.h"
#include "spine/TrackEntry.h"

namespace kx {

namespace {

// Runs the init on a node that is not yet in the autorelease pool, so a failure can delete it
// directly. On success the pool owns the reference, and the caller must retain the node or add it
// to a tree to keep it.
template <class Init>
SkeletonAnimation* make(SkeletonAnimation* node, Init init) {
    if (!init(node)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// The clamp comes first because converting a float outside the byte's range is undefined. The cast
// cuts the fraction off: 0.5 gives 127.
uint8_t channel(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); }

// Holds the children of a node while a walk over them may change the list.
struct Held {
    std::vector<engine::Node*> nodes;
    explicit Held(const std::vector<engine::Node*>& children) : nodes(children) {
        for (engine::Node* n : nodes) n->retain();
    }
    ~Held() {
        for (engine::Node* n : nodes) n->release();
    }
    // A copy would release the nodes a second time without having retained them.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
};

}  // namespace

// ---- Creation ------------------------------------------------------------------

SkeletonAnimation::SkeletonAnimation() = default;

// Gives back the reference getClipNode took for each clip node. This body runs before the members
// and the base class are destroyed, so the skins that releaseFor walks are still there. For data
// it doesn't own, the textures stay held, since other nodes may show them.
SkeletonAnimation::~SkeletonAnimation() {
    for (ClippingNode* clip : _slotClipNodes)
        if (clip) clip->release();
    // Textures given to attachments of data this node owns go with the data.
    if (_ownsSkeletonData && _skeletonData) AttachmentTextures::releaseFor(*_skeletonData);
}

SkeletonAnimation* SkeletonAnimation::createWithFile(const std::string& name, const std::string& atlasName) {
    std::shared_ptr<SpineAnimationData> data =
        SingletonT<EditorDataManager>::getInstance()->getSpineAnimationDataBy(name, atlasName);
    return data ? createWithData(data) : nullptr;
}

SkeletonAnimation* SkeletonAnimation::createWithData(const std::shared_ptr<SpineAnimationData>& data) {
    if (!data || !data->getSkeletonData()) return nullptr;
    return make(new SkeletonAnimation(), [&](SkeletonAnimation* n) {
        // Stored before the init, so the shared pointer keeps the skeleton data alive as long as
        // the node. That is also why the node is told not to own it.
        n->_data = data;
        return n->initWithData(data->getSkeletonData(), false);
    });
}

// A node made from bare skeleton data has no _data. setAttachmentImage then can't go back to the
// atlas picture, and createAnimation can only make an empty animation.
SkeletonAnimation* SkeletonAnimation::createWithData(spine::SkeletonData* skeletonData, bool ownsSkeletonData) {
    return make(new SkeletonAnimation(),
                [&](SkeletonAnimation* n) { return n->initWithData(skeletonData, ownsSkeletonData); });
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonJsonFile,
                                                         const std::string& atlasFile, float scale) {
    return make(new SkeletonAnimation(),
                [&](SkeletonAnimation* n) { return n->initWithJsonFile(skeletonJsonFile, atlasFile, scale); });
}

// Owned data is refused, because the copy would point at data that goes with this node. The copy
// shares the data and gets one update with this node's time; skin, tracks and slot nodes are not
// carried over here.
SkeletonAnimation* SkeletonAnimation::clone() const {
    if (_ownsSkeletonData || !_skeletonData) return nullptr;
    SkeletonAnimation* copy = _data ? createWithData(_data) : createWithData(_skeletonData, false);
    if (copy) copy->setTime(getTime());
    return copy;
}

// ---- Skins and lookups ---------------------------------------------------------

bool SkeletonAnimation::setSkin(const std::string& skinName) {
    // An unknown name is turned away before the base class sees it, so the present skin stays.
    if (!findSkin(skinName)) return false;
    return spine::SkeletonAnimation::setSkin(skinName);
}

// Null becomes the empty name, as a std::string can't be built from a null pointer.
bool SkeletonAnimation::setSkin(const char* skinName) { return setSkin(std::string(skinName ? skinName : "")); }

spine::Skin* SkeletonAnimation::getSkin() const { return _skeleton ? _skeleton->getSkin() : nullptr; }

const std::vector<spine::Skin*>& SkeletonAnimation::getSkins() const {
    // Static, so that the reference returned for a node without data stays valid.
    static const std::vector<spine::Skin*> none;
    return _skeletonData ? _skeletonData->getSkins() : none;
}

spine::Skin* SkeletonAnimation::findSkin(const std::string& name) const {
    return _skeletonData ? _skeletonData->findSkin(name) : nullptr;
}

spine::EventData* SkeletonAnimation::findEventData(const std::string& name) const {
    return _skeletonData ? _skeletonData->findEvent(name) : nullptr;
}

// Returns the first matching key in timeline order, though the animation may fire the event
// several times. The pointer belongs to the animation's timeline and goes with it.
spine::Event* SkeletonAnimation::findEvent(spine::TrackEntry* entry, const std::string& name) const {
    if (!entry || !entry->getAnimation()) return nullptr;
    for (spine::Timeline* timeline : entry->getAnimation()->getTimelines()) {
        if (timeline->getType() != spine::TimelineType_Event) continue;
        for (const auto& event : static_cast<spine::EventTimeline*>(timeline)->getEvents())
            if (event && event->getData().getName() == name) return event.get();
    }
    return nullptr;
}

spine::Slot* SkeletonAnimation::findSlot(int slotIndex) const {
    if (!_skeleton || slotIndex < 0) return nullptr;
    const auto& slots = _skeleton->getSlots();
    return static_cast<size_t>(slotIndex) < slots.size() ? slots[static_cast<size_t>(slotIndex)] : nullptr;
}

spine::EventData* SkeletonAnimation::findSoundEventData() const {
    if (!_skeletonData) return nullptr;
    for (spine::EventData* data : _skeletonData->getEvents())
        if (!data->getAudioPath().empty()) return data;
    return nullptr;
}

spine::EventData* SkeletonAnimation::findSoundEventData(const std::string& name) const {
    spine::EventData* data = findEventData(name);
    return data && !data->getAudioPath().empty() ? data : nullptr;
}

spine::Event* SkeletonAnimation::findSoundEvent(spine::TrackEntry* entry, const std::string& name) const {
    spine::Event* event = findEvent(entry, name);
    return event && !event->getData().getAudioPath().empty() ? event : nullptr;
}

// Follows the order of the skeleton's event list, not of time: with "step" listed before "hit", an
// animation that fires hit at 0.1 and step at 0.5 returns step.
spine::Event* SkeletonAnimation::findSoundEvent(spine::TrackEntry* entry) const {
    if (!_skeletonData) return nullptr;
    for (spine::EventData* data : _skeletonData->getEvents()) {
        if (data->getAudioPath().empty()) continue;
        if (spine::Event* event = findSoundEvent(entry, data->getName())) return event;
    }
    return nullptr;
}

// In the skeleton's own space. An unknown slot gives (0, 0), which is also a possible position, so
// use findSlot to tell the two apart.
engine::Vec2 SkeletonAnimation::getSlotPosition(const std::string& slotName) const {
    spine::Slot* slot = findSlot(slotName);
    return slot ? engine::Vec2(slot->getBone().getWorldX(), slot->getBone().getWorldY()) : engine::Vec2();
}

engine::Vec2 SkeletonAnimation::getBonePosition(const std::string& boneName) const {
    spine::Bone* bone = findBone(boneName);
    return bone ? engine::Vec2(bone->getWorldX(), bone->getWorldY()) : engine::Vec2();
}

// ---- Time ----------------------------------------------------------------------

float SkeletonAnimation::getTime() const {
    if (!_skeleton) return 0;
    // Takes the time scale back out: skeleton time 3 at scale 2 gives 1.5. At scale 0 the time is
    // returned undivided, which avoids a division by zero.
    return _timeScale != 0 ? _skeleton->getTime() / _timeScale : _skeleton->getTime();
}

void SkeletonAnimation::setTime(float t) { update(t); }

// ---- Sound events --------------------------------------------------------------

void SkeletonAnimation::onAnimationStateEvent(spine::TrackEntry* entry, spine::EventType type, spine::Event* event) {
    if (type == spine::EventType_Event && event && !event->getData().getAudioPath().empty()) {
        const std::string& path = event->getData().getAudioPath();
        // The event's volume serves only as a switch: above zero starts the sound at full volume,
        // anything else stops it.
        if (event->getVolume() > 0) {
            // Ids are kept by path, so a new start of the same path replaces the id that a later
            // stop will use.
            _soundIds[path] = SingletonT<SoundManager>::getInstance()->playSound(path, false, 1.0f);
        } else {
            auto it = _soundIds.find(path);
            if (it != _soundIds.end()) {
                SingletonT<SoundManager>::getInstance()->setSoundStop(it->second);
                _soundIds.erase(it);
            }
        }
        return;  // a sound event reaches no listener
    }
    spine::SkeletonAnimation::onAnimationStateEvent(entry, type, event);
}

// ---- Slot nodes ----------------------------------------------------------------

bool SkeletonAnimation::growClipNodes() {
    if (!_skeleton) return false;
    // Sized once, to the slot count, and not resized afterwards. getClipNode relies on this, as it
    // holds a reference into the vector while it creates and adds a node.
    if (_slotClipNodes.empty()) _slotClipNodes.assign(_skeleton->getSlots().size(), nullptr);
    return true;
}

ClippingNode* SkeletonAnimation::findClipNode(int slotIndex) const {
    // Only looks. The vector is empty until the first getClipNode, so until then every index gives
    // null.
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= _slotClipNodes.size()) return nullptr;
    return _slotClipNodes[static_cast<size_t>(slotIndex)];
}

ClippingNode* SkeletonAnimation::findClipNode(const std::string& slotName) const {
    return slotName.empty() ? nullptr : findClipNode(findSlot(slotName));
}

ClippingNode* SkeletonAnimation::findClipNode(spine::Slot* slot) const {
    return slot ? findClipNode(slot->getData().getIndex()) : nullptr;
}

// Finds or creates. findSlot checks the index against the skeleton first, so the vector, once
// grown, covers it. The overloads by name and by slot both end here through the slot's index.
ClippingNode* SkeletonAnimation::getClipNode(int slotIndex) {
    if (!findSlot(slotIndex) || !growClipNodes()) return nullptr;
    ClippingNode*& clip = _slotClipNodes[static_cast<size_t>(slotIndex)];
    if (!clip) {
        clip = ClippingNode::create();
        if (!clip) return nullptr;
        // Held here as well as by the node tree: the hooks draw it even when it was taken
        // off the node's children.
        clip->retain();
        clip->setCascadeOpacityEnabled(true);
        clip->setCascadeColorEnabled(true);
        // Being a child gives the clip node a parent and its place in the scene; visit still skips
        // it and leaves the drawing to clipEnd.
        addChild(clip);
    }
    return clip;
}

ClippingNode* SkeletonAnimation::getClipNode(const std::string& slotName) {
    return slotName.empty() ? nullptr : getClipNode(findSlot(slotName));
}

ClippingNode* SkeletonAnimation::getClipNode(spine::Slot* slot) {
    return slot ? getClipNode(slot->getData().getIndex()) : nullptr;
}

engine::Node* SkeletonAnimation::findSlotNode(int slotIndex) const {
    ClippingNode* clip = findClipNode(slotIndex);
    // The slot node is the clip node's first child, so other content should hang below the slot
    // node and not beside it.
    if (!clip || clip->getChildren().empty()) return nullptr;
    return clip->getChildren().front();
}

engine::Node* SkeletonAnimation::findSlotNode(const std::string& slotName) const {
    return slotName.empty() ? nullptr : findSlotNode(findSlot(slotName));
}

engine::Node* SkeletonAnimation::findSlotNode(spine::Slot* slot) const {
    return slot ? findSlotNode(slot->getData().getIndex()) : nullptr;
}

engine::Node* SkeletonAnimation::getSlotNode(int slotIndex) {
    ClippingNode* clip = getClipNode(slotIndex);
    if (!clip) return nullptr;
    // An existing first child is reused, so repeated calls return the same node until
    // removeSlotNode empties the clip node.
    if (!clip->getChildren().empty()) return clip->getChildren().front();
    engine::Node* node = engine::Node::create();
    // What hangs on the slot takes the slot's colour and opacity.
    node->setCascadeOpacityEnabled(true);
    node->setCascadeColorEnabled(true);
    clip->addChild(node);
    return node;
}

engine::Node* SkeletonAnimation::getSlotNode(const std::string& slotName) {
    return slotName.empty() ? nullptr : getSlotNode(findSlot(slotName));
}

engine::Node* SkeletonAnimation::getSlotNode(spine::Slot* slot) {
    return slot ? getSlotNode(slot->getData().getIndex()) : nullptr;
}

void SkeletonAnimation::removeSlotNode(int slotIndex) {
    // Only the contents go: the clip node stays in its place with its stencil, and a later
    // getSlotNode puts a new node under it.
    if (ClippingNode* clip = findClipNode(slotIndex)) clip->removeAllChildrenWithCleanup(true);
}

void SkeletonAnimation::removeSlotNode(const std::string& slotName) {
    if (!slotName.empty()) removeSlotNode(findSlot(slotName));
}

void SkeletonAnimation::removeSlotNode(spine::Slot* slot) {
    if (slot) removeSlotNode(slot->getData().getIndex());
}

// False for the clip nodes, which would otherwise be drawn twice, once by visit and once by
// clipEnd.
bool SkeletonAnimation::visitable(const engine::Node* node) const {
    return std::find(_slotClipNodes.begin(), _slotClipNodes.end(), node) == _slotClipNodes.end();
}

// ---- Drawing -------------------------------------------------------------------

void SkeletonAnimation::visit(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // The camera test decides only about the skeleton itself; the children are visited either way
    // and decide for themselves.
    const bool seen = isVisitableByVisitingCamera();
    if (_children.empty()) {
        if (seen) draw(renderer, _modelViewTransform, flags);
        return;
    }
    sortAllChildren();
    // Taken after the sort, because the two loops below depend on the z order of this copy.
    Held held(_children);
    size_t i = 0;
    const size_t n = held.nodes.size();
    // Children below zero go behind the skeleton and the rest in front: orders -1, 0 and 2 give
    // the first child, the skeleton, then the other two. A child removed during the walk is kept
    // alive by Held but no longer has this parent, so it is passed over.
    for (; i < n && held.nodes[i]->getLocalZOrder() < 0; ++i)
        if (held.nodes[i]->getParent() == this && visitable(held.nodes[i]))
            held.nodes[i]->visit(renderer, _modelViewTransform, flags);
    if (seen) draw(renderer, _modelViewTransform, flags);
    for (; i < n; ++i)
        if (held.nodes[i]->getParent() == this && visitable(held.nodes[i]))
            held.nodes[i]->visit(renderer, _modelViewTransform, flags);
}

void SkeletonAnimation::clipStart(engine::Renderer*, const engine::Mat4&, uint32_t, spine::Slot* slot) {
    // The type is checked before the cast below. With no clip nodes there is nothing to cut, and
    // the hook returns at once.
    if (_slotClipNodes.empty() || !slot || !slot->getAttachment() ||
        slot->getAttachment()->getType() != spine::AttachmentType_Clipping)
        return;
    auto* clipping = static_cast<spine::ClippingAttachment*>(slot->getAttachment());
    const spine::SlotData* end = clipping->getEndSlot();
    const int from = slot->getData().getIndex();
    // Without an end slot above the clipping slot nothing lies between them.
    if (!end || end->getIndex() <= from) return;
    const spine::Bone& bone = slot->getBone();
    // The upper bound is left out: a clipping slot at 3 with its end slot at 6 gives a stencil to
    // the clip nodes of slots 4 and 5.
    const int to = std::min(end->getIndex(), static_cast<int>(_slotClipNodes.size()));
    for (int i = from + 1; i < to; ++i) {
        ClippingNode* clip = _slotClipNodes[static_cast<size_t>(i)];
        if (!clip || !clip->isClippingOn()) continue;
        engine::Node* stencil = clip->getStencil();
        // The polygon is built once for each clip node and kept; later calls only move and scale
        // it. A stencil set from elsewhere is kept too, and placed in the same way.
        if (!stencil) {
            const std::vector<float>& v = clipping->getVertices();
            std::vector<engine::Vec2> polygon;
            polygon.reserve(v.size() / 2);
            // The vertices are a flat list of x, y pairs. The bound k + 1 drops a last value
            // without a partner, and with fewer than three points the shape stays empty.
            for (size_t k = 0; k + 1 < v.size(); k += 2) polygon.emplace_back(v[k], v[k + 1]);
            auto* shape = engine::DrawNode::create();
            if (polygon.size() >= 3)
                shape->drawSolidPoly(polygon.data(), static_cast<unsigned>(polygon.size()), engine::Color4F::WHITE);
            clip->setStencil(shape);
            clip->setInverted(false);
            stencil = shape;
        }
        // Placed by the bone of the clipping slot, not of the slot being cut, because the
        // polygon's points are relative to that bone.
        stencil->setPosition(bone.getWorldX(), bone.getWorldY());
        stencil->setScale(bone.getWorldScaleX(), bone.getWorldScaleY());
    }
}

void SkeletonAnimation::clipEnd(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t flags,
                                spine::Slot* slot) {
    if (_slotClipNodes.empty() || !slot) return;
    // Looks without creating, so slots on which nothing hangs get no node from being drawn.
    engine::Node* node = findSlotNode(slot->getData().getIndex());
    if (!node) return;
    const spine::Bone& bone = slot->getBone();
    const spine::Color& c = slot->getColor();
    node->setPosition(bone.getWorldX(), bone.getWorldY());
    // Spine's angles grow counter-clockwise and the node's clockwise, hence the sign.
    node->setRotation(-bone.getRotation());
    node->setScale(bone.getWorldScaleX(), bone.getWorldScaleY());
    // Set only on a change: each set passes the value down to everything hung on the slot.
    const auto opacity = static_cast<uint8_t>(std::clamp(c.a, 0.0f, 1.0f) * getDisplayedOpacity());
    // The slot's alpha is multiplied by this node's displayed opacity: 0.5 with 200 gives 100.
    if (node->getOpacity() != opacity) node->setOpacity(opacity);
    const engine::Color3B colour(channel(c.r), channel(c.g), channel(c.b));
    if (node->getColor() != colour) node->setColor(colour);
    // Visits the clip node, not the slot node, so that the stencil from clipStart takes effect.
    // The parent can't be null, as findSlotNode returned a child of the clip node.
    node->getParent()->visit(renderer, parentTransform, flags);
}

void SkeletonAnimation::drowSlotNode(engine::Renderer* renderer, const engine::Mat4& parentTransform, uint32_t flags,
                                     spine::Slot* slot) {
    // Does all that clipEnd does, so calling both for one slot in a frame would draw its nodes
    // twice.
    clipEnd(renderer, parentTransform, flags, slot);
}

// ---- Textures and attachments --------------------------------------------------

void SkeletonAnimation::setAliasTexParameters() {
    spine::Atlas* atlas = getAtlas();
    // Falls back to the atlas of the shared data when the node has none of its own. The setting is
    // made on the page textures, so everything else that draws from these pages changes with it.
    if (!atlas && _data) atlas = _data->getAtlas();
    if (!atlas) return;
    for (const auto& page : atlas->getPages())
        if (auto* texture = static_cast<engine::Texture2D*>(page->getRendererObject()))
            texture->setAliasTexParameters();
}

void SkeletonAnimation::updateAttachment(spine::RegionAttachment* attachment, const spine::AtlasRegion& region) {
    if (!attachment) return;
    attachment->setUVs(region.u, region.v, region.u2, region.v2, region.rotate);
    attachment->setRegionOffsetX(region.offsetX);
    attachment->setRegionOffsetY(region.offsetY);
    attachment->setRegionWidth(static_cast<float>(region.width));
    attachment->setRegionHeight(static_cast<float>(region.height));
    attachment->setRegionOriginalWidth(static_cast<float>(region.originalWidth));
    attachment->setRegionOriginalHeight(static_cast<float>(region.originalHeight));
    // Has to come last: it works out the quad's corners from the sizes and offsets set above.
    attachment->updateOffset();
}

bool SkeletonAnimation::setAttachmentImage(const std::string& slotName, const std::string& imageName) {
    return setAttachmentImage(slotName, slotName, imageName);
}

// Returns true only when the picture was changed. An empty image name brings back the attachment's
// own atlas picture, and an empty attachment name stands for the slot's name.
bool SkeletonAnimation::setAttachmentImage(const std::string& slotName, const std::string& attachmentName,
                                           const std::string& imageName) {
    spine::Slot* slot = findSlot(slotName);
    if (!slot || !slot->getBone().isActive()) return false;
    const std::string& name = attachmentName.empty() ? slotName : attachmentName;
    spine::Attachment* attachment = slot->getAttachment();
    // What the slot shows now is preferred; the name is looked up only when the slot is empty or
    // shows something other than a region.
    if (!attachment || attachment->getType() != spine::AttachmentType_Region)
        attachment = getAttachment(slotName, name);
    if (!attachment || attachment->getType() != spine::AttachmentType_Region) return false;
    auto* region = static_cast<spine::RegionAttachment*>(attachment);
    auto* current = static_cast<engine::Texture2D*>(region->getRendererObject());
    if (!current) return false;

    engine::Texture2D* texture = nullptr;
    spine::AtlasRegion shown;
    if (!imageName.empty()) {
        // The name is tried as an image file first and as a sprite frame only when that fails.
        texture = engine::Director::getInstance()->getTextureCache()->addImage(imageName);
        if (texture) {
            // Already shown, so there is nothing to change. Frames get no such test, because two
            // frames can share one texture and differ only in their rectangle.
            if (texture == current) return false;
            shown.width = shown.originalWidth = texture->getPixelsWide();
            shown.height = shown.originalHeight = texture->getPixelsHigh();
            shown.u2 = shown.v2 = 1;
        } else {
            engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(imageName);
            if (!frame || !frame->getTexture()) return false;
            texture = frame->getTexture();
            // The frame's own rectangle of its texture (a sheet holds many).
            const engine::Rect& r = frame->getRectInPixels();
            const float w = static_cast<float>(texture->getPixelsWide()), h = static_cast<float>(texture->getPixelsHigh());
            const bool rotated = frame->isRotated();
            // A rotated frame lies on its side in the sheet, so its sides are swapped for the
            // texture coordinates only. A 60 by 20 frame at (10, 30) of a 100 by 100 sheet takes
            // 20 by 60 there: u 0.1 to 0.3, v 0.3 to 0.9.
            const float rw = rotated ? r.size.height : r.size.width, rh = rotated ? r.size.width : r.size.height;
            shown.rotate = rotated;
            shown.u = w > 0 ? r.origin.x / w : 0;
            shown.v = h > 0 ? r.origin.y / h : 0;
            shown.u2 = w > 0 ? (r.origin.x + rw) / w : 0;
            shown.v2 = h > 0 ? (r.origin.y + rh) / h : 0;
            shown.width = static_cast<int>(r.size.width);
            shown.height = static_cast<int>(r.size.height);
            shown.originalWidth = static_cast<int>(frame->getOriginalSizeInPixels().width);
            shown.originalHeight = static_cast<int>(frame->getOriginalSizeInPixels().height);
            // The frame's offset moves the picture from the centre; the region's
            // offset counts from the bottom-left corner of the original.
            shown.offsetX = frame->getOffsetInPixels().x + (shown.originalWidth - shown.width) / 2.0f;
            // With an original height of 80, a frame height of 50 and an offset of 5, the result
            // is 5 + 15 = 20.
            shown.offsetY = frame->getOffsetInPixels().y + (shown.originalHeight - shown.height) / 2.0f;
        }
    } else {
        // The way back needs the shared data's atlas, where the region is found by the
        // attachment's name.
        if (!_data || !_data->getAtlas()) return false;
        spine::AtlasRegion* own = _data->getAtlas()->findRegion(region->getName());
        if (!own || !own->page || !own->page->getRendererObject()) return false;
        texture = static_cast<engine::Texture2D*>(own->page->getRendererObject());
        shown = *own;
    }
    AttachmentTextures::hold(region, texture);  // the new one is held before the old one goes
    region->setRendererObject(texture);
    // The new coordinates and sizes must go with the new texture; the old ones belong to the
    // picture shown before.
    updateAttachment(region, shown);
    return true;
}

// ---- Time lines and animations --------------------------------------------------

void SkeletonAnimation::addTimeline(spine::TrackEntry* entry, spine::Timeline* timeline, float duration) {
    if (!entry || !entry->getAnimation() || !timeline) return;
    spine::Animation* animation = entry->getAnimation();
    // The track entry keeps its own end, so it grows together with the animation: 2 seconds plus
    // 0.5 makes 2.5 in both. The timeline then belongs to the animation, which deletes it on
    // removal.
    entry->setAnimationEnd(entry->getAnimationEnd() + duration);
    animation->addTimeline(timeline);
    animation->setDuration(animation->getDuration() + duration);
}

void SkeletonAnimation::removeTimeline(spine::TrackEntry* entry, spine::Timeline* timeline) {
    if (!entry || !entry->getAnimation() || !timeline) return;
    spine::Animation* animation = entry->getAnimation();
    const auto& list = animation->getTimelines();
    // A timeline that is not in this animation must not shorten it.
    if (std::find(list.begin(), list.end(), timeline) == list.end()) return;
    // Read before the removal, which deletes the timeline.
    const float d = getTimelineDuration(timeline);
    entry->setAnimationEnd(entry->getAnimationEnd() - d);
    animation->setDuration(animation->getDuration() - d);
    animation->removeTimeline(timeline);  // and deleted
}

float SkeletonAnimation::getTimelineDuration(const spine::Timeline* timeline) {
    // Only rotate timelines count towards the length, so removing another kind leaves the
    // animation as long as it was.
    return timeline && timeline->getType() == spine::TimelineType_Rotate ? timeline->getDuration() : 0;
}

int SkeletonAnimation::timelineType(const spine::Timeline* timeline) {
    if (!timeline) return -1;
    const int type = static_cast<int>(timeline->getType());
    // Types outside the range from rotate to two-colour give -1, the same as null.
    return type >= spine::TimelineType_Rotate && type <= spine::TimelineType_TwoColor ? type : -1;
}

spine::RotateTimeline* SkeletonAnimation::addRotateTimeline(spine::TrackEntry* entry, const std::string& slotName,
                                                            const std::vector<std::pair<float, float>>& pairs) {
    spine::Slot* slot = findSlot(slotName);
    if (!slot || !entry || !entry->getAnimation()) return nullptr;
    spine::Bone& bone = slot->getBone();
    const int boneIndex = bone.getData().getIndex();
    // Collected first, because removeTimeline changes the list being walked.
    std::vector<spine::Timeline*> old;
    // A spine property id carries the timeline type above the bone index, and rotate is type zero,
    // so the bare index matches only this bone's rotate timelines.
    for (spine::Timeline* t : entry->getAnimation()->getTimelines())
        if (t->getPropertyId() == boneIndex) old.push_back(t);
    for (spine::Timeline* t : old) removeTimeline(entry, t);
    // An empty list therefore just clears the bone's rotation, and null is the normal result.
    if (pairs.empty()) return nullptr;
    auto* timeline = new spine::RotateTimeline(pairs.size());
    timeline->setBoneIndex(boneIndex);
    // Each pair is a time and an angle counted from the bone's present rotation: (0.5, 30) on a
    // bone at 10 sets a key of 40 at 0.5.
    for (size_t i = 0; i < pairs.size(); ++i)
        timeline->setFrame(i, pairs[i].first, pairs[i].second + bone.getRotation());
    // The last pair's time becomes the added length, so the pairs must be in rising order of time.
    addTimeline(entry, timeline, pairs.back().first);
    return timeline;
}

spine::Animation* SkeletonAnimation::createAnimation(const std::string& newName, const std::string& sourceName) {
    if (!_skeletonData) return nullptr;
    spine::Animation* animation = nullptr;
    if (_skeletonData->findAnimation(sourceName) && _data) {
        spine::SkeletonJson json(_data->getAttachmentLoader());
        json.setScale(1.0f);
        // Reads the source again from its file instead of sharing it, so that timelines added to
        // the new animation or removed from it leave the source alone.
        animation = json.readAnimationFile(_data->getSkeletonFilePath(), sourceName, *_skeletonData);
    }
    // A missing source, a node without _data or a failed read gives an empty animation of length
    // 0, which addTimeline can then fill.
    if (animation)
        animation->setName(newName);
    else
        animation = new spine::Animation(newName, {}, 0);
    return _skeletonData->addAnimation(animation);
}

// Paints the polygon into a texture the size of its bounding box and returns a holder with a
// sprite of it. With fewer than three points, or when no target can be made, the holder comes back
// empty but not null.
engine::Node* SkeletonAnimation::createStencil(const std::vector<engine::Vec2>& points) {
    auto* holder = engine::Node::create();
    if (points.size() < 3) return holder;
    float minX = points[0].x, minY = points[0].y, maxX = minX, maxY = minY;
    for (const engine::Vec2& p : points) {
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    // Rounded up so that the last partial pixel fits: x from 10 to 50.5 gives a width of 41.
    const int w = static_cast<int>(std::ceil(maxX - minX)), h = static_cast<int>(std::ceil(maxY - minY));
    engine::RenderTexture* target = engine::RenderTexture::create(w, h);
    if (!target) return holder;
    std::vector<engine::Vec2> shifted;
    shifted.reserve(points.size());
    // The target starts at (0, 0), so the smallest corner is moved there: with a minimum of (10,
    // 20), the point (15, 40) becomes (5, 20).
    for (const engine::Vec2& p : points) shifted.emplace_back(p.x - minX, p.y - minY);
    auto* shape = engine::DrawNode::create();
    shape->drawSolidPoly(shifted.data(), static_cast<unsigned>(shifted.size()), engine::Color4F::WHITE);
    target->begin();
    shape->visit(engine::Director::getInstance()->getRenderer(), engine::Mat4::IDENTITY, 0);
    target->end();
    // Both stay until the picture is painted at the next render.
    target->setVisible(false);
    // As a child of the target the shape outlives the autorelease pool, which otherwise holds its
    // only reference.
    target->addChild(shape);
    holder->addChild(target);
    auto* sprite = engine::Sprite::createWithTexture(target->getTexture());
    // A render texture's rows run from the bottom up, so the sprite is flipped to stand upright.
    sprite->setFlippedY(true);
    // The polygon's smallest corner lies on the holder's origin. The shift is not put back, so a
    // caller who needs the original place must position the holder.
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    holder->addChild(sprite);
    return holder;
}

// ---- Tracks --------------------------------------------------------------------

spine::TrackEntry* SkeletonAnimation::reverseAnimation(int trackIndex) {
    spine::TrackEntry* entry = getCurrent(trackIndex);
    if (!entry) return nullptr;
    const float scale = -entry->getTimeScale();
    entry->setTimeScale(scale);
    // Playback starts from the end it moves away from: scale 1 becomes -1 and starts at the
    // animation's end, and a second call makes it 1 again, from the start.
    entry->setTrackTime(scale >= 0 ? entry->getAnimationStart() : entry->getAnimationEnd());
    return entry;
}

spine::TrackEntry* SkeletonAnimation::nextAnimation(int trackIndex) {
    spine::TrackEntry* entry = getCurrent(trackIndex);
    if (!entry || !entry->getNext()) return nullptr;
    // Only moves the present entry to its end, and only when another one is queued. The returned
    // entry is not yet current; the change of entry is left to the animation state.
    entry->setTrackTime(entry->getAnimation() ? entry->getAnimation()->getDuration() : 0);
    return entry->getNext();
}

void SkeletonAnimation::checkTrackIndex(int, const std::string&) {}

}  // namespace kx
