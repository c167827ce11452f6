// Reading "ParticleEx/particle.bin": the effect trees, the emitter records,
// the version-gated sections and fields, and damaged files.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "datawriter/BigEndianWriter.h"
#include "datawriter/ParticleDataWriter.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/effects/ExtendParticleDataManager.h"
#include "support/MemoryAssets.h"

using datawriter::BigEndianWriter;
using datawriter::ParticleDataWriter;
using kx::ExtendParticleDataManager;

namespace {

// The stream ends with this call, so whatever the manager needs from the bytes has to be taken
// over before init returns.
void load(ExtendParticleDataManager& m, const std::vector<uint8_t>& bytes) {
    kx::InputStream s(bytes.data(), bytes.size());
    m.init(s);
}

// The names point at other parts of fullFile: path "wave", atlas "atlas" with its frame "spark",
// zone "star" and dynamic texture "flip". Two records made here differ in name and name path
// alone, so a test may check the shared values on either one.
ParticleDataWriter::Record fullRecord(const std::string& name, const std::string& path) {
    ParticleDataWriter::Record r;
    r.name = name;
    r.namePath = path;
    r.pathName = "wave";
    r.textureFile = "spark";
    r.packedName = "atlas";
    r.deathEffectName = "pop";
    r.createZoneImageName = "star";
    r.rotationFollowsDirection = true;
    r.loopForever = false;
    r.emitterMode = 1;
    r.positionType = 2;
    r.totalParticles = 64;
    r.duration = 2.5;
    r.loopCount = 3;
    r.createZoneKind = 2;
    r.zoneEdgeOnly = true;
    r.removeWhenFinished = true;
    r.separateWidthHeight = true;
    r.blendSrc = 770;
    r.blendDst = 771;
    r.continuousEmission = false;
    r.colorMode = 3;
    for (bool& f : r.flags105) f = true;
    r.dynamicTextureName = "flip";
    // Out of percent order on purpose: they are kept in ascending percent.
    r.emitterEvents = {{1, 75, "pop", 4, 0.5, "b"}, {0, 25, "click.mp3", -7, 1.25, ""}};
    r.particleEvents = {{0, 50, "x", 0, 0, ""}};
    // A line is written as its type, the numbers a and b, and its keys as pairs of percent and
    // value. Types 3 and 65 are present and 4 is not, which the lookup by type is asked about
    // later.
    r.timeLines = {{3, 0.5, 1.5, {{0, 0}, {100, 10}}}, {65, 0, 0, {{0, 1}}}};
    return r;
}

// Builds one file that uses every section the tests look at. Effect "a" holds layer "b", which
// holds emitter "c", which holds emitter "d"; a record belongs to an emitter when its name path
// spells the same chain, as in a\b\c\d. Tests change the version and write the same content again,
// so what disappears is due to the version.
ParticleDataWriter::File fullFile() {
    ParticleDataWriter::File f;
    f.version = 106;
    f.header = "editor 2.1";
    // A frame is x, y, width and height. The 65535 is the largest unsigned 16-bit number and would
    // come back as -1 if the halves of the packed words were read as signed.
    f.atlases = {{"atlas", "atlas.png", {{"spark", {{{10, 20, 30, 40}, {0, 65535, 1, 2}}}}}}};
    ParticleDataWriter::Emitter d{"d", 1, 2, 3, "", {}};
    ParticleDataWriter::Emitter c{"c", -1.5, 0.25, 7, "wave", {d}};
    f.effects = {{"a", "note", 12.5, -3, 4, "wave", {{"b", "note", 1, 2, 5, "", {c}}}},
                 {"a", "", 99, 99, 99, "", {}}};  // a repeated effect: the first wins
    f.records = {fullRecord("c", "a\\b\\c"), fullRecord("d", "a\\b\\c\\d")};
    // The repeat has 1 particle where the first record of this path has 64, so a reader that let
    // the later record win would be noticed by totalParticles.
    ParticleDataWriter::Record repeated;
    repeated.namePath = "a\\b\\c";
    repeated.totalParticles = 1;
    f.records.push_back(repeated);
    // Both points pack x into the high half and y into the low half: 0x00030004 is (3, 4) and
    // 0xFFFF0001 is (65535, 1). The high bit of the second also shows whether the word survives
    // without a change of sign.
    f.createZones = {{"star", -4, 9, {0x00030004u, 0xFFFF0001u}}};
    f.clipTextures = {{"sheet", "sheet.png", 4, 2}};
    f.dynamicTextures = {{"flip", "sheet", 1, true, {{0, 2}, {7, 3}}}};
    ParticleDataWriter::PathPoint point;
    point.kind = 1;
    point.duration = 0.75;
    point.target = {5, 6, 7};
    point.rotateEnabled = true;
    point.rotate = {0, 0, 90};
    point.skewRelative = true;
    point.skewY = 12;
    // The four bytes of 0x01020304 all differ, so reading them in the wrong order gives another
    // number, 0x04030201. A value such as 0 could not show this.
    point.events = {{1, "pop", 0x01020304, 0.5, "t"}};
    f.paths = {{"wave", {1, 2, 3}, {0.5, 0, 0}, true, 2, 29, true, {point}}};
    return f;
}

}  // namespace

