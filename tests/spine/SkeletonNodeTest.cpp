/*
 * Runs skeleton nodes in a real scene with a director, stepping frames by hand and then inspecting
 * the render commands queued, the bone positions reached and the listener calls made. Skeleton,
 * atlas and page image come from files held in memory. A subclass records the per-slot hooks, can
 * queue a command of its own and reports its destruction. The later tests cover lifetime and
 * pausing: who owns the skeleton data, what happens when a listener removes its own node, and when
 * a hidden node starts moving again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <string>
#include <vector>

#include "SampleSkeleton.h"
#include "engine/render/CustomCommand.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/TrianglesCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "spine/Animation.h"
#include "spine/AnimationState.h"
#include "spine/Atlas.h"
#include "spine/Bone.h"
#include "spine/EngineTextureLoader.h"
#include "spine/Event.h"
#include "spine/Skeleton.h"
#include "spine/SkeletonAnimation.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"
#include "spine/Skin.h"
#include "spine/Slot.h"
#include "spine/SlotData.h"
#include "spine/TrackEntry.h"
#include "support/DirectorHarness.h"
#include "support/LogCapture.h"
#include "support/MemoryAssets.h"
#include "support/PngWriter.h"

using namespace spine;

namespace {

// Records the hook calls and, optionally, queues a command of its own after a
// given slot (as a subclass drawing slot content would).
class HookedSkeleton : public SkeletonAnimation {
public:
    // Returns an autoreleased node, so the caller must add it to a parent or retain it before the
    // pool is drained. If loading fails the node is not in the pool yet and has to be deleted
    // here.
    static HookedSkeleton* create() {
        auto* node = new HookedSkeleton();
        if (!node->initWithJsonFile("EFFECT/sample.json", "EFFECT/sample.atlas")) {
            delete node;
            return nullptr;
        }
        node->autorelease();
        return node;
    }
    void clipStart(engine::Renderer*, const engine::Mat4&, uint32_t, Slot* slot) override {
        calls.push_back("start " + slot->getData().getName());
    }
    // The hook runs after the slot has been handled. The command gets the node's global z order,
    // so it is sorted with the node's own commands and keeps its place among them.
    void clipEnd(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t, Slot* slot) override {
        calls.push_back("end " + slot->getData().getName());
        if (slot->getData().getName() == drawAfter) {
            own.init(getGlobalZOrder(), transform, 0);
            renderer->addCommand(&own);
        }
    }
    void onAnimationStateEvent(TrackEntry* entry, EventType type, Event* event) override {
        // Swallows events that carry audio, the others go on to the listeners.
        if (type == EventType_Event && !event->getData().getAudioPath().empty()) {
            sounds.push_back(event->getData().getAudioPath());
            return;
        }
        // Passing the event on to the base class is what reaches the listeners; returning before
        // this line silences them.
        SkeletonAnimation::onAnimationStateEvent(entry, type, event);
    }

    // Lets a test learn of the destruction through its own flag, without touching a node that may
    // be gone.
    ~HookedSkeleton() override {
        if (gone) *gone = true;
    }

    // Grows with each frame drawn, so a test that wants a single frame clears it first.
    std::vector<std::string> calls;
    std::vector<std::string> sounds;
    std::string drawAfter;
    // One command object per node, and the renderer is given its address, so it must stay alive
    // until the frame has been drawn.
    engine::CustomCommand own;
    // Null means nobody is watching. Otherwise the flag must outlive the node.
    bool* gone = nullptr;
};

class SkeletonNodeTest : public ::testing::Test {
protected:
    SkeletonNodeTest() {
        // The image has the 128 by 64 pixels that the atlas text states for its page.
        auto png = testsupport::encodePng(testsupport::solidPixels(128, 64, {255, 255, 255, 255}), 128, 64);
        assets.add("EFFECT/sample.atlas", sample::kAtlas)
            .add("EFFECT/sample.json", sample::kSkeleton)
            .add("EFFECT/skeleton.png", std::string(png.begin(), png.end()));
        scene = harness.runScene();
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. Null is passed
    // back, so callers still have to check the result.
    SkeletonAnimation* add(SkeletonAnimation* node) {
        EXPECT_NE(node, nullptr);
        if (node) scene->addChild(node);
        return node;
    }
    // The quad commands this node queued in the last frame.
    std::vector<engine::QuadCommand*> quadsOf(const engine::Node* node) {
        // The pointers belong to the frame just drawn, so the tests call this again after each
        // step.
        std::vector<engine::QuadCommand*> out;
        for (engine::RenderCommand* c : harness.director()->getRenderer()->getCommands())
            if (c->getType() == engine::RenderCommand::Type::QUAD_COMMAND && c->getOwner() == node)
                out.push_back(static_cast<engine::QuadCommand*>(c));
        return out;
    }

    // Members are destroyed in reverse order, so the files in memory outlast the director that may
    // still ask for them.
    testsupport::MemoryAssets assets;
    testsupport::DirectorHarness harness;
    testsupport::LogCapture log;
    engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(SkeletonNodeTest, DrawsRegionsAsQuadCommands) {
    auto* node = add(SkeletonAnimation::createWithJsonFile("EFFECT/sample.json", "EFFECT/sample.atlas"));
    ASSERT_NE(node, nullptr);
    node->setAttachment("mask", "");  // nothing clipped
    node->setPosition(100, 200);
    harness.step();
    auto quads = quadsOf(node);
    // body (normal), armSlot (additive), handSlot (normal): the blend change splits the run.
    ASSERT_EQ(quads.size(), 3u);
    for (auto* q : quads) {
        ASSERT_NE(q->getTexture(), nullptr);
        EXPECT_EQ(q->getTexture()->getPixelsWide(), 128);
        EXPECT_EQ(q->getQuadCount(), 1u);
        EXPECT_EQ(q->getGLProgramState(), node->getGLProgramState());
    }
    // Normal slots take the node's own blending. An additive slot under premultiplied colours adds
    // source to destination unchanged, hence GL_ONE twice.
    EXPECT_EQ(quads[0]->getBlendType(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(quads[1]->getBlendType(), (engine::BlendFunc{GL_ONE, GL_ONE}));
    // Vertices are in the node's space: body is 40 by 60 around the root, so it reaches from -20
    // to 20 and from -30 to 30, whatever the node's position.
    const engine::V3F_C4B_T2F_Quad& body = quads[0]->getQuads()[0];
    EXPECT_FLOAT_EQ(body.tl.vertices.x, -20);
    EXPECT_FLOAT_EQ(body.tl.vertices.y, 30);
    EXPECT_FLOAT_EQ(body.br.vertices.x, 20);
    EXPECT_FLOAT_EQ(body.br.vertices.y, -30);
    EXPECT_FLOAT_EQ(body.br.texCoords.u, 40.0f / 128);
    EXPECT_FLOAT_EQ(body.br.texCoords.v, 60.0f / 64);
    // The node's transform carries its position.
    EXPECT_FLOAT_EQ(quads[0]->getModelView().m[12], 100);
    // Slot colour ff000080, premultiplied.
    const engine::Color4B arm = quads[1]->getQuads()[0].tl.colors;
    // Red is 255 * 128 / 255 = 128, because premultiplied colours are already scaled by their
    // alpha.
    EXPECT_EQ(arm.r, 128);
    EXPECT_EQ(arm.g, 0);
    EXPECT_EQ(arm.a, 128);

    // Consecutive regions with one texture and blending share a command.
    node->setAttachment("armSlot", "");
    harness.step();
    quads = quadsOf(node);
    ASSERT_EQ(quads.size(), 1u);
    // With the additive arm out of the way, body and hand follow each other with the same blending
    // and make one run of two quads.
    EXPECT_EQ(quads[0]->getQuadCount(), 2u);
}

TEST_F(SkeletonNodeTest, ColourOpacityAndBlending) {
    auto* node = add(SkeletonAnimation::createWithJsonFile("EFFECT/sample.json", "EFFECT/sample.atlas"));
    ASSERT_NE(node, nullptr);
    node->setAttachment("mask", "");
    node->setColor(engine::Color3B(255, 0, 255));
    node->setOpacity(102);  // 0.4
    harness.step();
    auto quads = quadsOf(node);
    ASSERT_EQ(quads.size(), 3u);
    // Red is 255 * 0.4 = 102, and green stays 0 from the node's colour.
    EXPECT_EQ(quads[0]->getQuads()[0].bl.colors.r, 102);
    EXPECT_EQ(quads[0]->getQuads()[0].bl.colors.g, 0);
    EXPECT_EQ(quads[0]->getQuads()[0].bl.colors.a, 102);

    // From here colours are no longer multiplied by alpha, so red stays 255. The additive slot has
    // to make up for it in the blending and uses GL_SRC_ALPHA as its source factor.
    node->setOpacityModifyRGB(false);
    node->setBlendFunc(engine::BlendFunc::DISABLE);
    harness.step();
    quads = quadsOf(node);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0]->getQuads()[0].bl.colors.r, 255);
    // The node's blend function reaches the normal slots only; the additive slot keeps its own.
    EXPECT_EQ(quads[0]->getBlendType(), engine::BlendFunc::DISABLE);
    EXPECT_EQ(quads[1]->getBlendType(), (engine::BlendFunc{GL_SRC_ALPHA, GL_ONE}));

    // Regions are drawn with the node's program state.
    EXPECT_NE(node->getGLProgramState(), nullptr);
    auto* state = engine::GLProgramState::getOrCreateWithGLProgramName(
        engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_ALPHA_TEST);
    node->setGLProgramState(state);
    harness.step();
    quads = quadsOf(node);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[2]->getGLProgramState(), state);

    node->setOpacity(0);  // nothing visible, nothing queued
    harness.step();
    EXPECT_TRUE(quadsOf(node).empty());
}

TEST_F(SkeletonNodeTest, ClippedRegionsBecomeTriangles) {
    auto* node = add(SkeletonAnimation::createWithJsonFile("EFFECT/sample.json", "EFFECT/sample.atlas"));
    ASSERT_NE(node, nullptr);
    harness.step();
    // body comes before the mask; armSlot and handSlot (its end) are cut to the
    // triangle (0,0) (50,0) (0,50): only their upper halves remain.
    std::vector<engine::DrawRecord::Kind> kinds;
    std::vector<float> areas;
    for (const engine::RenderCommand* c : harness.director()->getRenderer()->getCommands()) {
        if (c->getOwner() != node) continue;
        if (c->getType() == engine::RenderCommand::Type::QUAD_COMMAND) kinds.push_back(engine::DrawRecord::Kind::QUADS);
        if (c->getType() != engine::RenderCommand::Type::TRIANGLES_COMMAND) continue;
        kinds.push_back(engine::DrawRecord::Kind::TRIANGLES);
        const auto& t = static_cast<const engine::TrianglesCommand*>(c)->getTriangles();
        float area = 0;
        for (int i = 0; i + 2 < t.indexCount; i += 3) {
            const auto &p = t.verts[t.indices[i]].vertices, &q = t.verts[t.indices[i + 1]].vertices,
                       &r = t.verts[t.indices[i + 2]].vertices;
            area += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
            // The mask has no part below y = 0; the small margin allows for rounding.
            EXPECT_GE(std::min({p.y, q.y, r.y}), -1e-4);
        }
        areas.push_back(area);
    }
    EXPECT_EQ(kinds, (std::vector<engine::DrawRecord::Kind>{engine::DrawRecord::Kind::QUADS,
                                                             engine::DrawRecord::Kind::TRIANGLES,
                                                             engine::DrawRecord::Kind::TRIANGLES}));
    ASSERT_EQ(areas.size(), 2u);
    // The arm spans x 10 to 30 and y -4 to 4. The slanted edge, x + y = 50, is too far out to
    // touch it, so the cut removes just the lower half.
    EXPECT_NEAR(areas[0], 20 * 4, 1e-3);
    // The hand's image of 10 by 12 is drawn 8 by 8, a factor of 0.8 across and 8 / 12 up. Its
    // packed 8 by 8 piece is then 6.4 wide and 5.33 high, and half of that height is left.
    EXPECT_NEAR(areas[1], 6.4f * (8 * 8.0f / 12) / 2, 1e-3);  // the hand's region spans y -8/3 .. 8/3
}

TEST_F(SkeletonNodeTest, BadFilesGiveNullAndALoggedError) {
    // The first 300 characters end in the middle of the text, so the JSON cannot be complete.
    assets.add("EFFECT/broken.json", std::string(sample::kSkeleton).substr(0, 300));
    struct Case {
        const char* json;
        const char* atlas;
        const char* logged;
    } cases[] = {
        {"EFFECT/nope.json", "EFFECT/sample.atlas", "Spine: Unable to read skeleton file: EFFECT/nope.json"},
        {"EFFECT/sample.json", "EFFECT/nope.atlas", "Spine: Unable to read atlas file: EFFECT/nope.atlas"},
        {"EFFECT/broken.json", "EFFECT/sample.atlas", "Spine: Invalid skeleton JSON"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a message from an earlier one cannot satisfy the check.
        log.clear();
        EXPECT_EQ(SkeletonAnimation::createWithJsonFile(c.json, c.atlas), nullptr) << c.json;
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
    EXPECT_EQ(SkeletonAnimation::createWithData(nullptr), nullptr);
}

TEST_F(SkeletonNodeTest, SchedulerDrivesTheAnimationWhileInTheScene) {
    auto* node = add(SkeletonAnimation::createWithJsonFile("EFFECT/sample.json", "EFFECT/sample.atlas"));
    ASSERT_NE(node, nullptr);
    log.clear();
    EXPECT_EQ(node->setAnimation(0, "nope", true), nullptr);
    EXPECT_TRUE(log.contains("Spine: Animation not found: nope"));
    EXPECT_EQ(node->addAnimation(0, "nope", true), nullptr);
    // Neither failed call may leave an entry on the track.
    EXPECT_EQ(node->getCurrent(0), nullptr);

    ASSERT_NE(node->setAnimation(0, "swing", true), nullptr);
    harness.step(30, 1.0f / 60);
    // 30 frames of 1/60 s make 0.5 s, half of the turn from 0 to 90 degrees.
    EXPECT_NEAR(node->findBone("arm")->getRotation(), 45, 1e-3);
    // The hand sits 20 along the arm, so its height is 20 * sin(45°). This also shows that world
    // positions were updated after the animation was applied.
    EXPECT_NEAR(node->findBone("hand")->getWorldY(), 20 * 0.70710678f, 1e-3);

    node->setTimeScale(2);
    // 15 frames are 0.25 s of real time, doubled by the time scale.
    harness.step(15, 1.0f / 60);  // 0.5 s of animation: 0.5 + 0.5 wraps to 0
    EXPECT_NEAR(node->findBone("arm")->getRotation(), 0, 1e-2);

    // Out of the scene, the node stands still.
    node->retain();
    // Removing the node would destroy it if the test had not retained it; the release at the end
    // gives that reference back.
    node->removeFromParent();
    harness.step(10);
    EXPECT_NEAR(node->findBone("arm")->getRotation(), 0, 1e-2);
    node->release();
}

TEST_F(SkeletonNodeTest, ListenersStateWideAndPerEntry) {
    auto* node = static_cast<HookedSkeleton*>(add(HookedSkeleton::create()));
    ASSERT_NE(node, nullptr);
    std::vector<std::string> heard;
    node->setStartListener([&](TrackEntry* e) { heard.push_back("start " + e->getAnimation()->getName()); });
    node->setCompleteListener([&](TrackEntry*) { heard.push_back("complete"); });
    node->setEndListener([&](TrackEntry*) { heard.push_back("end"); });
    node->setDisposeListener([&](TrackEntry*) { heard.push_back("dispose"); });
    node->setInterruptListener([&](TrackEntry*) { heard.push_back("interrupt"); });
    node->setEventListener([&](TrackEntry*, Event* e) {
        heard.push_back("event " + e->getData().getName() + " " + std::to_string(e->getIntValue()));
    });
    TrackEntry* e = node->setAnimation(0, "swing", true);
    ASSERT_NE(e, nullptr);
    node->setTrackCompleteListener(e, [&](TrackEntry*) { heard.push_back("entry complete"); });
    node->setTrackEndListener(e, [&](TrackEntry*) { heard.push_back("entry end"); });
    // A frame of zero length applies the entry at time 0 before the clock starts to run.
    harness.step(1, 0);
    // 8 * 0.25 s is 2 s of an animation that lasts 1 s.
    harness.step(8, 0.25f);  // two loops
    node->setAnimation(0, "move", false);
    harness.step(2, 0.25f);
    // An entry's own listener is called before the state-wide one. "move" lasts 2 s and gets only
    // 0.5 s, so it adds no "complete". The old entry is interrupted before the new one starts, and
    // it ends and is disposed of once the new one is applied.
    EXPECT_EQ(heard, (std::vector<std::string>{"start swing", "event hit 7", "entry complete", "complete",
                                               "event hit 7", "entry complete", "complete", "interrupt",
                                               "start move", "entry end", "end", "dispose"}));
    // The audio event went to the override and no further.
    EXPECT_EQ(node->sounds, (std::vector<std::string>{"sounds/step.ogg", "sounds/step.ogg"}));

    heard.clear();
    // Null takes a listener away again.
    node->setCompleteListener(nullptr);
    node->clearTracks();
    EXPECT_EQ(heard, (std::vector<std::string>{"end", "dispose"}));
}

TEST_F(SkeletonNodeTest, ClipHooksRunInDrawOrder) {
    // The end hook is called for each slot in draw order, even for one that draws nothing; the
    // start hook is called only for a slot with a clipping attachment. A subclass can therefore
    // rely on the end hook to place content after any given slot.
    struct Case {
        const char* name;
        std::function<void(HookedSkeleton&)> setUp;
        std::vector<std::string> calls;
    } cases[] = {
        {"set-up pose",
         [](HookedSkeleton&) {},
         {"end body", "start mask", "end mask", "end armSlot", "end handSlot", "end hit"}},
        {"skipped slots still end",
         [](HookedSkeleton& n) {
             n.setAttachment("armSlot", "");
             n.findBone("hand")->setActive(false);
         },
         {"end body", "start mask", "end mask", "end armSlot", "end handSlot", "end hit"}},
        {"draw order keys change the walk",
         [](HookedSkeleton& n) {
             n.setAnimation(0, "move", false);
             // Goes past the key at 0.5 s, which moves body two places on, from index 0 to 2,
             // behind mask and armSlot.
             n.update(0.75f);
         },
         {"start mask", "end mask", "end armSlot", "end body", "end handSlot", "end hit"}},
        {"no clipping attachment, no clip start",
         [](HookedSkeleton& n) { n.setAttachment("mask", ""); },
         {"end body", "end mask", "end armSlot", "end handSlot", "end hit"}},
    };
    for (const Case& c : cases) {
        auto* node = static_cast<HookedSkeleton*>(add(HookedSkeleton::create()));
        ASSERT_NE(node, nullptr);
        c.setUp(*node);
        // Drops calls made during set-up, so that exactly one frame is compared. That frame has
        // zero length and leaves the pose where the case put it.
        node->calls.clear();
        harness.step(1, 0);
        EXPECT_EQ(node->calls, c.calls) << c.name;
        node->removeFromParent();
    }
}

TEST_F(SkeletonNodeTest, ContentDrawnByAHookStaysBetweenItsSlots) {
    auto* node = static_cast<HookedSkeleton*>(add(HookedSkeleton::create()));
    ASSERT_NE(node, nullptr);
    node->setAttachment("mask", "");
    node->setAttachment("armSlot", "");  // body and hand would share one command
    node->drawAfter = "body";
    harness.step();
    std::vector<const engine::RenderCommand*> mine;
    // The node's own command is matched by address, as it need not carry the node as its owner.
    for (engine::RenderCommand* c : harness.director()->getRenderer()->getCommands())
        if (c->getOwner() == node || c == &node->own) mine.push_back(c);
    ASSERT_EQ(mine.size(), 3u);
    // Body and hand must end up in separate commands. If the run of quads were left open across
    // the hook, both would be drawn before or after the hook's content.
    EXPECT_EQ(mine[0]->getType(), engine::RenderCommand::Type::QUAD_COMMAND);
    EXPECT_EQ(mine[1], &node->own);
    EXPECT_EQ(mine[2]->getType(), engine::RenderCommand::Type::QUAD_COMMAND);
}

TEST_F(SkeletonNodeTest, SkinsAndSharedOrOwnedData) {
    // Loader, atlas and data are declared in this order so that they are destroyed in reverse, the
    // data before the atlas its attachments came from.
    EngineTextureLoader textures;
    Atlas atlas("EFFECT/sample.atlas", &textures);
    SkeletonJson json(&atlas);
    std::unique_ptr<SkeletonData> data(json.readSkeletonData(sample::kSkeleton));
    ASSERT_TRUE(data) << json.getError();
    auto* shared = add(SkeletonAnimation::createWithData(data.get()));
    ASSERT_NE(shared, nullptr);
    EXPECT_FALSE(shared->ownsSkeletonData());
    EXPECT_TRUE(shared->setSkin("red"));
    EXPECT_FALSE(shared->setSkin("blue"));
    // Compares addresses: the slot holds the skin's own attachment. The failed change to "blue"
    // has left "red" in place.
    EXPECT_EQ(shared->findSlot("body")->getAttachment(), data->findSkin("red")->getAttachment(0, "body"));
    shared->removeFromParent();
    harness.step();  // the node is gone; the data is still ours

    SkeletonData* own = json.readSkeletonData(sample::kSkeleton);
    ASSERT_NE(own, nullptr);
    // The second argument hands the data to the node. The test must not delete it, nor use it once
    // the node is gone.
    auto* owner = add(SkeletonAnimation::createWithData(own, true));
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(owner->ownsSkeletonData());
    owner->setAnimation(0, "swing", true);
    harness.step(3);
    owner->removeFromParent();
    harness.step();  // deletes the data with the node
    EXPECT_NE(data->findAnimation("swing"), nullptr);
}

TEST_F(SkeletonNodeTest, AListenerMayRemoveItsNodeForGood) {
    // The scene holds the only reference; the listener drops it from inside the
    // state's event delivery. The node goes when the call that raised the event
    // returns, or at the end of the frame when the state was called directly.
    struct Case {
        const char* name;
        std::function<void(HookedSkeleton&, const std::function<void()>& remove)> run;
        bool goneAtOnce;
    } cases[] = {
        {"complete in the frame's update",
         [](HookedSkeleton& n, const std::function<void()>& remove) {
             // Captures remove by copy. The function passed to run is a temporary that ends with
             // the call, while this listener fires in a later frame.
             n.setCompleteListener([remove](TrackEntry*) { remove(); });
             n.setAnimation(0, "swing", true);
         },
         false},
        {"key-frame event in the frame's update",
         [](HookedSkeleton& n, const std::function<void()>& remove) {
             n.setEventListener([remove](TrackEntry*, Event*) { remove(); });
             n.setAnimation(0, "swing", false);
         },
         false},
        {"entry's own complete listener",
         [](HookedSkeleton& n, const std::function<void()>& remove) {
             // "empty" has a duration of 0, so it completes as soon as it is applied.
             n.setTrackCompleteListener(n.setAnimation(0, "empty", false), [remove](TrackEntry*) { remove(); });
         },
         false},
        {"start while setting the animation",
         [](HookedSkeleton& n, const std::function<void()>& remove) {
             n.setStartListener([remove](TrackEntry*) { remove(); });
             n.setAnimation(0, "swing", true);
         },
         true},
        {"end while clearing the tracks",
         [](HookedSkeleton& n, const std::function<void()>& remove) {
             n.setAnimation(0, "swing", true);
             // Set after the animation has started, so that only clearTracks can raise the event.
             n.setEndListener([remove](TrackEntry*) { remove(); });
             n.clearTracks();
         },
         true},
        {"complete while the state is applied directly",
         [](HookedSkeleton& n, const std::function<void()>& remove) {
             n.setCompleteListener([remove](TrackEntry*) { remove(); });
             n.setAnimation(0, "empty", false);
             // Goes straight to the state, past the node's own methods, so nothing on the way out
             // can release the node; it lives until the frame ends.
             n.getState()->apply(*n.getSkeleton());
         },
         false},
    };
    for (const Case& c : cases) {
        // Lives outside the node because the destructor writes to it. The node has to be gone
        // before this round ends, which the last check makes sure of.
        bool gone = false;
        auto* node = static_cast<HookedSkeleton*>(add(HookedSkeleton::create()));
        ASSERT_NE(node, nullptr);
        node->gone = &gone;
        harness.step(1, 0);  // the scene's reference is now the only one
        int removals = 0;
        c.run(*node, [node, &removals] {
            // Only the first call may touch the node, as a later one could find it destroyed.
            // Later calls are still counted, and the check below demands that there are none.
            if (removals++ == 0) node->removeFromParent();
        });
        EXPECT_EQ(gone, c.goneAtOnce) << c.name;
        // 80 frames are about 1.33 s, enough to pass both the event at 0.25 s and the end of
        // "swing" at 1 s.
        harness.step(80, 1.0f / 60);
        EXPECT_EQ(removals, 1) << c.name;
        EXPECT_TRUE(gone) << c.name;
    }
}

TEST_F(SkeletonNodeTest, HiddenNodeHoldingAFinishedAnimationResumesWhenAnythingMoves) {
    auto* node = add(SkeletonAnimation::createWithJsonFile("EFFECT/sample.json", "EFFECT/sample.atlas"));
    ASSERT_NE(node, nullptr);
    int completes = 0;
    node->setCompleteListener([&](TrackEntry*) { ++completes; });
    ASSERT_NE(node->setAnimation(0, "swing", false), nullptr);
    harness.step(1, 0);
    // 2 s is well past the 1 s that "swing" lasts; without looping it completes once and holds its
    // last key.
    harness.step(1, 2);  // past the end
    ASSERT_EQ(completes, 1);
    node->setVisible(false);
    Bone* arm = node->findBone("arm");
    EXPECT_NEAR(arm->getRotation(), 90, 1e-3);

    // Each change has to wake a node that has stopped applying its finished animation. One frame
    // after a restart the arm is at 90 / 60 = 1.5 degrees. With a later end it still holds the
    // last key, 90. With looping, 2.05 s wraps to 0.05 s, which is 4.5 degrees.
    struct Case {
        const char* name;
        std::function<void()> change;
        float armAfter;
    } cases[] = {
        {"shown again", [&] { node->setVisible(true); }, 90},
        {"a new animation", [&] { node->setAnimation(0, "swing", false); }, 90.0f / 60},
        {"played again from the start", [&] { node->getCurrent(0)->setTrackTime(0); }, 90.0f / 60},
        {"a longer animation end", [&] { node->getCurrent(0)->setAnimationEnd(3); }, 90},
        // The clock ran on while it held still: 2 s and three frames.
        {"looping again", [&] { node->getCurrent(0)->setLoop(true); }, 90.0f * std::fmod(2 + 3.0f / 60, 1)},
    };
    for (const Case& c : cases) {
        // The first case shows the node, so it is hidden again here. While hidden it still plays
        // up to the end, and only then stands still.
        node->setVisible(false);
        node->setAnimation(0, "swing", false);
        harness.step(1, 0);
        harness.step(1, 2);
        // 5 is a value the finished animation would never set: if it were applied again, the arm
        // would go back to 90.
        arm->setRotation(5);  // by hand, while it holds still
        harness.step(2);
        EXPECT_FLOAT_EQ(arm->getRotation(), 5) << c.name;
        c.change();
        harness.step(1);
        EXPECT_NEAR(arm->getRotation(), c.armAfter, 1e-2) << c.name;
    }
    // One for the first run and one for each of the five cases, 6 in all. Waking a finished entry
    // must not report its end a second time.
    EXPECT_EQ(completes, 1 + int(std::size(cases)));  // none repeated by the pause
}
