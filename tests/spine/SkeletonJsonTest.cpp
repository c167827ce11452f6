/*
 * Reads the sample skeleton from memory and compares the resulting data with the numbers written
 * in its text, then damages that text in many ways and checks the error for each. A reader
 * resolves region names through an atlas, so the atlas is built first. A failed read gives a null
 * result and leaves its reason in the reader's error string. Further tests cover scaling, very
 * deep nesting, reading a single animation into existing data, and reading by file name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SampleSkeleton.h"
#include "support/MemoryAssets.h"
#include "spine/Animation.h"
#include "spine/BoneData.h"
#include "spine/BoundingBoxAttachment.h"
#include "spine/ClippingAttachment.h"
#include "spine/EventData.h"
#include "spine/EventTimeline.h"
#include "spine/Event.h"
#include "spine/RegionAttachment.h"
#include "spine/SkeletonData.h"
#include "spine/SkeletonJson.h"
#include "spine/Skin.h"
#include "spine/SlotData.h"
#include "spine/TranslateTimeline.h"

using namespace spine;

namespace {

// The sample with one piece of text replaced.
std::string sampleWith(const std::string& from, const std::string& to) {
    // Only the first match is replaced. A missing search text fails the test, because otherwise
    // the sample would be read undamaged and the case would prove nothing.
    std::string s = sample::kSkeleton;
    size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

}  // namespace

TEST(SkeletonJson, ReadsBonesSlotsSkinsAndEvents) {
    sample::Loaded s;
    ASSERT_TRUE(s.data) << s.error;
    SkeletonData& d = *s.data;
    EXPECT_EQ(d.getVersion(), "3.8.99");
    ASSERT_EQ(d.getBones().size(), 3u);
    BoneData* arm = d.findBone("arm");
    ASSERT_NE(arm, nullptr);
    // The index is the bone's position in the "bones" list, where root is 0.
    EXPECT_EQ(arm->getIndex(), 1);
    EXPECT_EQ(arm->getParent(), d.findBone("root"));
    EXPECT_FLOAT_EQ(arm->getX(), 10);
    EXPECT_FLOAT_EQ(arm->getLength(), 20);
    EXPECT_FLOAT_EQ(arm->getScaleX(), 1);
    EXPECT_EQ(d.findBoneIndex("hand"), 2);
    EXPECT_EQ(d.findBoneIndex("nope"), -1);

    ASSERT_EQ(d.getSlots().size(), 5u);
    SlotData* armSlot = d.findSlot("armSlot");
    ASSERT_NE(armSlot, nullptr);
    EXPECT_EQ(&armSlot->getBoneData(), arm);
    EXPECT_EQ(armSlot->getAttachmentName(), "arm");
    EXPECT_EQ(armSlot->getBlendMode(), BlendMode_Additive);
    EXPECT_FLOAT_EQ(armSlot->getColor().r, 1);
    EXPECT_FLOAT_EQ(armSlot->getColor().g, 0);
    // The colour is ff000080 in RGBA order: red ff gives 1, and alpha 80 is 128 of 255.
    EXPECT_FLOAT_EQ(armSlot->getColor().a, 128.0f / 255);
    EXPECT_EQ(d.findSlot("body")->getBlendMode(), BlendMode_Normal);

    ASSERT_EQ(d.getSkins().size(), 2u);
    Skin* def = d.getDefaultSkin();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def, d.findSkin("default"));
    Skin* red = d.findSkin("red");
    ASSERT_NE(red, nullptr);
    // Attachments are looked up by slot index and by their key in the skin. The key is "body" in
    // both skins, while the path "body_red" chooses the atlas region.
    auto* redBody = dynamic_cast<RegionAttachment*>(red->getAttachment(0, "body"));
    ASSERT_NE(redBody, nullptr);
    EXPECT_EQ(redBody->getPath(), "body_red");
    // The recording loader uses the page's own address as its texture, so equality shows that the
    // attachment took its texture from this page.
    EXPECT_EQ(redBody->getRendererObject(), s.atlas->getPages()[0]->getRendererObject());
    // Rotated region: the upper-left corner samples the page at (u, v2).
    EXPECT_FLOAT_EQ(redBody->getUVs()[RegionAttachment::ULX], 40.0f / 128);
    EXPECT_FLOAT_EQ(redBody->getUVs()[RegionAttachment::ULY], 40.0f / 64);

    auto* clip = dynamic_cast<ClippingAttachment*>(def->getAttachment(1, "mask"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getType(), AttachmentType_Clipping);
    EXPECT_EQ(clip->getEndSlot(), d.findSlot("handSlot"));
    EXPECT_EQ(clip->getVertices(), (std::vector<float>{0, 0, 50, 0, 0, 50}));
    // Counts floats, not points: three points with x and y each.
    EXPECT_EQ(clip->getWorldVerticesLength(), 6u);

    auto* box = dynamic_cast<BoundingBoxAttachment*>(def->getAttachment(4, "hitbox"));
    ASSERT_NE(box, nullptr);
    // A list longer than two numbers per vertex is weighted: each vertex gives a bone count, then
    // bone index, x, y and weight for each bone. Here vertex one has 1 bone (0) and vertex two has
    // 2 (1 and 2). Counts and indices go to the bones list, and the three x, y, weight triples
    // make the 9 floats.
    EXPECT_EQ(box->getBones(), (std::vector<int>{1, 0, 2, 1, 2}));
    EXPECT_EQ(box->getVertices().size(), 9u);
    // Two vertices give four world floats, however many bones pull on them.
    EXPECT_EQ(box->getWorldVerticesLength(), 4u);

    ASSERT_EQ(d.getEvents().size(), 2u);
    EventData* hit = d.findEvent("hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->getIntValue(), 3);
    EXPECT_FLOAT_EQ(hit->getFloatValue(), 0.5f);
    EXPECT_EQ(hit->getStringValue(), "boom");
    EXPECT_TRUE(hit->getAudioPath().empty());
    EventData* step = d.findEvent("step");
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->getAudioPath(), "sounds/step.ogg");
    EXPECT_FLOAT_EQ(step->getVolume(), 0.8f);
    EXPECT_FLOAT_EQ(step->getBalance(), -0.5f);
}

TEST(SkeletonJson, ReadsAnimationsWithDurationsAndTimelineIds) {
    sample::Loaded s;
    ASSERT_TRUE(s.data) << s.error;
    SkeletonData& d = *s.data;
    ASSERT_EQ(d.getAnimations().size(), 3u);
    // A property id holds the timeline type in the bits from 24 up and the bone or slot index
    // below. Rotate has type 0, so rotating bone 1 gives just 1; the colour of slot 2 gives (5 <<
    // 24) + 2. The timelines of "move" come out with slots before bones, although the text has the
    // bones first. The duration is the time of the last key: 2 for "move", from its translate
    // keys.
    struct Case {
        const char* animation;
        float duration;
        std::vector<std::pair<TimelineType, int>> timelines;  // type, property id
    } cases[] = {
        {"swing", 1, {{TimelineType_Rotate, 1}, {TimelineType_Event, 7 << 24}}},
        {"move",
         2,
         {{TimelineType_Attachment, (4 << 24) + 2},
          {TimelineType_Color, (5 << 24) + 2},
          {TimelineType_Translate, (1 << 24) + 0},
          {TimelineType_Scale, (2 << 24) + 2},
          {TimelineType_DrawOrder, 8 << 24}}},
        {"empty", 0, {}},
    };
    for (const Case& c : cases) {
        Animation* a = d.findAnimation(c.animation);
        ASSERT_NE(a, nullptr) << c.animation;
        EXPECT_FLOAT_EQ(a->getDuration(), c.duration) << c.animation;
        // The sizes must match before the loop below indexes both lists with the same i.
        ASSERT_EQ(a->getTimelines().size(), c.timelines.size()) << c.animation;
        for (size_t i = 0; i < c.timelines.size(); ++i) {
            EXPECT_EQ(a->getTimelines()[i]->getType(), c.timelines[i].first) << c.animation << " " << i;
            EXPECT_EQ(a->getTimelines()[i]->getPropertyId(), c.timelines[i].second) << c.animation << " " << i;
            EXPECT_TRUE(a->hasTimeline(c.timelines[i].second));
        }
    }
    EXPECT_EQ(d.findAnimation("nope"), nullptr);

    // Event keys are kept in time order with their own values over the data's.
    auto* events = dynamic_cast<EventTimeline*>(d.findAnimation("swing")->getTimelines()[1]);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->getFrames(), (std::vector<float>{0.25f, 0.75f}));
    EXPECT_EQ(events->getEvents()[0]->getData().getName(), "hit");
    // The key's own 7 replaces the 3 from the event data, while the string, which the key leaves
    // out, still comes from the data.
    EXPECT_EQ(events->getEvents()[0]->getIntValue(), 7);
    EXPECT_EQ(events->getEvents()[0]->getStringValue(), "boom");
    // A volume of 0 written in the key counts as a value and must not fall back to the data's 0.8.
    EXPECT_FLOAT_EQ(events->getEvents()[1]->getVolume(), 0);
    EXPECT_FLOAT_EQ(events->getEvents()[1]->getBalance(), -0.5f);
}

TEST(SkeletonJson, ScaleAppliesToLengthsAndPositionsOnly) {
    sample::Loaded s(sample::kSkeleton, 2);
    ASSERT_TRUE(s.data) << s.error;
    EXPECT_FLOAT_EQ(s.data->findBone("arm")->getX(), 20);
    EXPECT_FLOAT_EQ(s.data->findBone("arm")->getLength(), 40);
    auto* arm = dynamic_cast<RegionAttachment*>(s.data->getDefaultSkin()->getAttachment(2, "arm"));
    ASSERT_NE(arm, nullptr);
    EXPECT_FLOAT_EQ(arm->getX(), 20);
    EXPECT_FLOAT_EQ(arm->getWidth(), 40);
    EXPECT_FLOAT_EQ(arm->getScaleX(), 1);
    // Index 2 is the place of the translate timeline in "move", after the two slot timelines.
    auto* translate = dynamic_cast<TranslateTimeline*>(s.data->findAnimation("move")->getTimelines()[2]);
    ASSERT_NE(translate, nullptr);
    // Each key takes three floats: time, x, y. Index 4 is therefore the x of the second key, 100 *
    // 2; the time at index 3 is not a length.
    EXPECT_FLOAT_EQ(translate->getFrames()[4], 200);
    auto* clip = dynamic_cast<ClippingAttachment*>(s.data->getDefaultSkin()->getAttachment(1, "mask"));
    EXPECT_FLOAT_EQ(clip->getVertices()[2], 100);
}

TEST(SkeletonJson, BadInputGivesAnError) {
    // Each case damages one spot and names a part of the message it must cause. Four corners of a
    // square would need 8 numbers where the mask has 6. In the hitbox, 9 is a bone index beyond
    // the three bones, and 7 is a bone count that asks for 28 numbers when 8 are left. Draw order
    // offsets must keep the slot inside the list of five: body is at 0, so both 9 and -1 fail.
    struct Case {
        std::string json;
        const char* error;
    } cases[] = {
        {"", "Empty"},
        {"{\"bones\": [", "Invalid skeleton JSON"},
        {"[1, 2]", "root is not an object"},
        {"{\"bones\": {}}", "Invalid bones"},
        {sampleWith("\"parent\": \"arm\"", "\"parent\": \"elbow\""), "Parent bone not found: elbow"},
        {sampleWith("{\"name\": \"arm\", \"parent\": \"root\", \"x\": 10, \"length\": 20},\n  {\"name\": \"hand\", "
                    "\"parent\": \"arm\", \"x\": 20}",
                    "{\"name\": \"hand\", \"parent\": \"arm\", \"x\": 20},\n  {\"name\": \"arm\", \"parent\": "
                    "\"root\"}"),
         "Parent bone not found: arm"},  // parents must come first
        {sampleWith("\"bone\": \"hand\"", "\"bone\": \"foot\""), "Slot bone not found: foot"},
        {sampleWith("\"path\": \"body_red\"", "\"path\": \"body_blue\""), "Region not found in atlas: body_blue"},
        {sampleWith("\"end\": \"handSlot\"", "\"end\": \"nowhere\""), "Clipping end slot not found: nowhere"},
        {sampleWith("\"type\": \"clipping\"", "\"type\": \"hologram\""), "Unknown attachment type: hologram"},
        {sampleWith("\"vertexCount\": 3", "\"vertexCount\": 4"), "Invalid vertices: mask"},
        {sampleWith("[1, 0, 5, 6, 1, 2,", "[1, 9, 5, 6, 1, 2,"), "Invalid vertices: hitbox"},
        {sampleWith("[1, 0, 5, 6, 1, 2,", "[1, 0, 5, 6, 1, 7,"), "Invalid vertices: hitbox"},
        {sampleWith("\"name\": \"hit\", \"int\": 7", "\"name\": \"miss\""), "Event not found: miss"},
        {sampleWith("\"bones\": {\"arm\": {\"rotate\"", "\"bones\": {\"leg\": {\"rotate\""), "Bone not found: leg"},
        {sampleWith("\"armSlot\": {\n        \"attachment\"", "\"wing\": {\n        \"attachment\""),
         "Slot not found: wing"},
        {sampleWith("\"offset\": 2", "\"offset\": 9"), "Invalid draw order offsets"},
        {sampleWith("\"offset\": 2", "\"offset\": -1"), "Invalid draw order offsets"},
        {sampleWith("{\"slot\": \"body\", \"offset\": 2}", "{\"slot\": \"hit\", \"offset\": 0}, {\"slot\": \"body\", "
                                                           "\"offset\": 0}"),
         "Invalid draw order offsets"},  // offsets out of slot order
        {sampleWith("\"slots\": [", "\"slots\": [{\"bone\": \"root\"},"), "Slot without a name"},
        {sampleWith("\"skins\": [", "\"skins\": 5, \"x\": ["), "Invalid skins"},
    };
    for (const Case& c : cases) {
        sample::Loaded s(c.json.c_str());
        EXPECT_FALSE(s.data) << c.error;
        // Searches for a part of the message, so the reader may put more text around it.
        EXPECT_NE(s.error.find(c.error), std::string::npos) << "wanted '" << c.error << "', got '" << s.error << "'";
    }
}

TEST(SkeletonJson, EveryTruncationFailsCleanly) {
    const std::string full = sample::kSkeleton;
    sample::RecordingTextureLoader loader;
    Atlas atlas(sample::kAtlas, std::strlen(sample::kAtlas), "", &loader);
    SkeletonJson json(&atlas);
    // Stops one short of the full length, so at least the closing brace is missing in each round.
    // The length passed is the only limit: the rest of the text still lies behind it in memory,
    // and reading on would make a cut text look whole.
    for (size_t n = 0; n < full.size(); ++n) {
        std::unique_ptr<SkeletonData> d(json.readSkeletonData(full.data(), n));
        EXPECT_FALSE(d) << n;
        EXPECT_FALSE(json.getError().empty()) << n;
    }
}

TEST(SkeletonJson, DeepNestingIsReadWithoutRecursion) {
    // A reader that called itself for each bracket would need 200000 nested calls, enough to
    // exhaust a usual stack. The first text is well formed, and its unknown "extra" entry is
    // ignored. The second never closes its brackets, so a deep, unfinished tree must also be given
    // up without harm.
    const size_t depth = 200000;
    std::string json = "{\"extra\": " + std::string(depth, '[') + std::string(depth, ']') + ", \"bones\": []}";
    sample::Loaded s(json.c_str());
    EXPECT_TRUE(s.data) << s.error;
    std::string open = "{\"bones\": " + std::string(depth, '[');
    sample::Loaded t(open.c_str());
    EXPECT_FALSE(t.data);
}

TEST(SkeletonJson, ReadsOneFurtherAnimationFromTheFile) {
    sample::Loaded s;
    ASSERT_TRUE(s.data) << s.error;
    SkeletonJson json(s.atlas.get());
    // Bone, slot and event names are resolved against the data passed in. The new animation is not
    // part of that data until it is added.
    Animation* copy = json.readAnimation(sample::kSkeleton, std::strlen(sample::kSkeleton), "swing", *s.data);
    ASSERT_NE(copy, nullptr) << json.getError();
    // Renamed before it is added, so that lookups by name can tell it from the "swing" already
    // there.
    copy->setName("swing2");
    s.data->addAnimation(copy);
    EXPECT_EQ(s.data->findAnimation("swing2"), copy);
    EXPECT_NE(s.data->findAnimation("swing"), copy);
    EXPECT_FLOAT_EQ(copy->getDuration(), 1);
    EXPECT_EQ(copy->getTimelines().size(), 2u);

    // A null result comes with an error naming what could not be found; the data passed in is only
    // used for lookups.
    EXPECT_EQ(json.readAnimation(sample::kSkeleton, std::strlen(sample::kSkeleton), "nope", *s.data), nullptr);
    EXPECT_NE(json.getError().find("Animation not found: nope"), std::string::npos);
    EXPECT_EQ(json.readAnimationFile("/nonexistent.json", "swing", *s.data), nullptr);
    EXPECT_NE(json.getError().find("/nonexistent.json"), std::string::npos);
    EXPECT_EQ(json.readSkeletonDataFile("/nonexistent.json"), nullptr);
    EXPECT_NE(json.getError().find("Unable to read skeleton file"), std::string::npos);
}

TEST(SkeletonJson, ReadsFilesThroughTheEngineFileUtilities) {
    // Puts the sample files in memory under the names the engine's file functions will ask for, so
    // no real files are needed.
    testsupport::MemoryAssets assets;
    assets.add("EFFECT/sample.atlas", sample::kAtlas).add("EFFECT/sample.json", sample::kSkeleton);
    sample::RecordingTextureLoader loader;
    Atlas atlas("EFFECT/sample.atlas", &loader);
    ASSERT_TRUE(atlas.getError().empty()) << atlas.getError();
    // The page image is looked for in the directory of the atlas file.
    EXPECT_EQ(loader.loaded, std::vector<std::string>{"EFFECT/skeleton.png"});
    SkeletonJson json(&atlas);
    std::unique_ptr<SkeletonData> d(json.readSkeletonDataFile("EFFECT/sample.json"));
    ASSERT_TRUE(d) << json.getError();
    // The data is named after the file, without directory and extension.
    EXPECT_EQ(d->getName(), "sample");
    EXPECT_EQ(d->getAnimations().size(), 3u);
    // This animation is never added to the data, so the test owns it and frees it through the
    // unique_ptr.
    std::unique_ptr<Animation> a(json.readAnimationFile("EFFECT/sample.json", "move", *d));
    ASSERT_TRUE(a) << json.getError();
    EXPECT_FLOAT_EQ(a->getDuration(), 2);
}