TEST(ParticleData, ReadsEveryRecordOfAFullFile) {
    ExtendParticleDataManager m;
    // A new manager counts as an editor preview until something is loaded, so this has to be asked
    // before load.
    EXPECT_TRUE(m.isEditorPreview());
    load(m, ParticleDataWriter::build(fullFile()));
    EXPECT_FALSE(m.isEditorPreview());
    EXPECT_EQ(m.getVersion(), 106);
    EXPECT_EQ(m.getHeaderText(), "editor 2.1");

    // The tree and its name paths.
    ASSERT_EQ(m.getParticleGroups().size(), 1u);
    const kx::ParticleGroupEditorData* a = m.getParticleGroupEditorData("a");
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->x, 12.5f);
    EXPECT_EQ(a->zOrder, 4);
    EXPECT_EQ(a->pathName, "wave");
    ASSERT_EQ(a->layers.count("b"), 1u);
    EXPECT_EQ(a->layers.at("b").namePath, "a\\b");
    kx::ParticleEmitterEditorData* c = m.getParticleEmitterEditorData({"a", "b", "c"});
    // The lookup walks the tree by names: the first is the effect, the second the layer, and the
    // third and later ones are nested emitters. The result is a pointer, null when a name on the
    // way is not found.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->namePath, "a\\b\\c");
    EXPECT_FLOAT_EQ(c->x, -1.5f);
    EXPECT_EQ(c->pathName, "wave");
    kx::ParticleEmitterEditorData* d = m.getParticleEmitterEditorData({"a", "b", "c", "d"});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->namePath, "a\\b\\c\\d");
    // These lists fail for different reasons: three are too short to reach an emitter, one has an
    // unknown effect, one skips "c" and so looks for "d" directly under the layer, and the last
    // goes one level below "d", which has no children.
    for (const std::vector<std::string>& names : std::vector<std::vector<std::string>>{
             {}, {"a"}, {"a", "b"}, {"x", "b", "c"}, {"a", "b", "d"}, {"a", "b", "c", "d", "e"}})
        EXPECT_EQ(m.getParticleEmitterEditorData(names), nullptr) << names.size();

    // The parameter records: the first of a repeated name path wins.
    ASSERT_EQ(m.getParticleDatas().size(), 2u);
    // The record is found by the whole joined path, not by walking the tree, so "a\\b" gives null
    // although the layer exists.
    kx::ExtendParticleData* r = m.getParticleDataByNamePath("a\\b\\c");
    ASSERT_NE(r, nullptr);
    ASSERT_NE(m.getParticleDataByNamePath("a\\b\\c\\d"), nullptr);
    EXPECT_EQ(m.getParticleDataByNamePath("a\\b"), nullptr);
    EXPECT_EQ(r->name, "c");
    EXPECT_EQ(r->pathName, "wave");
    EXPECT_EQ(r->textureFile, "spark");
    EXPECT_EQ(r->packedName, "atlas");
    EXPECT_EQ(r->deathEffectName, "pop");
    EXPECT_EQ(r->createZoneImageName, "star");
    EXPECT_TRUE(r->rotationFollowsDirection);
    EXPECT_FALSE(r->loopForever);
    EXPECT_EQ(r->emitterMode, 1);
    EXPECT_EQ(r->positionType, 2);
    EXPECT_EQ(r->totalParticles, 64);
    EXPECT_FLOAT_EQ(r->duration, 2.5f);
    EXPECT_EQ(r->loopCount, 3);
    EXPECT_EQ(r->createZoneKind, 2);
    EXPECT_TRUE(r->zoneEdgeOnly && r->removeWhenFinished && r->separateWidthHeight);
    EXPECT_EQ(r->blendFunc.src, 770);
    EXPECT_EQ(r->blendFunc.dst, 771);
    // The copy must start out equal to the blend function that was read, 770 and 771.
    EXPECT_EQ(r->blendFuncCopy.src, 770);
    EXPECT_EQ(r->blendFuncCopy.dst, 771);
    EXPECT_FALSE(r->continuousEmission);
    EXPECT_EQ(r->colorMode, 3);
    EXPECT_TRUE(r->batchSharesStartColor && r->batchSharesSize && r->constantSize && r->spreadDirectionsEvenly &&
                r->takeParentAngle && r->takeParentSpeed && r->takeParentColor);
    EXPECT_EQ(r->dynamicTextureName, "flip");
    ASSERT_EQ(r->emitterEvents.size(), 2u);
    // The event at 25 percent was written second and is expected first. Events at 0 and 1 have to
    // be in ascending order for these index checks to mean anything.
    EXPECT_FLOAT_EQ(r->emitterEvents[0].percent, 25.0f);
    EXPECT_EQ(r->emitterEvents[0].getCallbackId(), 0);
    EXPECT_EQ(r->emitterEvents[0].text1, "click.mp3");
    EXPECT_EQ(r->emitterEvents[0].intParam, -7);
    EXPECT_FLOAT_EQ(r->emitterEvents[0].floatParam, 1.25f);
    EXPECT_FLOAT_EQ(r->emitterEvents[1].percent, 75.0f);
    EXPECT_EQ(r->emitterEvents[1].text2, "b");
    EXPECT_EQ(r->particleEvents.size(), 1u);
    const auto* line = r->getTimeLineByType(3);
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->a, 0.5f);
    EXPECT_FLOAT_EQ(line->b, 1.5f);
    ASSERT_EQ(line->keys.size(), 2u);
    EXPECT_FLOAT_EQ(line->keys[1].percent, 100.0f);
    EXPECT_FLOAT_EQ(line->keys[1].value, 10.0f);
    EXPECT_NE(r->getTimeLineByType(65), nullptr);
    EXPECT_EQ(r->getTimeLineByType(4), nullptr);

    // Packed atlases: rectangles unpacked from two 32-bit words.
    ASSERT_TRUE(m.isPackedDataExist("atlas"));
    EXPECT_FALSE(m.isPackedDataExist("other"));
    const kx::PackedInfo* atlas = m.getPackedData("atlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->textureFile, "atlas.png");
    // frames is keyed by the frame's name and holds a list, so one name may stand for several
    // rectangles; "spark" has two, in file order.
    const auto& rects = atlas->frames.at("spark");
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].x, 10);
    EXPECT_EQ(rects[0].y, 20);
    EXPECT_EQ(rects[0].width, 30);
    EXPECT_EQ(rects[0].height, 40);
    EXPECT_EQ(rects[1].y, 65535);

    // Create zones: little-endian points, x high and y low.
    const kx::ParticleCustomCreateZoneData* zone = m.getParticleCustomCreateZoneData("star");
    ASSERT_NE(zone, nullptr);
    EXPECT_FLOAT_EQ(zone->originX, -4.0f);
    EXPECT_FLOAT_EQ(zone->originY, 9.0f);
    EXPECT_EQ(zone->points, (std::vector<uint32_t>{0x00030004u, 0xFFFF0001u}));

    const kx::ParticleClipTextureData* clip = m.getParticleClipTextureData("sheet");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->columns, 4);
    EXPECT_EQ(clip->rows, 2);
    const kx::ParticleDynamicTextrueData* flip = m.getParticleDynamicTextrueData("flip");
    ASSERT_NE(flip, nullptr);
    EXPECT_EQ(flip->clipTextureName, "sheet");
    EXPECT_EQ(flip->playMode, 1);
    EXPECT_TRUE(flip->randomStartFrame);
    ASSERT_EQ(flip->frames.size(), 2u);
    EXPECT_EQ(flip->frames[1].frame, 7);
    EXPECT_EQ(flip->frames[1].duration, 3);
    EXPECT_EQ(m.getParticleDynamicTextrueData("none"), nullptr);

    // Motion paths; the event's integer is little-endian.
    const kx::PathData& wave = m.getPathData("wave");
    EXPECT_EQ(wave.name, "wave");
    EXPECT_FLOAT_EQ(wave.offset.z, 3.0f);
    EXPECT_FLOAT_EQ(wave.offsetVariance.x, 0.5f);
    EXPECT_TRUE(wave.loopForever);
    EXPECT_EQ(wave.repeatCount, 2);
    EXPECT_EQ(wave.easeType, 29);
    EXPECT_TRUE(wave.rebuildEachPass);
    ASSERT_EQ(wave.points.size(), 1u);
    const kx::PathPointData& p = wave.points[0];
    EXPECT_EQ(p.kind, 1);
    EXPECT_FLOAT_EQ(p.duration, 0.75f);
    EXPECT_FLOAT_EQ(p.target.y, 6.0f);
    EXPECT_TRUE(p.rotateEnabled);
    EXPECT_FLOAT_EQ(p.rotate.z, 90.0f);
    EXPECT_TRUE(p.skewRelative);
    EXPECT_FLOAT_EQ(p.skewY, 12.0f);
    ASSERT_EQ(p.events.size(), 1u);
    EXPECT_EQ(p.events[0].getCallbackId(), 1);
    EXPECT_EQ(p.events[0].intParam, 0x01020304);
    // An event on a path point is written without a percent, so the field is expected to be 0
    // here, unlike the events of a record.
    EXPECT_FLOAT_EQ(p.events[0].percent, 0.0f);
    EXPECT_EQ(p.events[0].text2, "t");
    // An unknown path gives an empty PathData by reference, where the other lookups give null. A
    // caller has to test for missing points or an empty name instead of a pointer.
    EXPECT_TRUE(m.getPathData("none").points.empty());
    EXPECT_TRUE(m.getPathData("none").name.empty());
}

