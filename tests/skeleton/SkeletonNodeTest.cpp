// The framework's skeleton node: sound events, slot nodes drawn at their
// slot's place and clipped by clipping attachments, lookups and run-time
// changes of animations and attachments.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SkeletonFixture.h"
#include "engine/render/DrawRecord.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "orvelCore/component/cache/AttachmentTextures.h"
#include "orvelCore/component/cache/ClippingNode.h"
#include "orvelCore/component/cache/SkeletonAnimation.h"
#include "spine/Animation.h"
#include "spine/AtlasPage.h"
#include "spine/Atlas.h"
#include "spine/Bone.h"
#include "spine/Event.h"
#include "spine/EventData.h"
#include "spine/RegionAttachment.h"
#include "spine/RotateTimeline.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonData.h"
#include "spine/Skin.h"
#include "spine/Slot.h"
#include "spine/SlotData.h"
#include "spine/TrackEntry.h"

using engine::DrawRecord;
using kx::SkeletonAnimation;

namespace {

class SkeletonNodeTest : public skeleton_test::SkeletonTest {
protected:
    SkeletonAnimation* hero() {
        SkeletonAnimation* node = SkeletonAnimation::createWithFile("hero", "");
        EXPECT_NE(node, nullptr);
        if (node) scene->addChild(node);
        return node;
    }
    // A 10 x 10 sprite of a texture of its own, recognisable in the draw record.
    static engine::Sprite* marker(const std::string& key) {
        auto* image = new engine::Image();
        std::vector<unsigned char> pixels(10 * 10 * 4, 255);
        image->initWithRawData(pixels.data(), std::ptrdiff_t(pixels.size()), 10, 10, 8);
        engine::Texture2D* texture = engine::Director::getInstance()->getTextureCache()->addImage(image, key);
        image->release();
        return engine::Sprite::createWithTexture(texture);
    }
    // What the last frame drew, with the owner and texture path of each draw.
    std::vector<DrawRecord> draws() const {
        std::vector<DrawRecord> out;
        for (const DrawRecord& r : harness.director()->getRenderer()->getDrawnCommands())
            if (r.kind != DrawRecord::Kind::CUSTOM) out.push_back(r);
        return out;
    }
    static size_t indexOf(const std::vector<DrawRecord>& records, const void* owner) {
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].owner == owner) return i;
        return records.size();
    }
};

}  // namespace

TEST_F(SkeletonNodeTest, SoundEventsPlayAndStopTheirSoundAndReachNoListener) {
    SkeletonAnimation* node = hero();
    ASSERT_NE(node, nullptr);
    std::vector<std::string> heard;
    node->setEventListener([&](spine::TrackEntry*, spine::Event* e) { heard.push_back(e->getData().getName()); });
    node->setAnimation(0, "idle", true);
    harness.stepSeconds(0.3f);  // boom at 0.2, volume 1
    auto plays = audioCalls("play2d");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "sounds/boom.ogg");
    EXPECT_FALSE(plays[0].loop);
    EXPECT_TRUE(heard.empty());

    harness.stepSeconds(0.3f);  // mark at 0.5 has no audio
    EXPECT_EQ(heard, std::vector<std::string>{"mark"});

    harness.stepSeconds(0.3f);  // boom at volume 0 at 0.8 stops the last one
    auto stops = audioCalls("stop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].audioID, plays[0].audioID);
    EXPECT_EQ(heard.size(), 1u);

    harness.stepSeconds(0.5f);  // the next loop plays it again, once
    EXPECT_EQ(audioCalls("play2d").size(), 2u);
    EXPECT_EQ(audioCalls("stop").size(), 1u);
}

