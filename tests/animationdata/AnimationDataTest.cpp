// Clip-animation data read from ".actor" files made by the actor writer:
// every list of the layout, the kept values, key-frame data, checked indices,
// damaged and cut files, and the cache of the designer-data manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datawriter/ActorWriter.h"
#include "datawriter/SceneConfigWriter.h"
#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SceneCommonDataManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/AnimationData.h"
#include "support/MemoryAssets.h"

using datawriter::ActorWriter;
using kx::AnimationData;

namespace {

// Loads a file from memory and hands it over even when loading reports failure, since EXPECT_TRUE
// does not stop and a fatal check needs a void function. The cut and the damaged files also pass
// through here, so initWithStream is expected to return true for them as well.
std::unique_ptr<AnimationData> read(const std::vector<uint8_t>& bytes) {
    auto data = std::make_unique<AnimationData>();
    kx::InputStream s(bytes.data(), bytes.size());
    EXPECT_TRUE(data->initWithStream(s));
    return data;
}

std::unique_ptr<AnimationData> read(const ActorWriter& w) { return read(w.build()); }

// Two images (the first with two alternatives), three modules, two frames of
// placed modules, two actions: "walk" (sequences 0 to 2) and "hit" (3), boxes
// and two colour transforms.
ActorWriter knight() {
    ActorWriter w;
    w.kind = -3;
    w.images = {{"body.png", {"body_red", "body_blue"}, {}}, {"arm.png", {}, {}}};
    // After the image index, a module is stored as x, y, width and height, a box further down as
    // two corners. The same numbers 10, 20, 30, 50 therefore give a size of 30 by 50 here and 20
    // by 30 there.
    w.modules = {{0, 10, 20, 30, 50}, {1, 0, 0, 8, 8}, {0, 40, 0, 4, 4}};
    // Nothing in these tests reads the values back, but they take up room in the file, so a loader
    // that skipped them wrongly would misread the lists behind them.
    w.unusedPairs = {{7, 100}, {-1, -200}};
    w.unusedValues = {123456, -1};
    ActorWriter::PlacedModule a{1, 0, 10, 20, 5, 6, -1, 7};
    ActorWriter::PlacedModule b{4, 1, -3, 12, 0, 0, 1, 0};
    ActorWriter::PlacedModule c{0, 2, 0, 0, 0, 0, 0, 0};
    // The first two numbers are the collision box and the attack box. Frame 0 names attack box 1
    // although there is just one, which the box test relies on. The empty fields leave the start
    // and count of placed modules to the writer.
    w.frames = {{0, 1, {a, b}, {}, {}}, {1, 0, {c}, {}, {}}};
    ActorWriter::Sequence s0;
    s0.base[1] = 5;
    s0.duration = 2;
    s0.frame = 0;
    s0.sound = 3;
    s0.value1 = 11;
    s0.value2 = 12;
    ActorWriter::Sequence s1;
    s1.frame = 1;
    s1.custom = {{4, 40}, {-1, 9}, {4, 41}};  // the later 4 wins
    ActorWriter::Sequence s2;
    s2.frame = 1;
    s2.zones = {{2, 1, 2, 3, 4}};
    ActorWriter::Sequence hit;
    hit.frame = 0;
    hit.base[0] = -7;
    hit.base[3] = 1;
    w.actions = {{9, {s0, s1, s2}, {}, {}}, {-2, {hit}, {}, {}}};
    w.collisionBoxes = {{10, 20, 30, 50}, {-5, -5, 5, 5}};
    w.attackBoxes = {{0, 0, 4, 8}};
    w.polygons = {{1, 2, 3, 4, 5}};
    // Angle, x and y scale, and a colour with alpha in the top byte: 0x80ff0000 is alpha 128 and
    // pure red.
    w.colorTransforms = {{45, 1.5, 0.25, 0x80ff0000u}, {-10, 1, 1, 0xff102030u}};
    return w;
}

}  // namespace