TEST(ParticleData, AnOldVersionLeavesItsAbsentFieldsFreshAndItsAbsentSectionsEmpty) {
    // A record that nothing was read into supplies the default, so the colour mode expected of
    // version 100 follows the class and is not repeated as a number here.
    const kx::ExtendParticleData fresh;
    struct Case {
        int version;
        bool header, atlases, packedName, zoneFields, textures, paths, flags105, rebuild;
    };
    // Each flag tells whether the version carries that part. Zones and the colour mode come with
    // 101, textures and events with 102, paths with 103, rebuildEachPass with 104, the header text
    // and the seven flags with 105, and atlases with packedName with 106. A new version needs a
    // row here and its gate in both reader and writer.
    const std::vector<Case> cases = {
        {100, false, false, false, false, false, false, false, false},
        {101, false, false, false, true, false, false, false, false},
        {102, false, false, false, true, true, false, false, false},
        {103, false, false, false, true, true, true, false, false},
        {104, false, false, false, true, true, true, false, true},
        {105, true, false, false, true, true, true, true, true},
        {106, true, true, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ParticleDataWriter::File f = fullFile();
        f.version = static_cast<int16_t>(c.version);
        ExtendParticleDataManager m;
        load(m, ParticleDataWriter::build(f));
        EXPECT_EQ(m.getVersion(), c.version);
        EXPECT_EQ(m.getHeaderText().empty(), !c.header);
        EXPECT_EQ(m.getPackedDatas().empty(), !c.atlases);
        // This is the second record in the file. It can be found only if the first one was read to
        // its exact length, so a field taken in the wrong version would shift the bytes and make
        // this lookup fail.
        const kx::ExtendParticleData* r = m.getParticleDataByNamePath("a\\b\\c\\d");
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->totalParticles, 64);  // a field every version has
        EXPECT_EQ(r->packedName.empty(), !c.packedName);
        EXPECT_EQ(r->createZoneImageName.empty(), !c.zoneFields);
        EXPECT_EQ(r->colorMode, c.zoneFields ? 3 : fresh.colorMode);
        EXPECT_EQ(m.getCreateZones().empty(), !c.zoneFields);
        EXPECT_EQ(r->dynamicTextureName.empty(), !c.textures);
        EXPECT_EQ(r->emitterEvents.empty(), !c.textures);
        EXPECT_EQ(m.getClipTextures().empty(), !c.textures);
        EXPECT_EQ(m.getDynamicTextures().empty(), !c.textures);
        EXPECT_EQ(m.getPaths().empty(), !c.paths);
        EXPECT_EQ(m.getParticleGroupEditorData("a")->pathName.empty(), !c.paths);
        EXPECT_EQ(r->takeParentColor, c.flags105);
        EXPECT_EQ(r->getTimeLineByType(3) != nullptr, true);
        // Below 103 there is no "wave", and getPathData would answer with an empty path, so the
        // flag is checked only where the path exists.
        if (c.paths) {
            EXPECT_EQ(m.getPathData("wave").rebuildEachPass, c.rebuild);
        }
    }
}