TEST_F(SkeletonNodeTest, SlotNodesFollowTheirSlot) {
    SkeletonAnimation* node = hero();
    ASSERT_NE(node, nullptr);
    node->setPosition(100, 200);
    node->setOpacity(200);
    engine::Node* slotNode = node->getSlotNode("hold");
    ASSERT_NE(slotNode, nullptr);
    EXPECT_EQ(node->getSlotNode("hold"), slotNode);
    EXPECT_EQ(node->findSlotNode(2), slotNode);
    engine::Sprite* hung = marker("hung");
    slotNode->addChild(hung);
    harness.step();
    // The arm's world position and scale, the negative of its local rotation.
    EXPECT_FLOAT_EQ(slotNode->getPositionX(), 30);
    EXPECT_FLOAT_EQ(slotNode->getPositionY(), 40);
    EXPECT_FLOAT_EQ(slotNode->getRotation(), -90);
    EXPECT_NEAR(slotNode->getScaleX(), 2, 1e-5);
    EXPECT_NEAR(slotNode->getScaleY(), 0.5, 1e-5);
    // The slot's colour, and its alpha (0x80) times the node's opacity.
    EXPECT_EQ(slotNode->getColor(), engine::Color3B(255, 128, 0));
    EXPECT_EQ(slotNode->getOpacity(), 100);
    EXPECT_EQ(hung->getDisplayedOpacity(), 100);
    EXPECT_EQ(hung->getDisplayedColor(), engine::Color3B(255, 128, 0));

    // As the animation turns the arm, the node turns with it.
    node->setAnimation(0, "wave", false);
    harness.stepSeconds(0.6f);
    EXPECT_NEAR(slotNode->getRotation(), -135, 1e-3);
    const auto records = draws();
    const size_t at = indexOf(records, hung);
    ASSERT_LT(at, records.size());
    EXPECT_NEAR(records[at].bounds.getMidX(), 130, 1e-3);
    EXPECT_NEAR(records[at].bounds.getMidY(), 240, 1e-3);
}

TEST_F(SkeletonNodeTest, SlotNodesDrawBetweenTheirSlotAndTheNextInsideTheClip) {
    SkeletonAnimation* node = hero();
    ASSERT_NE(node, nullptr);
    engine::Sprite* first = marker("first");
    engine::Sprite* second = marker("second");
    node->getSlotNode("hold")->addChild(first);
    node->getSlotNode("hold")->addChild(second);
    harness.step();
    const auto records = draws();
    // back, then the mask's clip around both markers in the order added, then
    // front (cut by the runtime's clipping), then top.
    std::vector<DrawRecord::Kind> kinds;
    for (const DrawRecord& r : records) kinds.push_back(r.kind);
    using K = DrawRecord::Kind;
    ASSERT_EQ(kinds, (std::vector<K>{K::QUADS, K::CLIP_BEGIN, K::TRIANGLES, K::CLIP_CONTENT, K::TRIANGLES,
                                     K::TRIANGLES, K::CLIP_END, K::TRIANGLES, K::QUADS}));
    EXPECT_EQ(records[0].owner, node);
    EXPECT_TRUE(records[2].inStencil);
    EXPECT_TRUE(records[2].bounds.equals(engine::Rect(-50, -50, 100, 100)));
    EXPECT_EQ(records[4].owner, first);
    EXPECT_EQ(records[5].owner, second);
    EXPECT_EQ(records[4].clipDepth, 1);
    EXPECT_EQ(records[7].owner, node);
    EXPECT_EQ(records[8].owner, node);
    // The stencil is made once and follows the clipping slot's bone.
    kx::ClippingNode* clip = node->findClipNode("hold");
    ASSERT_NE(clip, nullptr);
    engine::Node* stencil = clip->getStencil();
    ASSERT_NE(stencil, nullptr);
    EXPECT_FALSE(clip->isInverted());
    harness.step();
    EXPECT_EQ(clip->getStencil(), stencil);
    // Slot clip nodes are not visited as children: one draw of each marker.
    EXPECT_FALSE(node->visitable(clip));
    EXPECT_TRUE(node->visitable(first));
    size_t firstDraws = 0;
    for (const DrawRecord& r : draws()) firstDraws += r.owner == first;
    EXPECT_EQ(firstDraws, 1u);
}

