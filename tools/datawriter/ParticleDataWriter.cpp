/*
 * Flattens a File into one stream, top down and without offsets, so where a section starts depends
 * on the lengths of all that precedes it. The version goes out first and is handed to the helpers
 * for effects and records, which use it to choose fields. Each list is preceded by its count, so
 * the order of the write calls is the file layout and moving one changes the format.
 */
#include "datawriter/ParticleDataWriter.h"

#include <algorithm>

#include "datawriter/BigEndianWriter.h"

namespace datawriter {

namespace {

// All fractions pass through decimal(), so this value sets their precision for the whole stream.
constexpr uint8_t kPlaces = 3;

// The cap comes before the narrowing cast. Callers use the result both as the written count and as
// the loop limit, so the two agree and items past the cap are left out.
int16_t count16(size_t n) { return static_cast<int16_t>(std::min(n, BigEndianWriter::kMaxCount16)); }

void decimal(BigEndianWriter& w, double v) { w.writeDecimal(v, kPlaces); }

void vec3(BigEndianWriter& w, const ParticleDataWriter::Vec3& v) {
    decimal(w, v.x);
    decimal(w, v.y);
    decimal(w, v.z);
}

// Writes a node before its children, each child with its whole subtree: a root with children A and
// B, where A has a child C, comes out as root, A, C, B. The recursion goes as deep as the tree.
void emitter(BigEndianWriter& w, int v, const ParticleDataWriter::Emitter& e) {
    w.writeStringUTF8(e.name);
    decimal(w, e.x);
    decimal(w, e.y);
    w.writeJInt32(e.zOrder);
    if (v >= 103) w.writeStringUTF8(e.pathName);
    w.writeJInt32(static_cast<int32_t>(e.children.size()));
    for (const auto& c : e.children) emitter(w, v, c);
}

// Used for both event lists of a record. The events in pathPoint() have another layout: an int16
// count, no percent and a little-endian intParam.
void events(BigEndianWriter& w, const std::vector<ParticleDataWriter::Event>& list) {
    w.writeJInt32(static_cast<int32_t>(list.size()));
    for (const auto& e : list) {
        w.writeJInt32(e.id);
        decimal(w, e.percent);
        w.writeStringUTF8(e.text1);
        w.writeJInt32(e.intParam);
        decimal(w, e.floatParam);
        w.writeStringUTF8(e.text2);
    }
}

// Optional fields sit in the middle of the record, so a reader needs the version to find what
// follows them. Version 101, for example, has createZoneImageName and colorMode but not
// packedName.
void record(BigEndianWriter& w, int v, const ParticleDataWriter::Record& r) {
    w.writeStringUTF8(r.name);
    w.writeStringUTF8(r.namePath);
    w.writeStringUTF8(r.pathName);
    w.writeStringUTF8(r.textureFile);
    if (v >= 106) w.writeStringUTF8(r.packedName);
    w.writeStringUTF8(r.deathEffectName);
    if (v >= 101) w.writeStringUTF8(r.createZoneImageName);
    w.writeBool(r.rotationFollowsDirection);
    w.writeBool(r.loopForever);
    w.writeInt8(r.emitterMode);
    w.writeInt8(r.positionType);
    w.writeJInt32(r.totalParticles);
    decimal(w, r.duration);
    w.writeJInt32(r.loopCount);
    w.writeInt8(r.createZoneKind);
    w.writeBool(r.zoneEdgeOnly);
    w.writeBool(r.removeWhenFinished);
    w.writeBool(r.separateWidthHeight);
    w.writeJInt16(r.blendSrc);
    w.writeJInt16(r.blendDst);
    w.writeBool(r.continuousEmission);
    if (v >= 101) w.writeInt8(r.colorMode);
    // These seven flags stand before the block that starts at version 102, so the checks do not
    // run in version order; sorting them would change the layout.
    if (v >= 105)
        for (bool f : r.flags105) w.writeBool(f);
    if (v >= 102) {
        w.writeStringUTF8(r.dynamicTextureName);
        events(w, r.emitterEvents);
        events(w, r.particleEvents);
    }
    w.writeJInt16(count16(r.timeLines.size()));
    for (size_t i = 0; i < static_cast<size_t>(count16(r.timeLines.size())); ++i) {
        const auto& t = r.timeLines[i];
        w.writeJInt16(t.type);
        decimal(w, t.a);
        decimal(w, t.b);
        // Keys are counted in 32 bits and written without the cap that applies to the time lines
        // themselves.
        w.writeJInt32(static_cast<int32_t>(t.keys.size()));
        for (const auto& [percent, value] : t.keys) {
            decimal(w, percent);
            decimal(w, value);
        }
    }
}

// Each point carries its rotate, scale and skew blocks whatever its kind and enabled flags say, so
// the part before the events has the same fields in each point.
void pathPoint(BigEndianWriter& w, const ParticleDataWriter::PathPoint& p) {
    w.writeInt8(p.kind);
    decimal(w, p.duration);
    decimal(w, p.durationVariance);
    w.writeInt8(p.ease);
    // Each vector is followed by its variance, which makes 18 decimals in a fixed order; the list
    // holds pointers, so no vector is copied.
    for (const auto* v : {&p.target, &p.targetVariance, &p.control1, &p.control1Variance, &p.control2,
                          &p.control2Variance})
        vec3(w, *v);
    w.writeBool(p.rotateRelative);
    w.writeBool(p.rotateEnabled);
    w.writeInt8(p.rotateEase);
    vec3(w, p.rotate);
    vec3(w, p.rotateVariance);
    w.writeBool(p.scaleRelative);
    w.writeBool(p.scaleEnabled);
    w.writeInt8(p.scaleEase);
    vec3(w, p.scale);
    vec3(w, p.scaleVariance);
    w.writeBool(p.skewRelative);
    w.writeBool(p.skewEnabled);
    w.writeInt8(p.skewEase);
    // Skew has two axes, not three: both values come first, then both variances.
    for (double d : {p.skewX, p.skewY, p.skewVarianceX, p.skewVarianceY}) decimal(w, d);
    const int16_t n = count16(p.events.size());
    w.writeJInt16(n);
    for (int16_t i = 0; i < n; ++i) {
        const auto& e = p.events[static_cast<size_t>(i)];
        w.writeJInt32(e.id);
        w.writeStringUTF8(e.text1);
        w.writeInt32(e.intParam);  // little-endian here
        decimal(w, e.floatParam);
        w.writeStringUTF8(e.text2);
    }
}

}  // namespace

// Effects and records are written for every version, the other sections from their own version on.
// Version 102 gives effects, records, create zones and both texture lists, but no header text,
// atlases or paths.
std::vector<uint8_t> ParticleDataWriter::build(const File& f) {
    BigEndianWriter w;
    const int v = f.version;
    w.writeJInt16(f.version);
    if (v >= 105) w.writeStringUTF8(f.header);
    if (v >= 106) {
        w.writeJInt32(static_cast<int32_t>(f.atlases.size()));
        for (const auto& a : f.atlases) {
            w.writeStringUTF8(a.name);
            w.writeStringUTF8(a.textureFile);
            w.writeJInt32(static_cast<int32_t>(a.frames.size()));
            for (const auto& frame : a.frames) {
                w.writeStringUTF8(frame.name);
                w.writeJInt32(static_cast<int32_t>(frame.rects.size()));
                for (const auto& r : frame.rects) {
                    // Packs x and y into one word: x = 2, y = 3 gives 0x00020003. The mask keeps a
                    // negative y from filling the upper half, and the unsigned cast keeps the
                    // shift defined for a negative x.
                    w.writeJInt32(static_cast<int32_t>(static_cast<uint32_t>(r[0]) << 16 | (r[1] & 0xFFFF)));
                    // Width and height are packed the same way: 64 by 32 gives 0x00400020.
                    w.writeJInt32(static_cast<int32_t>(static_cast<uint32_t>(r[2]) << 16 | (r[3] & 0xFFFF)));
                }
            }
        }
    }
    w.writeJInt32(static_cast<int32_t>(f.effects.size()));
    for (const auto& e : f.effects) {
        w.writeStringUTF8(e.name);
        w.writeStringUTF8(e.note);
        decimal(w, e.x);
        decimal(w, e.y);
        w.writeJInt32(e.zOrder);
        if (v >= 103) w.writeStringUTF8(e.pathName);
        w.writeJInt32(static_cast<int32_t>(e.layers.size()));
        for (const auto& l : e.layers) {
            w.writeStringUTF8(l.name);
            w.writeStringUTF8(l.note);
            decimal(w, l.x);
            decimal(w, l.y);
            w.writeJInt32(l.zOrder);
            if (v >= 103) w.writeStringUTF8(l.pathName);
            w.writeJInt32(static_cast<int32_t>(l.emitters.size()));
            for (const auto& em : l.emitters) emitter(w, v, em);
        }
    }
    w.writeJInt32(static_cast<int32_t>(f.records.size()));
    for (const auto& r : f.records) record(w, v, r);
    if (v >= 101) {
        const int16_t n = count16(f.createZones.size());
        w.writeJInt16(n);
        for (int16_t i = 0; i < n; ++i) {
            const auto& z = f.createZones[static_cast<size_t>(i)];
            w.writeStringUTF8(z.name);
            w.writeJInt16(z.originX);
            w.writeJInt16(z.originY);
            w.writeJInt32(static_cast<int32_t>(z.points.size()));
            for (uint32_t p : z.points) w.writeInt32(static_cast<int32_t>(p));  // little-endian
        }
    }
    if (v >= 102) {
        int16_t n = count16(f.clipTextures.size());
        w.writeJInt16(n);
        for (int16_t i = 0; i < n; ++i) {
            const auto& c = f.clipTextures[static_cast<size_t>(i)];
            w.writeStringUTF8(c.name);
            w.writeStringUTF8(c.textureFile);
            w.writeJInt32(c.columns);
            w.writeJInt32(c.rows);
        }
        // The count is taken anew for the second list; the loop below depends on it, not on the
        // number of clip textures.
        n = count16(f.dynamicTextures.size());
        w.writeJInt16(n);
        for (int16_t i = 0; i < n; ++i) {
            const auto& t = f.dynamicTextures[static_cast<size_t>(i)];
            w.writeStringUTF8(t.name);
            w.writeStringUTF8(t.clipTextureName);
            w.writeInt8(t.playMode);
            w.writeBool(t.randomStartFrame);
            w.writeJInt32(static_cast<int32_t>(t.frames.size()));
            for (const auto& [frame, duration] : t.frames) {
                w.writeJInt16(frame);
                w.writeJInt16(duration);
            }
        }
    }
    if (v >= 103) {
        const int16_t n = count16(f.paths.size());
        w.writeJInt16(n);
        for (int16_t i = 0; i < n; ++i) {
            const auto& p = f.paths[static_cast<size_t>(i)];
            w.writeStringUTF8(p.name);
            vec3(w, p.offset);
            vec3(w, p.offsetVariance);
            w.writeBool(p.loopForever);
            w.writeJInt32(p.repeatCount);
            w.writeInt8(p.ease);
            // Version 103 has paths without this flag; from 104 it sits between the ease and the
            // point count.
            if (v >= 104) w.writeBool(p.rebuildEachPass);
            w.writeJInt32(static_cast<int32_t>(p.points.size()));
            for (const auto& point : p.points) pathPoint(w, point);
        }
    }
    return w.take();
}

}  // namespace datawriter