TEST(ParticleData, DecimalsAreTheIntegerOverAPowerOfTen) {
    struct Case {
        uint8_t e;
        int32_t v;
        float value;
    };
    // A decimal is written as an exponent e and an integer v, and its value is v divided by 10 to
    // the power e: {3, -2500} is -2500 / 1000 = -2.5. With e = 0 the integer itself is the value.
    for (const Case& c : std::vector<Case>{{0, 7, 7.0f}, {0, -12, -12.0f}, {2, 150, 1.5f}, {3, -2500, -2.5f}}) {
        BigEndianWriter w;
        // Version 100 is used because it needs the fewest bytes: no header text, no atlases and no
        // path name. What follows is the effect count, then the effect's name, note, x, y, z order
        // and layer count, and last the record count.
        w.writeJInt16(100);
        w.writeJInt32(1);
        w.writeStringUTF8("fx");
        w.writeStringUTF8("");
        w.writeJFloat(c.e, c.v);
        w.writeJFloat(0, 0);
        w.writeJInt32(0);
        w.writeJInt32(0);  // no layers
        w.writeJInt32(0);  // no records
        ExtendParticleDataManager m;
        load(m, w.take());
        ASSERT_NE(m.getParticleGroupEditorData("fx"), nullptr);
        EXPECT_FLOAT_EQ(m.getParticleGroupEditorData("fx")->x, c.value) << int(c.e) << " " << c.v;
    }
}