TEST_F(SkeletonNodeTest, WithoutAClippingAttachmentOrItsEndSlotNothingClips) {
    struct Case {
        const char* what;
        std::string from, to;
    };
    for (const Case& c : std::vector<Case>{
             {"no end slot", "\"end\": \"front\", ", ""},
             {"an end slot below the clipping slot", "\"end\": \"front\"", "\"end\": \"back\""},
             {"an end slot that is the next slot", "\"end\": \"front\"", "\"end\": \"hold\""},
         }) {
        SCOPED_TRACE(c.what);
        std::string json = skeleton_test::kHeroSkeleton;
        json.replace(json.find(c.from), c.from.size(), c.to);
        auto* node = SkeletonAnimation::createWithJsonFile("EFFECT/other.json", "EFFECT/hero.atlas");
        ASSERT_EQ(node, nullptr);  // not there yet
        assets.add("EFFECT/other.json", json);
        node = SkeletonAnimation::createWithJsonFile("EFFECT/other.json", "EFFECT/hero.atlas");
        ASSERT_NE(node, nullptr);
        scene->addChild(node);
        engine::Sprite* hung = marker("hung");
        node->getSlotNode("hold")->addChild(hung);
        harness.step();
        EXPECT_EQ(node->findClipNode("hold")->getStencil(), nullptr);
        const auto records = draws();
        const size_t at = indexOf(records, hung);
        ASSERT_LT(at, records.size());
        EXPECT_EQ(records[at].clipDepth, 0);
        node->removeFromParent();
        assets.remove("EFFECT/other.json");
    }
    // With the clipping attachment taken off, nothing clips either.
    SkeletonAnimation* node = hero();
    node->setAttachment("mask", "");
    engine::Sprite* hung = marker("hung");
    node->getSlotNode("hold")->addChild(hung);
    harness.step();
    EXPECT_EQ(node->findClipNode("hold")->getStencil(), nullptr);
    EXPECT_EQ(draws()[indexOf(draws(), hung)].clipDepth, 0);
}

TEST_F(SkeletonNodeTest, SlotAndClipNodeLookupsByIndexNameAndSlot) {
    SkeletonAnimation* node = hero();
    ASSERT_NE(node, nullptr);
    // Nothing is made by the finds.
    EXPECT_EQ(node->findSlotNode(2), nullptr);
    EXPECT_EQ(node->findClipNode(2), nullptr);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    // Outside the slots, empty or unknown names, null slots: null, and nothing made.
    for (int index : {-1, 5, 99}) {
        EXPECT_EQ(node->getSlotNode(index), nullptr) << index;
        EXPECT_EQ(node->getClipNode(index), nullptr) << index;
        EXPECT_EQ(node->findSlot(index), nullptr) << index;
    }
    EXPECT_EQ(node->getSlotNode(""), nullptr);
    EXPECT_EQ(node->getSlotNode("nope"), nullptr);
    EXPECT_EQ(node->getSlotNode(static_cast<spine::Slot*>(nullptr)), nullptr);
    EXPECT_EQ(node->getChildrenCount(), 0u);

    spine::Slot* top = node->findSlot(4);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getData().getName(), "top");
    engine::Node* slotNode = node->getSlotNode(top);
    ASSERT_NE(slotNode, nullptr);
    EXPECT_EQ(node->getSlotNode("top"), slotNode);
    EXPECT_EQ(node->findSlotNode("top"), slotNode);
    EXPECT_EQ(node->getClipNode(4), slotNode->getParent());
    EXPECT_EQ(node->getChildrenCount(), 1u);
    EXPECT_TRUE(node->getClipNode(4)->isCascadeOpacityEnabled());
    EXPECT_TRUE(slotNode->isCascadeOpacityEnabled());

    // Removing empties the clip node, which stays; a new slot node comes on demand.
    slotNode->addChild(engine::Node::create());
    node->removeSlotNode("top");
    EXPECT_EQ(node->findSlotNode(4), nullptr);
    ASSERT_NE(node->findClipNode(4), nullptr);
    EXPECT_TRUE(node->findClipNode(4)->getChildren().empty());
    EXPECT_NE(node->getSlotNode(4), nullptr);
    node->removeSlotNode(99);  // nothing to do

    // Taken off the node's children, a clip node still draws its slot's nodes.
    engine::Sprite* hung = marker("hung");
    node->getSlotNode("top")->addChild(hung);
    node->removeAllChildren();
    EXPECT_EQ(node->getSlotNode("top"), hung->getParent());
    harness.step();
    EXPECT_LT(indexOf(draws(), hung), draws().size());
}

