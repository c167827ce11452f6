// Particle effects: a file of each version from 100 to 106 with every section
// its version carries (atlases, create zones, clip and animated textures,
// events, time lines, motion paths with every point kind), and a damaged copy.
#include <string>
#include <vector>

#include "SeedFixture.h"
#include "datawriter/ParticleDataWriter.h"

namespace fuzzseeds {
namespace {

using W = datawriter::ParticleDataWriter;

// Every version gets the same model and differs only in f.version, so what a version leaves out is
// decided in W::build, not here.
std::string effects(int16_t version) {
    W::File f;
    f.version = version;
    f.header = "seed";
    f.atlases = {{"pack", "pack.png", {{"spark", {{0, 0, 8, 8}, {8, 0, 8, 8}}}, {"", {}}}}};
    W::Emitter child{"child", 1, 2, 0, "", {}};
    // child is copied in twice, directly under root and again under "other"; a change to it after
    // this line would reach neither copy.
    W::Emitter root{"root", 0, 0, 1, "swirl", {child, {"other", 0, 0, 0, "", {child}}}};
    f.effects = {{"boom", "note", 10, 20, 1, "swirl", {{"layer", "", 0, 0, 0, "", {root}}}}, {"empty", "", 0, 0, 0, "", {}}};
    W::Record record;
    record.name = "root";
    // Joins the effect, layer and emitter names from f.effects with backslashes; renaming one
    // there means changing this path and the child's too.
    record.namePath = "boom\\layer\\root";
    record.textureFile = "spark.png";
    record.packedName = "spark";
    record.deathEffectName = "empty";
    record.createZoneImageName = "zone";
    record.emitterMode = 1;
    record.positionType = 2;
    record.colorMode = 3;
    record.flags105[0] = record.flags105[3] = true;
    record.dynamicTextureName = "anim";
    record.emitterEvents = {{1, 50, "a", 2, 0.5, "b"}};
    record.particleEvents = {{2, 100, "", 0, 0, ""}};
    // Three points, a single point and no point at all.
    record.timeLines = {{0, 1, 2, {{0, 1}, {50, 4}, {100, 0}}}, {65, 0, 0, {{0, 0}}}, {12, 0, 0, {}}};
    // Starts as a full copy, so texture names, events and flags carry over; the time lines are
    // replaced, with points running backwards from 100 to 0.
    W::Record childRecord = record;
    childRecord.name = "child";
    childRecord.namePath = "boom\\layer\\root\\child";
    childRecord.loopForever = false;
    childRecord.removeWhenFinished = true;
    childRecord.timeLines = {{3, 0, 0, {{100, 1}, {0, 2}}}};
    f.records = {record, childRecord};
    // Each value packs two 16-bit halves, as << binds tighter than |: 1u << 16 | 2 is 65538 and 3u
    // << 16 | 4 is 196612.
    f.createZones = {{"zone", 4, 4, {1u << 16 | 2, 3u << 16 | 4}}, {"", 0, 0, {}}};
    f.clipTextures = {{"clip", "clip.png", 4, 2}, {"bad", "", 0, -1}};
    f.dynamicTextures = {{"anim", "clip", 1, true, {{0, 2}, {7, 1}, {-1, 0}}}};
    W::PathPoint line;
    line.duration = 0.5;
    line.target = {10, 0, 0};
    line.events = {{3, "p", 1, 1.5, "q"}};
    // Copied after line is filled, so curve keeps its duration, target and event.
    W::PathPoint curve = line;
    curve.kind = 1;
    curve.control1 = {0, 5, 0};
    curve.control2 = {5, 5, 0};
    curve.rotateEnabled = curve.scaleEnabled = curve.skewEnabled = true;
    curve.scale = {2, 2, 1};
    f.paths = {{"swirl", {1, 1, 0}, {}, true, 0, 4, true, {line, curve}}, {"", {}, {}, false, 1, 0, false, {}}};
    return bytesOf(W::build(f));
}

const SeedFixture particles100("particle-v100", [] { return effects(100); });
const SeedFixture particles103("particle-v103", [] { return effects(103); });
const SeedFixture particles105("particle-v105", [] { return effects(105); });
const SeedFixture particles106("particle-v106", [] { return effects(106); });
const SeedFixture particlesCut("particle-cut", [] { return firstHalf(effects(106)); });

}  // namespace
}  // namespace fuzzseeds