TEST(AnimationData, ReadsEveryListOfTheFile) {
    auto d = read(knight());
    EXPECT_EQ(d->getKind(), -3);
    ASSERT_EQ(d->getImageCount(), 2);
    EXPECT_EQ(d->getImage(0)->name, "body.png");
    EXPECT_EQ(d->getImage(0)->path, "vfs/body.png");
    // The loader adds the folder, and for alternatives the ".png" that their stored names lack.
    EXPECT_EQ(d->getImage(0)->alternativePaths, (std::vector<std::string>{"vfs/body_red.png", "vfs/body_blue.png"}));
    EXPECT_TRUE(d->getImage(1)->alternativePaths.empty());

    // Module rectangles as stored, box rectangles from two corners.
    ASSERT_EQ(d->getModuleCount(), 3);
    EXPECT_EQ(d->getModule(0)->imageIndex, 0);
    EXPECT_TRUE(d->getModule(0)->rect.equals(engine::Rect(10, 20, 30, 50)));
    EXPECT_EQ(d->getModule(1)->imageIndex, 1);
    ASSERT_EQ(d->getCollisionBoxes().size(), 2u);
    EXPECT_TRUE(d->getCollisionBoxes()[0].equals(engine::Rect(10, 20, 20, 30)));
    EXPECT_TRUE(d->getCollisionBoxes()[1].equals(engine::Rect(-5, -5, 10, 10)));

    // Frames and what they place (the skipped lists in between were read whole).
    ASSERT_EQ(d->getFrameCount(), 2);
    EXPECT_EQ(d->getMaxFrameModuleCount(), 2);
    const AnimationData::Frame& f0 = *d->getFrame(0);
    EXPECT_EQ(f0.collisionBoxIndex, 0);
    EXPECT_EQ(f0.attackBoxIndex, 1);
    EXPECT_EQ(f0.moduleCount, 2);
    // Placed modules of the frames lie behind one another in one list: frame 0 takes entries 0 and
    // 1.
    EXPECT_EQ(d->getFrame(1)->firstPlacedModule, 2);
    ASSERT_EQ(d->getPlacedModuleCount(), 3);
    const AnimationData::PlacedModule& p0 = *d->getPlacedModule(f0, 0);
    EXPECT_EQ(p0.transform, 1);
    EXPECT_EQ(p0.moduleIndex, 0);
    EXPECT_EQ(p0.offset, engine::Vec2(10, -20));
    EXPECT_EQ(p0.values[0], 5);
    EXPECT_EQ(p0.values[1], 6);
    EXPECT_EQ(p0.colorTransformIndex, -1);
    EXPECT_EQ(p0.value, 7);
    // Stored at y = 12: 12 points below the frame's origin.
    EXPECT_EQ(d->getPlacedModule(f0, 1)->offset, engine::Vec2(-3, -12));
    EXPECT_EQ(d->getPlacedModule(f0, 1)->colorTransformIndex, 1);

    // Actions and their sequences.
    ASSERT_EQ(d->getActionCount(), 2);
    EXPECT_EQ(d->getAction(0)->value, 9);
    EXPECT_EQ(d->getAction(1)->value, -2);
    EXPECT_EQ(d->getSequenceCount(0), 3);
    EXPECT_EQ(d->getSequenceCount(1), 1);
    EXPECT_EQ(d->getAction(1)->firstSequence, 3);
    ASSERT_EQ(d->getSequenceListSize(), 4);
    const AnimationData::Sequence& s0 = *d->getSequence(0, 0);
    EXPECT_EQ(s0.duration, 2);
    EXPECT_EQ(s0.frameIndex, 0);
    EXPECT_EQ(s0.soundIndex, 3);
    EXPECT_EQ(s0.values[0], 11);
    EXPECT_EQ(s0.values[1], 12);
    // -1 stands for no sound; this sequence was written without one.
    EXPECT_EQ(d->getSequence(0, 1)->soundIndex, -1);
    EXPECT_EQ(d->getSequence(1, 0)->frameIndex, 0);

    // Polygon bytes and colour transforms.
    EXPECT_EQ(d->getPolygonBytes(), (std::vector<uint8_t>{1, 2, 3, 4, 5}));
    ASSERT_EQ(d->getColorTransformCount(), 2);
    const AnimationData::ColorTransform& t = *d->getColorTransform(0);
    EXPECT_EQ(t.angle, 45);
    EXPECT_FLOAT_EQ(t.scaleX, 1.5f);
    EXPECT_FLOAT_EQ(t.scaleY, 0.25f);
    EXPECT_EQ(t.alpha, 128);
    EXPECT_EQ(t.color, engine::Color3B(255, 0, 0));
    EXPECT_EQ(d->getColorTransform(1)->color, engine::Color3B(0x10, 0x20, 0x30));
}