TEST_F(SkeletonNodeTest, PositionsTimesSkinsAndLookups) {
    SkeletonAnimation* node = hero();
    ASSERT_NE(node, nullptr);
    // 10 along the arm, turned upwards and scaled by 2.
    EXPECT_NEAR(node->getSlotPosition("front").x, 30, 1e-4);
    EXPECT_NEAR(node->getSlotPosition("front").y, 60, 1e-4);
    EXPECT_NEAR(node->getBonePosition("arm").x, 30, 1e-4);
    EXPECT_NEAR(node->getBonePosition("arm").y, 40, 1e-4);
    EXPECT_EQ(node->getBonePosition("nope"), engine::Vec2());
    EXPECT_EQ(node->getSlotPosition(""), engine::Vec2());

    EXPECT_FALSE(node->setSkin("red"));
    EXPECT_FALSE(node->setSkin(""));  // no skin of that name either
    EXPECT_EQ(node->getSkin(), nullptr);
    EXPECT_TRUE(node->setSkin("gold"));
    EXPECT_EQ(node->getSkin()->getName(), "gold");
    EXPECT_EQ(node->getSkins().size(), 2u);
    EXPECT_EQ(node->findSkin("gold"), node->getSkin());

    spine::TrackEntry* idle = node->setAnimation(0, "idle", true);
    ASSERT_NE(idle, nullptr);
    spine::Event* boom = node->findEvent(idle, "boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_FLOAT_EQ(boom->getTime(), 0.2f);
    EXPECT_EQ(node->findSoundEvent(idle), boom);
    EXPECT_EQ(node->findSoundEvent(idle, "boom"), boom);
    EXPECT_EQ(node->findSoundEvent(idle, "mark"), nullptr);
    EXPECT_FLOAT_EQ(node->findEvent(idle, "mark")->getTime(), 0.5f);
    EXPECT_EQ(node->findEvent(idle, "nope"), nullptr);
    EXPECT_EQ(node->findEvent(nullptr, "boom"), nullptr);
    EXPECT_EQ(node->findSoundEventData(), node->findEventData("boom"));
    EXPECT_EQ(node->findSoundEventData("boom"), node->findEventData("boom"));
    EXPECT_EQ(node->findSoundEventData("mark"), nullptr);
    EXPECT_EQ(node->findEventData("nope"), nullptr);

    // Time in the node's own seconds.
    node->setTimeScale(2);
    node->setTime(0.25f);
    EXPECT_FLOAT_EQ(node->getSkeleton()->getTime(), 0.5f);
    EXPECT_FLOAT_EQ(node->getTime(), 0.25f);
    EXPECT_FLOAT_EQ(idle->getTrackTime(), 0.5f);
    node->setTimeScale(0);
    EXPECT_FLOAT_EQ(node->getTime(), 0.5f);

    node->setAliasTexParameters();
    auto* page = static_cast<engine::Texture2D*>(node->getData()->getAtlas()->getPages()[0]->getRendererObject());
    EXPECT_EQ(page->getTexParameters().minFilter, GLuint(GL_NEAREST));
    EXPECT_EQ(page->getTexParameters().magFilter, GLuint(GL_NEAREST));
}

TEST_F(SkeletonNodeTest, ClonesShareTheDataAndTheTime) {
    SkeletonAnimation* node = hero();
    ASSERT_NE(node, nullptr);
    node->setTime(0.75f);
    SkeletonAnimation* copy = node->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getData(), node->getData());
    EXPECT_EQ(copy->getSkeletonData(), node->getSkeletonData());
    EXPECT_FALSE(copy->ownsSkeletonData());
    EXPECT_FLOAT_EQ(copy->getTime(), 0.75f);
    // A node that owns what it read cannot be cloned.
    auto* own = SkeletonAnimation::createWithJsonFile("EFFECT/hero.json", "EFFECT/hero.atlas");
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->ownsSkeletonData());
    EXPECT_EQ(own->clone(), nullptr);
    EXPECT_EQ(SkeletonAnimation::createWithData(std::shared_ptr<kx::SpineAnimationData>()), nullptr);
    EXPECT_EQ(SkeletonAnimation::createWithFile("nobody", ""), nullptr);
}

