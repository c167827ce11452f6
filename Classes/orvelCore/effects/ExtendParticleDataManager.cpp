/*
 * Parses a versioned binary stream into keyed maps and serves lookups, additions and deletions on
 * them. Nothing in the stream marks where a record starts, so the order of the reads is the
 * format, and the version read first decides which fields and sections are present. The free
 * helpers read the nested records, while the member readers also need the stored version or the
 * maps. A record is stored only if the stream has not run out by its end, so a cut file loses the
 * record it was cut in and what follows. Lookups return pointers or references into the maps, and
 * event callbacks sit in a table of their own that loading fills last.
 */
#include "orvelCore/effects/ExtendParticleDataManager.h"

#include <algorithm>
#include <utility>

#include "orvelCore/core/DataFileReport.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ParticleSystemExtend.h"
#include "orvelCore/effects/SoundManager.h"

namespace kx {

namespace {

// Counts below 1 mean an empty list. Every loop below also stops once the
// stream has run out: each record takes at least one byte, so no count can
// make a loop outlast the file.
int count32(InputStream& s) { return std::max(0, static_cast<int>(s.ReadJInt32())); }
// Same rule as count32 for lists whose count takes two bytes; reading a count with the wrong width
// would shift every later field.
int count16(InputStream& s) { return std::max(0, static_cast<int>(s.ReadJInt16())); }
// This looks at the stream before a record, not after it. A record can still be cut halfway
// through, so the loops test overrun again before they store what they read.
bool more(InputStream& s, int i, int n) { return i < n && !s.overrun(); }

// Passing a key that lives inside the record being moved works here: the map copies the key into
// the new node before it builds the value from the record. When the key is already present,
// try_emplace leaves the record unmoved and it is dropped.
template <class Map, class Record>
void insertFirst(Map& map, const std::string& key, Record&& record) {
    map.try_emplace(key, std::forward<Record>(record));
}

void readEvent(InputStream& s, EventData& e) {
    e.callbackId = static_cast<float>(s.ReadJInt32());
    e.percent = s.ReadJFloat();
    e.text1 = s.ReadStringUTF8();
    e.intParam = s.ReadJInt32();
    e.floatParam = s.ReadJFloat();
    e.text2 = s.ReadStringUTF8();
}

// Records are read in file order and sorted afterwards; the stable sort keeps events of equal
// percent in the order the file gives them.
std::vector<EventData> readEvents(InputStream& s) {
    std::vector<EventData> events;
    const int n = count32(s);
    for (int i = 0; more(s, i, n); ++i) {
        EventData e;
        readEvent(s, e);
        if (!s.overrun()) events.push_back(std::move(e));
    }
    // The emitters look events up in ascending percent.
    std::stable_sort(events.begin(), events.end(),
                     [](const EventData& a, const EventData& b) { return a.percent < b.percent; });
    return events;
}

void readVec3(InputStream& s, PathPointData::Vec3& v) {
    v.x = s.ReadJFloat();
    v.y = s.ReadJFloat();
    v.z = s.ReadJFloat();
}

// Reads one point strictly in file order. Its events differ from those of readEvent: they carry no
// percent, so they are not sorted and stay in file order, and their count takes two bytes instead
// of four.
void readPathPoint(InputStream& s, PathPointData& p) {
    p.kind = s.ReadInt8();
    p.duration = s.ReadJFloat();
    p.durationVariance = s.ReadJFloat();
    p.easeType = s.ReadInt8();
    readVec3(s, p.target);
    readVec3(s, p.targetVariance);
    readVec3(s, p.control1);
    readVec3(s, p.control1Variance);
    readVec3(s, p.control2);
    readVec3(s, p.control2Variance);
    p.rotateRelative = s.ReadBool();
    p.rotateEnabled = s.ReadBool();
    p.rotateEase = s.ReadInt8();
    readVec3(s, p.rotate);
    readVec3(s, p.rotateVariance);
    p.scaleRelative = s.ReadBool();
    p.scaleEnabled = s.ReadBool();
    p.scaleEase = s.ReadInt8();
    readVec3(s, p.scale);
    readVec3(s, p.scaleVariance);
    p.skewRelative = s.ReadBool();
    p.skewEnabled = s.ReadBool();
    p.skewEase = s.ReadInt8();
    p.skewX = s.ReadJFloat();
    p.skewY = s.ReadJFloat();
    p.skewVarianceX = s.ReadJFloat();
    p.skewVarianceY = s.ReadJFloat();
    const int n = count16(s);
    for (int i = 0; more(s, i, n); ++i) {
        EventData e;
        e.callbackId = static_cast<float>(s.ReadJInt32());
        e.text1 = s.ReadStringUTF8();
        e.intParam = s.ReadInt32();  // little-endian in this record
        e.floatParam = s.ReadJFloat();
        e.text2 = s.ReadStringUTF8();
        if (!s.overrun()) p.events.push_back(std::move(e));
    }
}

void readPath(InputStream& s, int version, PathData& path) {
    path.name = s.ReadStringUTF8();
    readVec3(s, path.offset);
    readVec3(s, path.offsetVariance);
    path.loopForever = s.ReadBool();
    path.repeatCount = s.ReadJInt32();
    path.easeType = s.ReadInt8();
    // In older files the flag takes no byte at all, so reading it regardless would shift the point
    // count that follows. The field then keeps its default.
    if (version >= 104) path.rebuildEachPass = s.ReadBool();
    const int n = count32(s);
    for (int i = 0; more(s, i, n); ++i) {
        PathPointData p;
        readPathPoint(s, p);
        if (!s.overrun()) path.points.push_back(std::move(p));
    }
}

void readPacked(InputStream& s, PackedInfo& info) {
    info.name = s.ReadStringUTF8();
    info.textureFile = s.ReadStringUTF8();
    const int frames = count32(s);
    for (int i = 0; more(s, i, frames); ++i) {
        std::string frame = s.ReadStringUTF8();
        std::vector<PackedInfo::Rect> rects;
        const int m = count32(s);
        for (int j = 0; more(s, j, m); ++j) {
            const int32_t a = s.ReadJInt32();
            const int32_t b = s.ReadJInt32();
            if (s.overrun()) break;
            // Each integer packs two values, the high half signed and the low half 0 to 65535. For
            // example 0x00200040 gives 32 and 64, and 0xFFFF0005 gives -1 and 5.
            rects.push_back({a >> 16, a & 0xFFFF, b >> 16, b & 0xFFFF});
        }
        // A break out of the rectangle loop ends up here with the stream overrun, so a frame with
        // only part of its rectangles is not stored.
        if (!s.overrun()) info.frames.try_emplace(std::move(frame), std::move(rects));
    }
}

// A type that occurs twice keeps its first line; the second is still read in full, because its
// bytes have to be consumed to reach the next one.
void readTimeLines(InputStream& s, ExtendParticleData& d) {
    const int n = count16(s);
    for (int i = 0; more(s, i, n); ++i) {
        const ExtendParticleData::TimeLineType type = s.ReadJInt16();
        ExtendParticleData::TimeLine line;
        line.a = s.ReadJFloat();
        line.b = s.ReadJFloat();
        const int k = count32(s);
        for (int j = 0; more(s, j, k); ++j) {
            ExtendParticleData::TimeLinePropertyData key;
            key.percent = s.ReadJFloat();
            key.value = s.ReadJFloat();
            if (!s.overrun()) line.keys.push_back(key);
        }
        if (!s.overrun()) d.timeLines.try_emplace(type, std::move(line));
    }
}

}  // namespace

void ExtendParticleDataManager::initWithFile(const std::string& path) {
    InputStream s(path);
    init(s);
    DataFileReport::checkStream(path, s);
}

// Reads one emitter and then, by recursion, its children, building each name path from the
// parent's: parent "fx\layer" and name "e1" give "fx\layer\e1". False means the stream is used up,
// and each caller passes that on by stopping its own loop.
bool ExtendParticleDataManager::readEmitter(InputStream& s, const std::string& parentPath, int depth,
                                            ParticleEmitterEditorData& out) {
    out.name = s.ReadStringUTF8();
    out.namePath = parentPath + "\\" + out.name;
    out.x = s.ReadJFloat();
    out.y = s.ReadJFloat();
    out.zOrder = s.ReadJInt32();
    if (_version >= 103) out.pathName = s.ReadStringUTF8();
    const int n = count32(s);
    // Top emitters start at depth 1, so an emitter at depth 32 is accepted as long as it has no
    // children. Skipping one byte more than remains runs the stream out, which makes the overrun
    // checks of the enclosing layer and group drop them too and keeps later loops from starting.
    // The limit keeps the length within an int.
    if (n > 0 && depth >= kMaxEmitterDepth) {
        s.Skip(static_cast<int>(std::min<size_t>(s.remaining() + 1, 0x7fffffff)));
        return false;
    }
    for (int i = 0; more(s, i, n); ++i) {
        ParticleEmitterEditorData child;
        if (!readEmitter(s, out.namePath, depth + 1, child)) return false;
        if (!s.overrun()) out.emitters.try_emplace(child.name, std::move(child));
    }
    return !s.overrun();
}

// Reads one emitter's parameters and files them under the name path stored in the record itself.
// That path is not checked against the one readEmitter builds from the tree; the two have to be
// equal for a lookup by an emitter's path to succeed.
void ExtendParticleDataManager::readParticleData(InputStream& s) {
    ExtendParticleData d;
    d.name = s.ReadStringUTF8();
    d.namePath = s.ReadStringUTF8();
    d.pathName = s.ReadStringUTF8();
    d.textureFile = s.ReadStringUTF8();
    if (_version >= 106) d.packedName = s.ReadStringUTF8();
    d.deathEffectName = s.ReadStringUTF8();
    if (_version >= 101) d.createZoneImageName = s.ReadStringUTF8();
    d.rotationFollowsDirection = s.ReadBool();
    d.loopForever = s.ReadBool();
    d.emitterMode = s.ReadInt8();
    d.positionType = s.ReadInt8();
    d.totalParticles = s.ReadJInt32();
    d.duration = s.ReadJFloat();
    d.loopCount = s.ReadJInt32();
    d.createZoneKind = s.ReadInt8();
    d.zoneEdgeOnly = s.ReadBool();
    d.removeWhenFinished = s.ReadBool();
    d.separateWidthHeight = s.ReadBool();
    d.blendFunc.src = s.ReadJInt16();
    d.blendFunc.dst = s.ReadJInt16();
    d.blendFuncCopy = d.blendFunc;
    d.continuousEmission = s.ReadBool();
    if (_version >= 101) d.colorMode = s.ReadInt8();
    // Version tests follow the field order, not the version order. A version 103 file skips these
    // seven flags but still has the events below, and fields that are skipped keep their defaults.
    if (_version >= 105) {
        d.batchSharesStartColor = s.ReadBool();
        d.batchSharesSize = s.ReadBool();
        d.constantSize = s.ReadBool();
        d.spreadDirectionsEvenly = s.ReadBool();
        d.takeParentAngle = s.ReadBool();
        d.takeParentSpeed = s.ReadBool();
        d.takeParentColor = s.ReadBool();
    }
    if (_version >= 102) {
        d.dynamicTextureName = s.ReadStringUTF8();
        d.emitterEvents = readEvents(s);
        d.particleEvents = readEvents(s);
    }
    readTimeLines(s, d);
    if (!s.overrun()) insertFirst(_particleDatas, d.namePath, std::move(d));
}

// Does not empty the maps first: a second load adds to them, and records already present win over
// new ones with the same key. Call clear before it to replace the data. The sections must be read
// in this order, since each starts where the one before it ended.
void ExtendParticleDataManager::init(InputStream& s) {
    _editorPreview = false;
    ParticleSystemExtend::ParticleDebugShowOpacity = 0;
    _version = s.ReadJInt16();
    if (_version >= 105) _header = s.ReadStringUTF8();

    if (_version >= 106) {
        const int n = count32(s);
        for (int i = 0; more(s, i, n); ++i) {
            PackedInfo info;
            readPacked(s, info);
            if (!s.overrun()) insertFirst(_packed, info.name, std::move(info));
        }
    }

    const int groups = count32(s);
    for (int i = 0; more(s, i, groups); ++i) {
        ParticleGroupEditorData g;
        g.name = s.ReadStringUTF8();
        // The second string is read only to move past it; the layer below does the same and builds
        // its name path from the group's name instead.
        s.ReadStringUTF8();
        g.x = s.ReadJFloat();
        g.y = s.ReadJFloat();
        g.zOrder = s.ReadJInt32();
        if (_version >= 103) g.pathName = s.ReadStringUTF8();
        const int layers = count32(s);
        for (int j = 0; more(s, j, layers); ++j) {
            ParticleLayerEditorData l;
            l.name = s.ReadStringUTF8();
            s.ReadStringUTF8();
            l.namePath = g.name + "\\" + l.name;
            l.x = s.ReadJFloat();
            l.y = s.ReadJFloat();
            l.zOrder = s.ReadJInt32();
            if (_version >= 103) l.pathName = s.ReadStringUTF8();
            const int emitters = count32(s);
            for (int k = 0; more(s, k, emitters); ++k) {
                ParticleEmitterEditorData e;
                // After a false return the stream has run out, so neither this layer nor its group
                // is stored, while groups finished earlier stay.
                if (!readEmitter(s, l.namePath, 1, e)) break;
                l.emitters.try_emplace(e.name, std::move(e));
            }
            if (!s.overrun()) g.layers.try_emplace(l.name, std::move(l));
        }
        if (!s.overrun()) insertFirst(_groups, g.name, std::move(g));
    }

    const int records = count32(s);
    for (int i = 0; more(s, i, records); ++i) readParticleData(s);

    if (_version >= 101) {
        const int n = count16(s);
        for (int i = 0; more(s, i, n); ++i) {
            ParticleCustomCreateZoneData z;
            z.name = s.ReadStringUTF8();
            z.originX = s.ReadJInt16();
            z.originY = s.ReadJInt16();
            const int points = count32(s);
            // Each point takes four bytes, so a count the rest of the file cannot hold is rejected
            // before memory is reserved for it. With 100 bytes left at most 25 points fit, and a
            // count of 1000 ends the reading. This is also why the point loop needs no overrun
            // test.
            if (static_cast<size_t>(points) > s.remaining() / 4) {
                s.Skip(static_cast<int>(std::min<size_t>(s.remaining() + 1, 0x7fffffff)));
                break;
            }
            z.points.reserve(static_cast<size_t>(points));
            for (int j = 0; j < points; ++j) z.points.push_back(static_cast<uint32_t>(s.ReadInt32()));
            if (!s.overrun()) insertFirst(_createZones, z.name, std::move(z));
        }
    }

    if (_version >= 102) {
        const int clips = count16(s);
        for (int i = 0; more(s, i, clips); ++i) {
            ParticleClipTextureData c;
            c.name = s.ReadStringUTF8();
            c.textureFile = s.ReadStringUTF8();
            c.columns = s.ReadJInt32();
            c.rows = s.ReadJInt32();
            if (!s.overrun()) insertFirst(_clipTextures, c.name, std::move(c));
        }
        const int dynamics = count16(s);
        for (int i = 0; more(s, i, dynamics); ++i) {
            ParticleDynamicTextrueData t;
            t.name = s.ReadStringUTF8();
            // The clip texture is kept as a name and not looked up here, so a name without a clip
            // texture goes unnoticed during loading.
            t.clipTextureName = s.ReadStringUTF8();
            t.playMode = s.ReadInt8();
            t.randomStartFrame = s.ReadBool();
            const int frames = count32(s);
            for (int j = 0; more(s, j, frames); ++j) {
                ParticleDynamicSequenceData f;
                f.frame = s.ReadJInt16();
                f.duration = s.ReadJInt16();
                if (!s.overrun()) t.frames.push_back(f);
            }
            if (!s.overrun()) insertFirst(_dynamicTextures, t.name, std::move(t));
        }
    }

    if (_version >= 103) {
        const int n = count16(s);
        for (int i = 0; more(s, i, n); ++i) {
            PathData path;
            readPath(s, _version, path);
            if (!s.overrun()) insertFirst(_paths, path.name, std::move(path));
        }
    }

    // This runs even when the stream was empty or cut. Callbacks registered under 0 or 1 before
    // loading stay in place, because taken ids are refused.
    addGlobleParticleEventCallBack(0, &ExtendParticleDataManager::ParticleEventPlaySound);
    addGlobleParticleEventCallBack(1, &ExtendParticleDataManager::ParticleEventSpawnEffect);
}

// The editor's selected emitter path and zone index are kept as well. Events find no callback
// afterwards until init runs again or callbacks are added by hand.
void ExtendParticleDataManager::clear() {
    _version = 0;
    _header.clear();
    _particleDatas.clear();
    _groups.clear();
    _createZones.clear();
    _clipTextures.clear();
    _dynamicTextures.clear();
    _paths.clear();
    _packed.clear();
    _callbacks.clear();
}

// The pointer leads into the map's own node, so it stays valid while other records are added and
// ends when this record is erased or the manager is cleared. The other lookups that return
// pointers into maps of this class follow the same rule.
ExtendParticleData* ExtendParticleDataManager::getParticleDataByNamePath(const std::string& namePath) {
    auto it = _particleDatas.find(namePath);
    return it == _particleDatas.end() ? nullptr : &it->second;
}

ParticleGroupEditorData* ExtendParticleDataManager::getParticleGroupEditorData(const std::string& name) {
    auto it = _groups.find(name);
    return it == _groups.end() ? nullptr : &it->second;
}

ParticleEmitterEditorData* ExtendParticleDataManager::getParticleEmitterEditorData(
    const std::vector<std::string>& names) {
    // The first name selects the group, which has to be there before names[0] is read; the group
    // resolves the rest starting at index 1.
    if (names.empty()) return nullptr;
    ParticleGroupEditorData* group = getParticleGroupEditorData(names[0]);
    return group ? group->getParticleEmitterEditorData(names, 1) : nullptr;
}

ParticleCustomCreateZoneData* ExtendParticleDataManager::getParticleCustomCreateZoneData(const std::string& name) {
    auto it = _createZones.find(name);
    return it == _createZones.end() ? nullptr : &it->second;
}

ParticleClipTextureData* ExtendParticleDataManager::getParticleClipTextureData(const std::string& name) {
    auto it = _clipTextures.find(name);
    return it == _clipTextures.end() ? nullptr : &it->second;
}

ParticleDynamicTextrueData* ExtendParticleDataManager::getParticleDynamicTextrueData(const std::string& name) {
    auto it = _dynamicTextures.find(name);
    return it == _dynamicTextures.end() ? nullptr : &it->second;
}

bool ExtendParticleDataManager::isPackedDataExist(const std::string& name) const { return _packed.count(name) > 0; }

PackedInfo* ExtendParticleDataManager::getPackedData(const std::string& name) {
    auto it = _packed.find(name);
    return it == _packed.end() ? nullptr : &it->second;
}

const PathData& ExtendParticleDataManager::getPathData(const std::string& name) const {
    // A static object, so the reference returned for an unknown name stays valid after the call.
    static const PathData empty;
    auto it = _paths.find(name);
    return it == _paths.end() ? empty : it->second;
}

// A path whose name is already known is left as it is, and the argument is copied only when the
// name is new. To replace a path its old entry would have to go first.
void ExtendParticleDataManager::addPathData(const PathData& path) { _paths.try_emplace(path.name, path); }

// Returns a copy, so the caller's callback survives a later clear. Test it before calling:
// invoking an empty std::function throws.
ExtendParticleDataManager::EventCallback ExtendParticleDataManager::getGlobleParticleEventCallBack(int id) const {
    auto it = _callbacks.find(id);
    return it == _callbacks.end() ? EventCallback() : it->second;
}

bool ExtendParticleDataManager::addGlobleParticleEventCallBack(int id, EventCallback callback) {
    // Refusing empty callbacks means that an empty result from the lookup can only stand for a
    // free id.
    if (!callback) return false;
    return _callbacks.try_emplace(id, std::move(callback)).second;
}

void ExtendParticleDataManager::DeleteParticleGroupEditorDataByName(const std::string& name) { _groups.erase(name); }

// Removes the parameters only; the emitter stays in its group's tree, just as deleting a group
// leaves the parameters of its emitters. An unknown path does nothing.
void ExtendParticleDataManager::DeleteExtendParticleDataByPath(const std::string& namePath) {
    _particleDatas.erase(namePath);
}

void ExtendParticleDataManager::DeleteParticleEditorDataByPath(const std::string& namePath) {
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        const size_t cut = namePath.find('\\', start);
        // For "fx\a\b" the cuts fall at 2 and 4, giving "fx", "a" and "b". The last piece has no
        // separator after it and ends the loop; a trailing separator yields an empty last name.
        names.push_back(namePath.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    // A lone effect name is ignored here; whole effects are removed by
    // DeleteParticleGroupEditorDataByName.
    if (names.size() < 2) return;
    ParticleGroupEditorData* group = getParticleGroupEditorData(names[0]);
    if (group) group->DeleteParticleEditorDataByPath(names, 1);
}

// Uses the first text alone, so it works the same with null nodes; the other parameters are there
// to match EventCallback.
void ExtendParticleDataManager::ParticleEventPlaySound(int, const std::string& text1, int, float, const std::string&,
                                                       engine::Node*, engine::Node*, float, float) {
    SingletonT<SoundManager>::getInstance()->playSound(text1, false, 1.0f);
}

}  // namespace kx