TEST(AnimationData, KeyFrameDataBySequence) {
    auto d = read(knight());
    using T = AnimationData::KeyFrameBaseType;
    // (0, 5, 0, 0): one base entry, and the flag.
    EXPECT_TRUE(d->getSequence(0, 0)->hasKeyFrameData);
    EXPECT_TRUE(d->isKeyFrameBaseDataExist(0, 0, AnimationData::KeyFrameBaseType1));
    EXPECT_EQ(d->getKeyFrameBaseData(0, 0, AnimationData::KeyFrameBaseType1), 5);
    // The zeros in (0, 5, 0, 0) leave no entry, so they read back as 0 and as absent.
    for (T type : {AnimationData::KeyFrameBaseType0, AnimationData::KeyFrameBaseType2, AnimationData::KeyFrameBaseType3}) {
        EXPECT_FALSE(d->isKeyFrameBaseDataExist(0, 0, type)) << type;
        EXPECT_EQ(d->getKeyFrameBaseData(0, 0, type), 0) << type;
    }
    // Sequences are numbered within their action here: (1, 0) is entry 3 of the list.
    EXPECT_EQ(d->getKeyFrameBaseData(1, 0, AnimationData::KeyFrameBaseType0), -7);
    EXPECT_EQ(d->getKeyFrameBaseData(1, 0, AnimationData::KeyFrameBaseType3), 1);

    // Custom data: a later key of one type wins; types are any 16-bit value.
    EXPECT_TRUE(d->getSequence(0, 1)->hasKeyFrameData);
    EXPECT_EQ(d->getKeyFrameCustomData(0, 1, 4), 41);
    EXPECT_EQ(d->getKeyFrameCustomData(0, 1, -1), 9);
    EXPECT_TRUE(d->isKeyFrameCustomDataExist(0, 1, -1));
    EXPECT_FALSE(d->isKeyFrameCustomDataExist(0, 1, 5));
    // An absent key reads as 0, so the value alone does not prove that an entry exists.
    EXPECT_EQ(d->getKeyFrameCustomData(0, 0, 4), 0);

    // Zones, with (-1, -1, -1, -1) for none.
    EXPECT_TRUE(d->getSequence(0, 2)->hasKeyFrameData);
    // Here the four numbers are x, y, width and height, unlike the corners of the boxes.
    EXPECT_TRUE(d->getKeyFrameCustomZoneData(0, 2, 2).equals(engine::Rect(1, 2, 3, 4)));
    EXPECT_TRUE(d->isKeyFrameCustomZoneDataExist(0, 2, 2));
    EXPECT_TRUE(d->getKeyFrameCustomZoneData(0, 2, 3).equals(engine::Rect(-1, -1, -1, -1)));
    EXPECT_FALSE(d->isKeyFrameCustomZoneDataExist(0, 1, 2));

    // (0, 0, 0, 0) without custom data or zones: no flag.
    ActorWriter w;
    w.frames = {{}};
    w.actions = {{0, {ActorWriter::Sequence{}}, {}, {}}};
    auto plain = read(w);
    ASSERT_NE(plain->getSequence(0, 0), nullptr);
    EXPECT_FALSE(plain->getSequence(0, 0)->hasKeyFrameData);
}