TEST_F(SkeletonNodeTest, RotateTimelinesReplaceTheBonesOwn) {
    SkeletonAnimation* node = hero();
    ASSERT_NE(node, nullptr);
    spine::TrackEntry* wave = node->setAnimation(0, "wave", true);
    ASSERT_NE(wave, nullptr);
    spine::Animation* animation = wave->getAnimation();
    ASSERT_EQ(animation->getTimelines().size(), 1u);
    EXPECT_EQ(SkeletonAnimation::timelineType(animation->getTimelines()[0]), 0);
    EXPECT_FLOAT_EQ(SkeletonAnimation::getTimelineDuration(animation->getTimelines()[0]), 0.5f);
    EXPECT_EQ(SkeletonAnimation::timelineType(nullptr), -1);

    EXPECT_EQ(node->addRotateTimeline(wave, "nope", {{0, 1}}), nullptr);
    EXPECT_EQ(animation->getTimelines().size(), 1u);
    // No pairs: the arm's rotate time line goes, and the animation shrinks by its length.
    EXPECT_EQ(node->addRotateTimeline(wave, "hold", {}), nullptr);
    EXPECT_TRUE(animation->getTimelines().empty());
    EXPECT_FLOAT_EQ(animation->getDuration(), 0);
    EXPECT_FLOAT_EQ(wave->getAnimationEnd(), 0);

    // Angles are added to the bone's current local rotation (90).
    spine::RotateTimeline* made = node->addRotateTimeline(wave, "hold", {{0, 0}, {2, 30}});
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(animation->getTimelines().size(), 1u);
    EXPECT_EQ(animation->getTimelines()[0], made);
    EXPECT_EQ(made->getBoneIndex(), 1);
    EXPECT_EQ(made->getFrames(), (std::vector<float>{0, 90, 2, 120}));
    EXPECT_FLOAT_EQ(animation->getDuration(), 2);
    EXPECT_FLOAT_EQ(wave->getAnimationEnd(), 2);
    EXPECT_TRUE(animation->hasTimeline(made->getPropertyId()));
    // A time line the animation does not hold is left alone.
    spine::RotateTimeline stray(1);
    SkeletonAnimation::removeTimeline(wave, &stray);
    EXPECT_FLOAT_EQ(animation->getDuration(), 2);
}

TEST_F(SkeletonNodeTest, CopiedAnimationsReachEveryNodeOverTheData) {
    SkeletonAnimation* node = hero();
    SkeletonAnimation* other = hero();
    ASSERT_NE(node, nullptr);
    spine::Animation* copy = node->createAnimation("idle2", "idle");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getName(), "idle2");
    EXPECT_NE(copy, node->findAnimation("idle"));
    EXPECT_FLOAT_EQ(copy->getDuration(), 1);
    EXPECT_EQ(copy->getTimelines().size(), node->findAnimation("idle")->getTimelines().size());
    EXPECT_EQ(other->findAnimation("idle2"), copy);
    // No such source: an empty animation.
    spine::Animation* blank = node->createAnimation("blank", "nothing");
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->getTimelines().empty());
    EXPECT_FLOAT_EQ(blank->getDuration(), 0);
    // The skeleton file cannot be read again: an empty animation as well.
    assets.remove("EFFECT/hero.json");
    spine::Animation* unread = node->createAnimation("idle3", "idle");
    ASSERT_NE(unread, nullptr);
    EXPECT_TRUE(unread->getTimelines().empty());
    EXPECT_NE(other->setAnimation(0, "idle2", true), nullptr);
    harness.stepSeconds(1.2f);
}