TEST(ParticleData, ACutFileKeepsOnlyRecordsReadWhole) {
    const std::vector<uint8_t> whole = ParticleDataWriter::build(fullFile());
    ExtendParticleDataManager full;
    load(full, whole);
    // The cut falls once at every length from 0 to one byte short of the whole, so it lands within
    // each field and between each pair of them. The load has to come back normally from all of
    // these.
    for (size_t n = 0; n < whole.size(); ++n) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(n));
        ExtendParticleDataManager m;
        load(m, cut);
        // What was kept is what the whole file holds.
        for (const auto& [path, record] : m.getParticleDatas()) {
            SCOPED_TRACE(n);
            // The path is looked up in the complete file and used without a null check, so a
            // record kept under a name path that was itself cut short would stop the test here.
            EXPECT_EQ(record.totalParticles, full.getParticleDataByNamePath(path)->totalParticles);
            EXPECT_EQ(record.timeLines.size(), full.getParticleDataByNamePath(path)->timeLines.size());
        }
        for (const auto& [name, path] : m.getPaths())
            EXPECT_EQ(path.points.size(), full.getPathData(name).points.size()) << n;
        // The whole file has two distinct name paths, so more than 2 records would mean that a
        // damaged one was stored under a path of its own.
        EXPECT_LE(m.getParticleDatas().size(), 2u);
    }
}