TEST(AnimationData, BoxesOfTheSequencesFrame) {
    auto d = read(knight());
    // Frame 0: collision box 0, attack box 1 (past the one attack box).
    EXPECT_TRUE(d->getCollisionBox(0, 0).equals(engine::Rect(10, 20, 20, 30)));
    EXPECT_TRUE(d->getAttackBox(0, 0).equals(engine::Rect()));
    // Frame 1: collision box 1, attack box 0.
    EXPECT_TRUE(d->getCollisionBox(0, 1).equals(engine::Rect(-5, -5, 10, 10)));
    EXPECT_TRUE(d->getAttackBox(0, 2).equals(engine::Rect(0, 0, 4, 8)));
    // An action (or sequence) out of range: frame 0.
    for (auto [action, sequence] : std::vector<std::pair<int, int>>{{2, 0}, {-1, 0}, {0, 3}, {0, -1}, {1, 1}}) {
        EXPECT_TRUE(d->getCollisionBox(action, sequence).equals(engine::Rect(10, 20, 20, 30)))
            << action << " " << sequence;
        EXPECT_TRUE(d->getAttackBox(action, sequence).equals(engine::Rect())) << action << " " << sequence;
    }
}

TEST(AnimationData, AnAllZeroFileLoadsEmpty) {
    const std::vector<uint8_t> bytes = ActorWriter().build();
    // Makes sure that a default writer gives nothing but zero bytes, so that each count in the
    // file reads as 0.
    for (uint8_t b : bytes) ASSERT_EQ(b, 0);
    auto d = read(bytes);
    EXPECT_EQ(d->getImageCount(), 0);
    EXPECT_EQ(d->getModuleCount(), 0);
    EXPECT_EQ(d->getFrameCount(), 0);
    EXPECT_EQ(d->getActionCount(), 0);
    EXPECT_EQ(d->getMaxFrameModuleCount(), 0);
    EXPECT_EQ(d->getSequenceCount(0), 0);
    EXPECT_EQ(d->getSequence(0, 0), nullptr);
    EXPECT_TRUE(d->getAttackBox(0, 0).equals(engine::Rect()));
    // The fallback to frame 0 finds no frame either, which leaves the zero rectangle.
    EXPECT_TRUE(d->getCollisionBox(-1, 0).equals(engine::Rect()));
    EXPECT_FALSE(d->isKeyFrameBaseDataExist(0, 0, AnimationData::KeyFrameBaseType0));
    EXPECT_TRUE(d->getKeyFrameCustomZoneData(0, 0, 0).equals(engine::Rect(-1, -1, -1, -1)));
}