TEST_F(SkeletonNodeTest, AttachmentImagesHoldTheNewTextureBeforeTheOldGoes) {
    assets.add("img/face.png", skeleton_test::pngBytes(8, 4, {255, 0, 0, 255}));
    SkeletonAnimation* node = hero();
    ASSERT_NE(node, nullptr);
    auto* back = static_cast<spine::RegionAttachment*>(node->findSlot("back")->getAttachment());
    auto* page = static_cast<engine::Texture2D*>(back->getRendererObject());
    const unsigned pageRefs = page->getReferenceCount();

    ASSERT_TRUE(node->setAttachmentImage("back", "img/face.png"));
    auto* face = static_cast<engine::Texture2D*>(back->getRendererObject());
    ASSERT_NE(face, page);
    EXPECT_EQ(face->getPixelsWide(), 8);
    EXPECT_EQ(kx::AttachmentTextures::heldFor(back), face);
    EXPECT_EQ(page->getReferenceCount(), pageRefs);  // the page keeps its own
    EXPECT_EQ(back->getRegionWidth(), 8);
    EXPECT_EQ(back->getRegionOriginalHeight(), 4);
    EXPECT_FLOAT_EQ(back->getUVs()[spine::RegionAttachment::URX], 1);
    EXPECT_FLOAT_EQ(back->getUVs()[spine::RegionAttachment::BLY], 1);
    EXPECT_FLOAT_EQ(back->getWidth(), 20);  // the attachment's box stays
    const unsigned faceRefs = face->getReferenceCount();
    // The texture it has already: false, and nothing is given back.
    EXPECT_FALSE(node->setAttachmentImage("back", "back", "img/face.png"));
    EXPECT_EQ(face->getReferenceCount(), faceRefs);
    EXPECT_EQ(back->getRendererObject(), face);

    // A sprite frame shows its own rectangle of its sheet.
    auto* sheet = engine::Director::getInstance()->getTextureCache()->addImage("img/face.png");
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(sheet, engine::Rect(2, 0, 4, 2)), "frame/star");
    ASSERT_TRUE(node->setAttachmentImage("back", "frame/star"));
    EXPECT_FLOAT_EQ(back->getUVs()[spine::RegionAttachment::BLX], 0.25f);
    EXPECT_FLOAT_EQ(back->getUVs()[spine::RegionAttachment::URX], 0.75f);
    EXPECT_FLOAT_EQ(back->getUVs()[spine::RegionAttachment::BLY], 0.5f);
    EXPECT_EQ(back->getRegionWidth(), 4);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("frame/star");

    // No image name: the attachment's own region of the atlas, and the old
    // texture goes back only after the new one is held.
    const unsigned heldFace = face->getReferenceCount();
    ASSERT_TRUE(node->setAttachmentImage("back", ""));
    EXPECT_EQ(back->getRendererObject(), page);
    EXPECT_EQ(face->getReferenceCount(), heldFace - 1);
    EXPECT_EQ(page->getReferenceCount(), pageRefs + 1);
    EXPECT_FLOAT_EQ(back->getUVs()[spine::RegionAttachment::URX], 20.0f / 64);

    // Failures change nothing.
    EXPECT_FALSE(node->setAttachmentImage("nope", "img/face.png"));
    EXPECT_FALSE(node->setAttachmentImage("mask", "img/face.png"));  // a clipping attachment
    EXPECT_FALSE(node->setAttachmentImage("hold", "img/face.png"));  // nothing shown, none of that name
    EXPECT_FALSE(node->setAttachmentImage("back", "img/none.png"));
    EXPECT_EQ(back->getRendererObject(), page);
    // Without shared data there is no atlas to go back to.
    auto* own = SkeletonAnimation::createWithJsonFile("EFFECT/hero.json", "EFFECT/hero.atlas");
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->setAttachmentImage("back", ""));
    EXPECT_TRUE(own->setAttachmentImage("back", "img/face.png"));
    // What was held for the data goes with the data.
    const size_t held = kx::AttachmentTextures::count();
    scene->removeAllChildren();
    cache()->clearAnimationCaches();
    harness.step();  // the last holders of both data let go
    EXPECT_EQ(kx::AttachmentTextures::count(), held - 2);
}

TEST_F(SkeletonNodeTest, ReversedAndSkippedAnimations) {
    SkeletonAnimation* node = hero();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->reverseAnimation(0), nullptr);
    EXPECT_EQ(node->nextAnimation(0), nullptr);
    spine::TrackEntry* wave = node->setAnimation(0, "wave", true);
    harness.stepSeconds(0.2f);
    EXPECT_EQ(node->reverseAnimation(0), wave);
    EXPECT_FLOAT_EQ(wave->getTimeScale(), -1);
    EXPECT_FLOAT_EQ(wave->getTrackTime(), 0.5f);
    EXPECT_EQ(node->reverseAnimation(0), wave);
    EXPECT_FLOAT_EQ(wave->getTimeScale(), 1);
    EXPECT_FLOAT_EQ(wave->getTrackTime(), 0);
    EXPECT_EQ(node->nextAnimation(0), nullptr);  // nothing queued

    spine::TrackEntry* idle = node->addAnimation(0, "idle", false);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(node->nextAnimation(0), idle);
    // The state sees the end at its next update and hands over at the one after.
    harness.step(2);
    EXPECT_EQ(node->getCurrent(0), idle);
}

TEST_F(SkeletonNodeTest, StencilsArePolygonsOfTheirBox) {
    engine::Node* stencil = SkeletonAnimation::createStencil({{10, 10}, {30, 10}, {10, 50}});
    ASSERT_NE(stencil, nullptr);
    engine::Sprite* sprite = nullptr;
    for (engine::Node* child : stencil->getChildren())
        if (auto* s = dynamic_cast<engine::Sprite*>(child)) sprite = s;
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(20, 40));
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_TRUE(sprite->isFlippedY());
    scene->addChild(stencil);
    harness.step();
    EXPECT_TRUE(SkeletonAnimation::createStencil({{1, 1}})->getChildren().empty());
}