TEST(ParticleData, HugeCountsAndDeepTreesInASmallFileEndQuickly) {
    // From version 106 the atlas count comes right after the header text, so a file needs nothing
    // but these two fields before the count.
    auto header = [](BigEndianWriter& w) {
        w.writeJInt16(106);
        w.writeStringUTF8("");
    };
    BigEndianWriter atlases;  // two billion atlases promised, none there
    header(atlases);
    atlases.writeJInt32(0x7fffffff);
    // Version 101 is the lowest with create zones. After no effects and no records come the zone
    // count, here 2, then the name, the origin and the point count. One point follows, in
    // little-endian order, so the list breaks off inside the first zone and that zone must not be
    // kept.
    BigEndianWriter zonePoints;  // a create zone promising two billion points
    zonePoints.writeJInt16(101);
    zonePoints.writeJInt32(0);
    zonePoints.writeJInt32(0);
    zonePoints.writeJInt16(2);
    zonePoints.writeStringUTF8("z");
    zonePoints.writeJInt16(0);
    zonePoints.writeJInt16(0);
    zonePoints.writeJInt32(0x7fffffff);
    zonePoints.writeInt32(1);
    // The effect and its layer are written first and the loop then adds one emitter per level,
    // each promising one child. The last promise is not met, so no level is ever complete and the
    // whole effect has to be dropped. A reader that calls itself per level must also limit its
    // depth or it may run out of stack.
    BigEndianWriter deep;  // emitters nested 5,000 levels deep
    deep.writeJInt16(100);
    deep.writeJInt32(1);
    deep.writeStringUTF8("fx");
    deep.writeStringUTF8("");
    deep.writeJFloat(0, 0);
    deep.writeJFloat(0, 0);
    deep.writeJInt32(0);
    deep.writeJInt32(1);
    deep.writeStringUTF8("l");
    deep.writeStringUTF8("");
    deep.writeJFloat(0, 0);
    deep.writeJFloat(0, 0);
    deep.writeJInt32(0);
    deep.writeJInt32(1);
    for (int i = 0; i < 5000; ++i) {
        deep.writeStringUTF8("e");
        deep.writeJFloat(0, 0);
        deep.writeJFloat(0, 0);
        deep.writeJInt32(0);
        deep.writeJInt32(1);
    }
    BigEndianWriter keys;  // a time line promising two billion keys
    keys.writeJInt16(100);
    keys.writeJInt32(0);
    keys.writeJInt32(0x7fffffff);
    keys.writeJInt32(0x7fffffff);

    // Each file promises far more than it holds, so the reader must stop when the bytes run out.
    // Looping on to a count of 2147483647, or reserving memory for it, would break the time limit
    // or exhaust memory. The clock starts anew for each file.
    for (BigEndianWriter* w : {&atlases, &zonePoints, &deep, &keys}) {
        const auto start = std::chrono::steady_clock::now();
        ExtendParticleDataManager m;
        load(m, w->bytes());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_TRUE(m.getPackedDatas().empty());
        EXPECT_TRUE(m.getCreateZones().empty());
        EXPECT_TRUE(m.getParticleGroups().empty());
        EXPECT_TRUE(m.getParticleDatas().empty());
    }
}

TEST(ParticleData, AMissingFileLeavesTheMapsEmptyAndRegistersTheSoundCallback) {
    testsupport::MemoryAssets assets;
    ExtendParticleDataManager m;
    // The callback under 0 is absent in a new manager and must appear through initWithFile even
    // when there is nothing to read. The id 7 below shows that unknown ids still give an empty
    // function.
    EXPECT_FALSE(m.getGlobleParticleEventCallBack(0));
    m.initWithFile("ParticleEx/particle.bin");
    EXPECT_EQ(m.getVersion(), 0);
    EXPECT_TRUE(m.getParticleGroups().empty());
    EXPECT_TRUE(m.getParticleDatas().empty());
    // A failed load also ends the preview state, so this flag says that loading was tried, not
    // that data are present.
    EXPECT_FALSE(m.isEditorPreview());
    EXPECT_TRUE(m.getGlobleParticleEventCallBack(0));
    EXPECT_FALSE(m.getGlobleParticleEventCallBack(7));
}