TEST(AnimationData, DamagedIndicesGiveTheAbsentResultEverywhere) {
    ActorWriter w = knight();
    // A frame placing more modules than there are and starting past the list;
    // a sequence naming a frame that does not exist; an action whose start
    // lies far past the sequences, near the top of 16 bits.
    w.frames.push_back({200, 200, {}, uint16_t(60000), uint8_t(9)});
    w.frames[1].moduleCount = 4;
    ActorWriter::Sequence lost;
    lost.frame = 77;
    w.actions.push_back({0, {lost}, {}, {}});
    w.actions.push_back({0, {}, int16_t(32767), uint8_t(255)});
    // Starts below zero: with three sequences it covers -5 to -3, so none of them reaches the
    // list.
    w.actions.push_back({0, {}, int16_t(-5), uint8_t(3)});
    auto d = read(w);
    ASSERT_EQ(d->getActionCount(), 5);
    ASSERT_EQ(d->getFrameCount(), 3);
    // Comes from the counts as stored, so frame 2 raises it to 9 although it places nothing.
    EXPECT_EQ(d->getMaxFrameModuleCount(), 9);

    for (int i : {-1, 99, 60000}) {
        EXPECT_EQ(d->getImage(i), nullptr);
        EXPECT_EQ(d->getModule(i), nullptr);
        EXPECT_EQ(d->getFrame(i), nullptr);
        EXPECT_EQ(d->getPlacedModule(i), nullptr);
        EXPECT_EQ(d->getAction(i), nullptr);
        EXPECT_EQ(d->getColorTransform(i), nullptr);
        EXPECT_EQ(d->getSequenceCount(i), 0);
    }
    // Placed modules past the list, or past the frame's count.
    const AnimationData::Frame& frame1 = *d->getFrame(1);
    // Frame 1 starts at entry 2 of 3 and now claims 4 modules: j = 0 is the last real entry, j = 1
    // lies past the list, and 4 and -1 lie outside the frame's own count.
    EXPECT_NE(d->getPlacedModule(frame1, 0), nullptr);
    EXPECT_EQ(d->getPlacedModule(frame1, 1), nullptr);
    EXPECT_EQ(d->getPlacedModule(frame1, 4), nullptr);
    EXPECT_EQ(d->getPlacedModule(frame1, -1), nullptr);
    for (int j = 0; j < 9; ++j) EXPECT_EQ(d->getPlacedModule(*d->getFrame(2), j), nullptr);
    // Box indices past their lists.
    EXPECT_EQ(d->getFrame(2)->collisionBoxIndex, 200);

    // The lost frame gives zero boxes; sequences outside the list give frame
    // 0 and no key-frame data, whatever their keys would be.
    EXPECT_TRUE(d->getCollisionBox(2, 0).equals(engine::Rect()));
    for (int action : {3, 4}) {
        // Stored counts are reported unchecked, so a loop up to getSequenceCount must still expect
        // null from getSequence.
        EXPECT_EQ(d->getSequenceCount(action), action == 3 ? 255 : 3);
        for (int s : {0, 1, 2, 254}) {
            EXPECT_EQ(d->getSequence(action, s), nullptr);
            EXPECT_TRUE(d->getCollisionBox(action, s).equals(engine::Rect(10, 20, 20, 30)));
            EXPECT_EQ(d->getKeyFrameBaseData(action, s, AnimationData::KeyFrameBaseType1), 0);
            EXPECT_FALSE(d->isKeyFrameCustomDataExist(action, s, 4));
            EXPECT_FALSE(d->isKeyFrameCustomZoneDataExist(action, s, 2));
            EXPECT_TRUE(d->getKeyFrameCustomZoneData(action, s, 2).equals(engine::Rect(-1, -1, -1, -1)));
        }
    }
    // Keys keep the sequence index in the upper 16 bits, without overflow.
    EXPECT_EQ(AnimationData::keyOf(32767 + 255, 3), 0x80FE0003u);
    // The result is that of adding the type and not of merging bits: 0x00020000 - 1 = 0x0001FFFF.
    // With signed 16-bit types, two different pairs still cannot share a key.
    EXPECT_EQ(AnimationData::keyOf(2, -1), 0x0001FFFFu);
}

TEST(AnimationData, NegativeCountsReadAsNone) {
    ActorWriter w = knight();
    // A negative count stands for an empty list and takes no entries from the stream.
    w.images[1].alternativeCount = -4;
    w.negative.unusedPairs = -1;
    w.negative.unusedValues = -9;
    w.negative.collisionBoxes = -1;
    w.negative.polygons = -2;
    auto d = read(w);
    // Everything after the negative counts is read in its place.
    ASSERT_EQ(d->getImageCount(), 2);
    EXPECT_TRUE(d->getImage(1)->alternativePaths.empty());
    EXPECT_EQ(d->getModuleCount(), 3);
    EXPECT_EQ(d->getFrameCount(), 2);
    EXPECT_EQ(d->getActionCount(), 2);
    EXPECT_TRUE(d->getCollisionBoxes().empty());
    EXPECT_EQ(d->getAttackBoxes().size(), 1u);
    EXPECT_TRUE(d->getPolygonBytes().empty());
    EXPECT_EQ(d->getColorTransformCount(), 2);

    // Swaps the roles: collision boxes and polygons, empty above, are filled here, and the lists
    // around them are the negative ones.
    ActorWriter tail = knight();
    tail.negative.actions = -1;
    tail.negative.sequences = -1;
    tail.negative.attackBoxes = -3;
    tail.negative.colorTransforms = -1;
    auto t = read(tail);
    EXPECT_EQ(t->getActionCount(), 0);
    EXPECT_EQ(t->getSequenceListSize(), 0);
    EXPECT_EQ(t->getCollisionBoxes().size(), 2u);
    EXPECT_TRUE(t->getAttackBoxes().empty());
    EXPECT_EQ(t->getPolygonBytes().size(), 5u);
    EXPECT_EQ(t->getColorTransformCount(), 0);
}