TEST(ParticleData, ACallbackRegisteredBeforeLoadingIsKept) {
    ExtendParticleDataManager m;
    int calls = 0;
    // The first registration of an id wins: adding returns true when the id was free and false
    // when it was taken. Loading registers its own sound callback under 0 and must respect this,
    // or the counter below would stay at 0.
    ASSERT_TRUE(m.addGlobleParticleEventCallBack(
        0, [&](int, const std::string&, int, float, const std::string&, engine::Node*, engine::Node*, float, float) {
            ++calls;
        }));
    load(m, ParticleDataWriter::build(fullFile()));
    m.getGlobleParticleEventCallBack(0)(0, "", 0, 0, "", nullptr, nullptr, 0, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(m.addGlobleParticleEventCallBack(0, &ExtendParticleDataManager::ParticleEventPlaySound));
}

TEST(ParticleData, EditingErasesTheNamedPartOfTheTree) {
    struct Case {
        std::string path;
        std::vector<std::string> gone, kept;
    };
    // Erasing an emitter takes its children with it, so "a\\b\\c" also removes "d", and erasing
    // the layer removes both. A path with a single name, an unknown layer or an empty text must
    // leave the tree as it was.
    const std::vector<Case> cases = {
        {"a\\b\\c\\d", {"a\\b\\c\\d"}, {"a\\b\\c"}},
        {"a\\b\\c", {"a\\b\\c", "a\\b\\c\\d"}, {}},
        {"a\\b", {"a\\b\\c"}, {}},
        {"a", {}, {"a\\b\\c\\d"}},  // an effect is erased by name only
        {"a\\x\\c", {}, {"a\\b\\c\\d"}},
        {"", {}, {"a\\b\\c\\d"}},
    };
    // Cuts at the backslashes: "a\\b\\c" becomes a, b and c. The empty text becomes one empty
    // name, not an empty list, since the rest after the last backslash is added in any case.
    auto split = [](const std::string& p) {
        std::vector<std::string> names;
        size_t start = 0, cut;
        while ((cut = p.find('\\', start)) != std::string::npos) {
            names.push_back(p.substr(start, cut - start));
            start = cut + 1;
        }
        names.push_back(p.substr(start));
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ExtendParticleDataManager m;
        load(m, ParticleDataWriter::build(fullFile()));
        m.DeleteParticleEditorDataByPath(c.path);
        for (const auto& p : c.gone) EXPECT_EQ(m.getParticleEmitterEditorData(split(p)), nullptr) << p;
        for (const auto& p : c.kept) EXPECT_NE(m.getParticleEmitterEditorData(split(p)), nullptr) << p;
        EXPECT_EQ(m.getParticleDatas().size(), 2u);  // the parameter records stay
    }
    ExtendParticleDataManager m;
    load(m, ParticleDataWriter::build(fullFile()));
    // Records are stored flat by path, so removing the one for "c" leaves the one for "d",
    // although "d" lies below it in the tree.
    m.DeleteExtendParticleDataByPath("a\\b\\c");
    EXPECT_EQ(m.getParticleDataByNamePath("a\\b\\c"), nullptr);
    EXPECT_NE(m.getParticleDataByNamePath("a\\b\\c\\d"), nullptr);
    m.DeleteParticleGroupEditorDataByName("a");
    EXPECT_EQ(m.getParticleGroupEditorData("a"), nullptr);
    kx::PathData extra;
    extra.name = "wave";
    extra.repeatCount = 99;
    // The stored path has a repeat count of 2 and the added one 99, so the number tells which of
    // them was kept.
    m.addPathData(extra);  // a present name keeps its path
    EXPECT_EQ(m.getPathData("wave").repeatCount, 2);
    extra.name = "new";
    m.addPathData(extra);
    EXPECT_EQ(m.getPathData("new").repeatCount, 99);
}