TEST(AnimationData, ACutFileKeepsWhatWasReadWhole) {
    const std::vector<uint8_t> whole = knight().build();
    size_t previousActions = 0;
    // Cuts at each length from zero up to one byte short of the whole. A longer prefix may add
    // actions but must not lose any, hence the comparison with the previous round.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        auto d = read(std::vector<uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(cut)));
        // Lists fill in file order and never hold more than the file.
        EXPECT_LE(d->getImageCount(), 2);
        EXPECT_LE(d->getColorTransformCount(), 2);
        EXPECT_LE(size_t(d->getActionCount()), 2u);
        EXPECT_GE(size_t(d->getActionCount()), previousActions);
        previousActions = size_t(d->getActionCount());
        // Colour transforms come after the sequences in the file, so having one means that the
        // four sequences were read.
        if (d->getColorTransformCount() > 0) {
            EXPECT_EQ(d->getSequenceListSize(), 4);
        }
        // Goes past the two actions and three sequences on purpose; the results are dropped, since
        // what counts is that lookups in half-filled lists return at all.
        for (int a = 0; a < 3; ++a)
            for (int s = 0; s < 4; ++s) (void)d->getAttackBox(a, s), (void)d->getKeyFrameCustomData(a, s, 4);
    }
    auto full = read(whole);
    EXPECT_EQ(full->getColorTransformCount(), 2);
}

TEST(AnimationData, TheCacheLoadsFilesByNameAndByClass) {
    testsupport::MemoryAssets assets;
    // The cache is a singleton shared by the whole test program, so it is emptied before and
    // after.
    auto* cache = kx::SingletonT<kx::EditorDataManager>::getInstance();
    cache->clearAnimationCaches();
    EXPECT_EQ(AnimationData::createWithFileName("ANIMATION/knight.actor"), nullptr);
    EXPECT_EQ(cache->getAnimationDataBy("knight"), nullptr);
    // If the failure were kept, the lookup after the file is added would still give null.
    EXPECT_FALSE(cache->hasAnimationData("knight"));  // failures are not kept
    const auto bytes = knight().build();
    assets.add("ANIMATION/knight.actor", std::string(bytes.begin(), bytes.end()));
    auto data = cache->getAnimationDataBy("knight");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getActionCount(), 2);
    // The same pointer, so the second call took the entry from the cache and did not load again.
    EXPECT_EQ(cache->getAnimationDataBy("knight"), data);

    datawriter::SceneConfigWriter config;
    config.classes = {{false, 0, 0, 0, "ghost"}, {false, 0, 0, 0, "knight"}};
    const auto sceneBytes = config.build();
    kx::InputStream s(sceneBytes.data(), sceneBytes.size());
    auto* scenes = kx::SingletonT<kx::SceneCommonDataManager>::getInstance();
    ASSERT_TRUE(scenes->init(s));
    // Index 1 leads to the class name "knight" and through it to the entry already cached.
    EXPECT_EQ(cache->getAnimationDataBy(1), data);
    EXPECT_EQ(cache->getAnimationDataBy(0), nullptr);
    EXPECT_EQ(cache->getAnimationDataBy(5), nullptr);  // "__cantFind__"
    // An empty file opens as nothing.
    assets.add("ANIMATION/ghost.actor", "");
    EXPECT_EQ(cache->getAnimationDataBy(0), nullptr);
    // The scene data manager is a singleton too, so it is initialised again from an empty stream
    // before the test ends.
    kx::InputStream empty(nullptr, 0);
    scenes->init(empty);
    cache->clearAnimationCaches();
}
