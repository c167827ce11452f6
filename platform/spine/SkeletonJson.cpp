/*
 * Builds skeleton data, or a single animation, from JSON text. The text is parsed into a rapidjson
 * document, and free functions then walk it section by section, resolving names against the parts
 * already built. A small Reader carries the scale, the attachment loader and the error string
 * through those calls. The first failure is recorded there and travels up as false or null, and
 * what was built so far is released on the way. Bones, slots, events, skins and animations are
 * read in that order, whatever their order in the text, because later sections look up earlier
 * ones.
 */
#include "spine/SkeletonJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include "spine/Animation.h"
#include "spine/AtlasAttachmentLoader.h"
#include "spine/AttachmentTimeline.h"
#include "spine/BoneData.h"
#include "spine/BoundingBoxAttachment.h"
#include "spine/ClippingAttachment.h"
#include "spine/ColorTimeline.h"
#include "spine/DrawOrderTimeline.h"
#include "spine/Event.h"
#include "spine/EventData.h"
#include "spine/EventTimeline.h"
#include "spine/FileReader.h"
#include "spine/RegionAttachment.h"
#include "spine/RotateTimeline.h"
#include "spine/ScaleTimeline.h"
#include "spine/ShearTimeline.h"
#include "spine/SkeletonData.h"
#include "spine/Skin.h"
#include "spine/SlotData.h"
#include "spine/TranslateTimeline.h"

namespace spine {

namespace {

using Value = rapidjson::Value;

// Thrown nowhere: every failure sets the error and returns false up the call chain.
struct Reader {
    // Multiplies lengths and positions: bone offsets and lengths, attachment sizes, vertices and
    // translate keys. Angles, shears, scale factors and vertex weights stay as read.
    float scale;
    AttachmentLoader* loader;
    // Refers to the _error of the SkeletonJson that started the read, so a message set here is at
    // once visible there.
    std::string& error;

    // Keeps the first message, which is the most specific one, as callers further up may fail
    // again. This relies on the error being cleared before each read. Returning false lets callers
    // write "return r.fail(...)".
    bool fail(const std::string& message) {
        if (error.empty()) error = message;
        return false;
    }
};

// Gives null for a value that is not an object as well as for a missing key. The getters below
// build on this, so they can be given array entries of any kind and fall back to their defaults.
// The pointer is into the document and dies with it.
const Value* member(const Value& obj, const char* key) {
    if (!obj.IsObject()) return nullptr;
    auto it = obj.FindMember(key);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

// Clamps before narrowing, because converting a double outside the range of float is undefined. So
// 1e300 becomes FLT_MAX, and NaN, which clamp would let through, becomes 0.
float toFloat(double d) {
    if (std::isnan(d)) return 0;
    return float(std::clamp(d, -double(FLT_MAX), double(FLT_MAX)));
}

float getFloat(const Value& obj, const char* key, float def) {
    const Value* v = member(obj, key);
    return v && v->IsNumber() ? toFloat(v->GetDouble()) : def;
}

// Accepts numbers written as fractions or beyond the range of int: 2.7 gives 2, and 1e12 gives
// INT_MAX. A value that is not a number gives the default.
int getInt(const Value& obj, const char* key, int def) {
    const Value* v = member(obj, key);
    if (!v || !v->IsNumber()) return def;
    if (v->IsInt()) return v->GetInt();
    double d = v->GetDouble();
    if (std::isnan(d)) return def;
    return int(std::clamp(d, double(INT_MIN), double(INT_MAX)));
}


// A value of another kind counts as missing and gives the default. Passing the length keeps any
// null characters inside the string.
std::string getString(const Value& obj, const char* key, const std::string& def) {
    const Value* v = member(obj, key);
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : def;
}

// The value must be a string, as nothing here checks it. Names of object members always are, and
// readCurve tests the kind first.
std::string str(const Value& v) { return std::string(v.GetString(), v.GetStringLength()); }

// Reads the two hex digits at i as a number from 0 to 255, or -1 if either is missing or not a hex
// digit. "80" gives 8 * 16 + 0 = 128.
int hexPair(const std::string& s, size_t i) {
    auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (i + 1 >= s.size()) return -1;
    int hi = digit(s[i]), lo = digit(s[i + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// "rrggbbaa" (alpha optional); anything else leaves the colour unchanged.
void readColor(const std::string& s, Color& c) {
    if (s.size() != 8 && s.size() != 6) return;
    // Alpha starts at 255, so a six-digit colour is opaque: "ff8000" gives 1, 0.502, 0, 1. The
    // colour is set only after all pairs have been read, so one bad digit leaves it wholly
    // unchanged rather than half written.
    int v[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < s.size() / 2; ++i)
        if ((v[i] = hexPair(s, i * 2)) < 0) return;
    c.set(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
}

// Reads how a key eases towards the next one. Three forms are taken: the string "stepped", a
// number with c2, c3 and c4 beside it, or an array of four numbers. With no curve, or one in
// another form, the timeline keeps what it had for this frame.
void readCurve(const Value& frame, CurveTimeline& timeline, size_t frameIndex) {
    const Value* curve = member(frame, "curve");
    if (!curve) return;
    if (curve->IsString()) {
        if (str(*curve) == "stepped") timeline.setStepped(frameIndex);
    } else if (curve->IsNumber()) {
        // The number itself is the first control value. The others default to 0, 1 and 1, so a key
        // with only "curve": 0.25 gets the control points (0.25, 0) and (1, 1).
        timeline.setCurve(frameIndex, toFloat(curve->GetDouble()), getFloat(frame, "c2", 0),
                          getFloat(frame, "c3", 1), getFloat(frame, "c4", 1));
    } else if (curve->IsArray() && curve->Size() == 4) {
        float c[4];
        for (rapidjson::SizeType i = 0; i < 4; ++i) c[i] = (*curve)[i].IsNumber() ? toFloat((*curve)[i].GetDouble()) : 0;
        timeline.setCurve(frameIndex, c[0], c[1], c[2], c[3]);
    }
}

// Vertices of a clipping or bounding-box attachment: vertexCount x, y pairs,
// or, when the list is longer, weighted vertices (per vertex a bone count, then
// bone index, x, y, weight per bone).
bool readVertices(Reader& r, const Value& map, VertexAttachment& attachment, size_t boneCount) {
    const Value* vertices = member(map, "vertices");
    const int vertexCount = getInt(map, "vertexCount", 0);
    if (!vertices || !vertices->IsArray() || vertexCount < 0) return r.fail("Invalid vertices: " + attachment.getName());
    std::vector<float> values;
    values.reserve(vertices->Size());
    for (const Value& v : vertices->GetArray()) {
        if (!v.IsNumber()) return r.fail("Invalid vertices: " + attachment.getName());
        values.push_back(toFloat(v.GetDouble()));
    }
    // The length of the list decides the layout. With a vertexCount of 4, 8 values are plain
    // pairs, while four vertices bound to one bone each take 4 * (1 + 4) = 20 values and go
    // through the weighted branch.
    const size_t length = size_t(vertexCount) * 2;
    if (values.size() == length) {
        for (float& v : values) v *= r.scale;
        attachment.getVertices() = std::move(values);
        attachment.setWorldVerticesLength(length);
        return true;
    }
    // The weighted form is split in two: bones gets each vertex's bone count followed by its bone
    // indices, and weights gets x, y, weight for each of those bones. A vertex on bones 2 and 5
    // adds 2, 2, 5 to the first and six floats to the second.
    auto& bones = attachment.getBones();
    auto& weights = attachment.getVertices();
    size_t i = 0;
    for (int vertex = 0; vertex < vertexCount; ++vertex) {
        if (i >= values.size()) return r.fail("Invalid vertices: " + attachment.getName());
        const float n = values[i++];
        // The tests run from left to right: n is known to be a whole number from 0 to the bone
        // count before it is converted to size_t. The last test makes sure that four values per
        // bone remain, so the loop below cannot read past the end.
        if (n < 0 || n > float(boneCount) || n != std::floor(n) || values.size() - i < size_t(n) * 4)
            return r.fail("Invalid vertices: " + attachment.getName());
        bones.push_back(int(n));
        for (int k = 0; k < int(n); ++k, i += 4) {
            const float index = values[i];
            // The index must name an existing bone, and a fraction is refused rather than rounded.
            if (index < 0 || index >= float(boneCount) || index != std::floor(index))
                return r.fail("Invalid vertices: " + attachment.getName());
            bones.push_back(int(index));
            weights.push_back(values[i + 1] * r.scale);
            weights.push_back(values[i + 2] * r.scale);
            weights.push_back(values[i + 3]);
        }
    }
    // Values left over mean that the list and vertexCount disagree, so the attachment is refused.
    if (i != values.size()) return r.fail("Invalid vertices: " + attachment.getName());
    // Counts the floats after the vertices are worked out in world space, x and y for each, so it
    // is the same for weighted and plain vertices.
    attachment.setWorldVerticesLength(length);
    return true;
}

// Makes one attachment and puts it in the skin under the slot index and key. The key is the name
// in the skin's map; "name" may give the attachment another name, and for a region "path" may give
// yet another to look up. Each defaults to the one before, so an entry "head" with neither uses
// "head" throughout.
bool readAttachment(Reader& r, SkeletonData& data, Skin& skin, size_t slotIndex, const std::string& key,
                    const Value& map) {
    if (!map.IsObject()) return r.fail("Invalid attachment: " + key);
    const std::string name = getString(map, "name", key);
    const std::string type = getString(map, "type", "region");
    if (type == "region") {
        const std::string path = getString(map, "path", name);
        RegionAttachment* a = r.loader->newRegionAttachment(skin, name, path);
        // The loader's own message is preferred, and the general one stands in when it left none.
        if (!a) return r.fail(r.loader->getError().empty() ? "Region not found: " + path : r.loader->getError());
        a->setPath(path);
        a->setX(getFloat(map, "x", 0) * r.scale);
        a->setY(getFloat(map, "y", 0) * r.scale);
        a->setScaleX(getFloat(map, "scaleX", 1));
        a->setScaleY(getFloat(map, "scaleY", 1));
        a->setRotation(getFloat(map, "rotation", 0));
        a->setWidth(getFloat(map, "width", 32) * r.scale);
        a->setHeight(getFloat(map, "height", 32) * r.scale);
        readColor(getString(map, "color", ""), a->getColor());
        // Comes after the setters above, so that the offsets are worked out from the final
        // position, scale, rotation and size.
        a->updateOffset();
        skin.setAttachment(slotIndex, key, a);
        return true;
    }
    if (type == "boundingbox") {
        BoundingBoxAttachment* a = r.loader->newBoundingBoxAttachment(skin, name);
        if (!a) return r.fail(r.loader->getError().empty() ? "Cannot make attachment: " + name : r.loader->getError());
        // The skin gets the attachment before its vertices are read, so a failure there does not
        // leave it held by a local pointer alone.
        skin.setAttachment(slotIndex, key, a);
        return readVertices(r, map, *a, data.getBones().size());
    }
    if (type == "clipping") {
        ClippingAttachment* a = r.loader->newClippingAttachment(skin, name);
        if (!a) return r.fail(r.loader->getError().empty() ? "Cannot make attachment: " + name : r.loader->getError());
        skin.setAttachment(slotIndex, key, a);
        const std::string end = getString(map, "end", "");
        if (!end.empty()) {
            // Needs the slots to have been read already. The end slot is optional, but a name that
            // matches no slot fails the load.
            SlotData* endSlot = data.findSlot(end);
            if (!endSlot) return r.fail("Clipping end slot not found: " + end);
            a->setEndSlot(endSlot);
        }
        readColor(getString(map, "color", ""), a->getColor());
        return readVertices(r, map, *a, data.getBones().size());
    }
    // These are accepted without making anything, so the skin has no entry under this key. Any
    // other unknown type fails the whole load.
    if (type == "mesh" || type == "linkedmesh" || type == "path" || type == "point" || type == "skinnedmesh" ||
        type == "weightedmesh")
        return true;  // kinds this runtime does not draw
    return r.fail("Unknown attachment type: " + type);
}

// Skin attachments: { slot name: { attachment name: {...} } }.
bool readSkinAttachments(Reader& r, SkeletonData& data, Skin& skin, const Value& slots) {
    if (!slots.IsObject()) return r.fail("Invalid skin: " + skin.getName());
    for (auto& slotEntry : slots.GetObject()) {
        const std::string slotName = str(slotEntry.name);
        // Attachments are stored by slot index, so the slot list must be complete before skins are
        // read.
        const int slotIndex = data.findSlotIndex(slotName);
        if (slotIndex < 0) return r.fail("Skin slot not found: " + slotName);
        if (!slotEntry.value.IsObject()) return r.fail("Invalid skin: " + skin.getName());
        for (auto& att : slotEntry.value.GetObject())
            if (!readAttachment(r, data, skin, size_t(slotIndex), str(att.name), att.value)) return false;
    }
    return true;
}

// Adds the skin to the data as soon as it is made, so a later failure frees it with the rest of
// the skeleton. Null attachments give an empty skin, which is valid.
bool addSkin(Reader& r, SkeletonData& data, const std::string& name, const Value* attachments) {
    if (name.empty()) return r.fail("Skin without a name");
    auto* skin = new Skin(name);
    data.getSkins().push_back(skin);
    if (name == "default") data.setDefaultSkin(skin);
    return !attachments || readSkinAttachments(r, data, *skin, *attachments);
}

// Treats an empty array like a missing one, so no timeline is made with zero frames.
const Value* arrayMember(const Value& obj, const char* key) {
    const Value* v = member(obj, key);
    return v && v->IsArray() && !v->Empty() ? v : nullptr;
}

// Shared by the translate, scale and shear timelines, whose keys all have an x and a y. The
// default for a missing coordinate is 1 for scale and 0 for the others, and only translate passes
// the reader's scale as valueScale. The timeline joins out only when every key was read; before
// that the unique_ptr frees it on failure.
template <class T>
bool readTranslateLike(Reader& r, const Value& frames, int boneIndex, float defaultValue, float valueScale,
                       std::vector<std::unique_ptr<Timeline>>& out, float& duration) {
    auto t = std::make_unique<T>(frames.Size());
    t->setBoneIndex(boneIndex);
    size_t i = 0;
    for (const Value& f : frames.GetArray()) {
        if (!f.IsObject()) return r.fail("Invalid time line key");
        t->setFrame(i, getFloat(f, "time", 0), getFloat(f, "x", defaultValue) * valueScale,
                    getFloat(f, "y", defaultValue) * valueScale);
        readCurve(f, *t, i);
        ++i;
    }
    // The animation lasts as long as its longest timeline, so each one can only raise the
    // duration.
    duration = std::max(duration, t->getDuration());
    out.push_back(std::move(t));
    return true;
}

// Turns the listed slot offsets of each key into a full draw order, where order[position] is a
// slot index. With four slots and slot 0 moved by 2, order[2] becomes 0 and the unmoved slots 1,
// 2, 3 fill the gaps, giving 1, 2, 0, 3. A key without an offsets array passes on an empty order.
bool readDrawOrder(Reader& r, const SkeletonData& data, const Value& frames, std::vector<std::unique_ptr<Timeline>>& out,
                   float& duration) {
    const size_t slotCount = data.getSlots().size();
    auto t = std::make_unique<DrawOrderTimeline>(frames.Size());
    size_t frameIndex = 0;
    for (const Value& f : frames.GetArray()) {
        if (!f.IsObject()) return r.fail("Invalid draw order key");
        std::vector<int> order;
        const Value* offsets = member(f, "offsets");
        if (offsets && offsets->IsArray()) {
            // -1 marks a position not yet taken.
            order.assign(slotCount, -1);
            std::vector<int> unchanged;
            unchanged.reserve(slotCount);
            size_t original = 0;
            for (const Value& o : offsets->GetArray()) {
                const int slotIndex = data.findSlotIndex(getString(o, "slot", ""));
                if (slotIndex < 0) return r.fail("Draw order slot not found: " + getString(o, "slot", ""));
                // Offsets must be listed in ascending slot index. As original has already moved
                // past the last slot handled, this also refuses a slot listed twice.
                if (size_t(slotIndex) < original) return r.fail("Invalid draw order offsets");
                while (original != size_t(slotIndex)) unchanged.push_back(int(original++));
                // Added as long long, so a very large offset cannot overflow before the range
                // check. Two slots sent to the same position are refused as well.
                const long long target = (long long)original + getInt(o, "offset", 0);
                if (target < 0 || target >= (long long)slotCount || order[size_t(target)] != -1)
                    return r.fail("Invalid draw order offsets");
                order[size_t(target)] = int(original++);
            }
            while (original < slotCount) unchanged.push_back(int(original++));
            // Fills the free positions from the back with the unmoved slots from the highest down,
            // so they keep their order relative to one another.
            for (size_t i = slotCount; i-- > 0;)
                if (order[i] == -1) {
                    if (unchanged.empty()) return r.fail("Invalid draw order offsets");
                    order[i] = unchanged.back();
                    unchanged.pop_back();
                }
        }
        t->setFrame(frameIndex++, getFloat(f, "time", 0), std::move(order));
    }
    duration = std::max(duration, t->getDuration());
    out.push_back(std::move(t));
    return true;
}

// Builds an animation from its JSON map, or sets the error and returns null. Names of slots, bones
// and events are resolved against data, and an unknown one fails the whole animation. Timelines
// stay in unique_ptrs until the end, so each early return frees those already made. The caller
// owns the result.
Animation* readAnimationMap(Reader& r, const Value& map, const std::string& name, const SkeletonData& data) {
    if (!map.IsObject()) {
        r.fail("Invalid animation: " + name);
        return nullptr;
    }
    std::vector<std::unique_ptr<Timeline>> timelines;
    float duration = 0;

    if (const Value* slots = member(map, "slots"); slots && slots->IsObject()) {
        for (auto& slotEntry : slots->GetObject()) {
            const std::string slotName = str(slotEntry.name);
            const int slotIndex = data.findSlotIndex(slotName);
            if (slotIndex < 0) {
                r.fail("Slot not found: " + slotName);
                return nullptr;
            }
            if (const Value* frames = arrayMember(slotEntry.value, "attachment")) {
                auto t = std::make_unique<AttachmentTimeline>(frames->Size());
                t->setSlotIndex(slotIndex);
                size_t i = 0;
                // A key without a name passes an empty attachment name.
                for (const Value& f : frames->GetArray()) t->setFrame(i++, getFloat(f, "time", 0), getString(f, "name", ""));
                duration = std::max(duration, t->getDuration());
                timelines.push_back(std::move(t));
            }
            if (const Value* frames = arrayMember(slotEntry.value, "color")) {
                auto t = std::make_unique<ColorTimeline>(frames->Size());
                t->setSlotIndex(slotIndex);
                size_t i = 0;
                for (const Value& f : frames->GetArray()) {
                    // A fresh colour for each key, so a missing or malformed one gives the default
                    // of Color and not the colour of the key before.
                    Color c;
                    readColor(getString(f, "color", ""), c);
                    t->setFrame(i, getFloat(f, "time", 0), c.r, c.g, c.b, c.a);
                    readCurve(f, *t, i);
                    ++i;
                }
                duration = std::max(duration, t->getDuration());
                timelines.push_back(std::move(t));
            }
        }
    }

    if (const Value* bones = member(map, "bones"); bones && bones->IsObject()) {
        for (auto& boneEntry : bones->GetObject()) {
            const std::string boneName = str(boneEntry.name);
            const int boneIndex = data.findBoneIndex(boneName);
            if (boneIndex < 0) {
                r.fail("Bone not found: " + boneName);
                return nullptr;
            }
            if (const Value* frames = arrayMember(boneEntry.value, "rotate")) {
                auto t = std::make_unique<RotateTimeline>(frames->Size());
                t->setBoneIndex(boneIndex);
                size_t i = 0;
                for (const Value& f : frames->GetArray()) {
                    t->setFrame(i, getFloat(f, "time", 0), getFloat(f, "angle", 0));
                    readCurve(f, *t, i);
                    ++i;
                }
                duration = std::max(duration, t->getDuration());
                timelines.push_back(std::move(t));
            }
            // Once one of these timelines fails, the && skips those after it, and the error keeps
            // the first message.
            bool ok = true;
            if (const Value* frames = arrayMember(boneEntry.value, "translate"))
                ok = ok && readTranslateLike<TranslateTimeline>(r, *frames, boneIndex, 0, r.scale, timelines, duration);
            if (const Value* frames = arrayMember(boneEntry.value, "scale"))
                ok = ok && readTranslateLike<ScaleTimeline>(r, *frames, boneIndex, 1, 1, timelines, duration);
            if (const Value* frames = arrayMember(boneEntry.value, "shear"))
                ok = ok && readTranslateLike<ShearTimeline>(r, *frames, boneIndex, 0, 1, timelines, duration);
            if (!ok) return nullptr;
        }
    }

    // Both spellings are accepted. The second is tried when the first is missing, not an array or
    // empty.
    const Value* drawOrder = arrayMember(map, "drawOrder");
    if (!drawOrder) drawOrder = arrayMember(map, "draworder");
    if (drawOrder && !readDrawOrder(r, data, *drawOrder, timelines, duration)) return nullptr;

    if (const Value* events = arrayMember(map, "events")) {
        // Sorts pointers, as rapidjson values cannot be copied and the document stays as it is.
        // The sort is stable, so events at the same time fire in the order listed, and a key
        // without a time counts as time 0.
        std::vector<const Value*> keys;
        for (const Value& f : events->GetArray()) keys.push_back(&f);
        // Keys fire in time order whatever order the file lists them in.
        std::stable_sort(keys.begin(), keys.end(), [](const Value* a, const Value* b) {
            return getFloat(*a, "time", 0) < getFloat(*b, "time", 0);
        });
        auto t = std::make_unique<EventTimeline>(keys.size());
        size_t i = 0;
        for (const Value* f : keys) {
            const std::string eventName = getString(*f, "name", "");
            const EventData* ed = data.findEvent(eventName);
            if (!ed) {
                r.fail("Event not found: " + eventName);
                return nullptr;
            }
            auto* e = new Event(getFloat(*f, "time", 0), *ed);
            // What the key leaves out comes from the event's set-up values. Volume and balance are
            // read only if the event has an audio path.
            e->setIntValue(getInt(*f, "int", ed->getIntValue()));
            e->setFloatValue(getFloat(*f, "float", ed->getFloatValue()));
            e->setStringValue(getString(*f, "string", ed->getStringValue()));
            if (!ed->getAudioPath().empty()) {
                e->setVolume(getFloat(*f, "volume", ed->getVolume()));
                e->setBalance(getFloat(*f, "balance", ed->getBalance()));
            }
            t->setFrame(i++, e);
        }
        duration = std::max(duration, t->getDuration());
        timelines.push_back(std::move(t));
    }

    // Reserving first means that push_back does not allocate once a pointer has left its
    // unique_ptr. From here the Animation is given the raw pointers.
    std::vector<Timeline*> raw;
    raw.reserve(timelines.size());
    for (auto& t : timelines) raw.push_back(t.release());
    return new Animation(name, std::move(raw), duration);
}

// Fills data section by section, and a missing section is simply left empty. Bones, slots or skins
// of the wrong kind fail the load, while events or animations that are not objects are passed
// over. On failure data stays partly filled, and the caller discards it.
bool readSkeleton(Reader& r, const Value& root, SkeletonData& data) {
    if (const Value* skel = member(root, "skeleton"); skel && skel->IsObject()) {
        data.setHash(getString(*skel, "hash", ""));
        data.setVersion(getString(*skel, "spine", ""));
        data.setBounds(getFloat(*skel, "x", 0), getFloat(*skel, "y", 0), getFloat(*skel, "width", 0),
                       getFloat(*skel, "height", 0));
        data.setImagesPath(getString(*skel, "images", ""));
        data.setAudioPath(getString(*skel, "audio", ""));
    }

    if (const Value* bones = member(root, "bones")) {
        if (!bones->IsArray()) return r.fail("Invalid bones");
        for (const Value& b : bones->GetArray()) {
            const std::string name = getString(b, "name", "");
            if (name.empty()) return r.fail("Bone without a name");
            BoneData* parent = nullptr;
            const std::string parentName = getString(b, "parent", "");
            if (!parentName.empty()) {
                parent = data.findBone(parentName);  // only bones listed before this one
                if (!parent) return r.fail("Parent bone not found: " + parentName);
            }
            // The index is the size of the list before the push, so it matches the bone's
            // position. Slots are numbered in the same way.
            auto* bd = new BoneData(int(data.getBones().size()), name, parent);
            data.getBones().push_back(bd);
            bd->setLength(getFloat(b, "length", 0) * r.scale);
            bd->setX(getFloat(b, "x", 0) * r.scale);
            bd->setY(getFloat(b, "y", 0) * r.scale);
            bd->setRotation(getFloat(b, "rotation", 0));
            bd->setScaleX(getFloat(b, "scaleX", 1));
            bd->setScaleY(getFloat(b, "scaleY", 1));
            bd->setShearX(getFloat(b, "shearX", 0));
            bd->setShearY(getFloat(b, "shearY", 0));
        }
    }

    if (const Value* slots = member(root, "slots")) {
        if (!slots->IsArray()) return r.fail("Invalid slots");
        for (const Value& s : slots->GetArray()) {
            const std::string name = getString(s, "name", "");
            if (name.empty()) return r.fail("Slot without a name");
            const std::string boneName = getString(s, "bone", "");
            BoneData* bone = data.findBone(boneName);
            // Each slot needs a bone: a missing name is looked up as an empty one, which is never
            // found.
            if (!bone) return r.fail("Slot bone not found: " + boneName);
            auto* sd = new SlotData(int(data.getSlots().size()), name, *bone);
            data.getSlots().push_back(sd);
            readColor(getString(s, "color", ""), sd->getColor());
            sd->setAttachmentName(getString(s, "attachment", ""));
            // An unknown blend name is treated as normal and is not an error.
            const std::string blend = getString(s, "blend", "normal");
            sd->setBlendMode(blend == "additive"   ? BlendMode_Additive
                             : blend == "multiply" ? BlendMode_Multiply
                             : blend == "screen"   ? BlendMode_Screen
                                                   : BlendMode_Normal);
        }
    }

    if (const Value* events = member(root, "events"); events && events->IsObject()) {
        for (auto& e : events->GetObject()) {
            auto* ed = new EventData(str(e.name));
            data.getEvents().push_back(ed);
            ed->setIntValue(getInt(e.value, "int", 0));
            ed->setFloatValue(getFloat(e.value, "float", 0));
            ed->setStringValue(getString(e.value, "string", ""));
            ed->setAudioPath(getString(e.value, "audio", ""));
            if (!ed->getAudioPath().empty()) {
                ed->setVolume(getFloat(e.value, "volume", 1));
                ed->setBalance(getFloat(e.value, "balance", 0));
            }
        }
    }

    // Skins come in two layouts: an array of objects with "name" and "attachments", or an object
    // that maps each skin name straight to its attachments.
    if (const Value* skins = member(root, "skins")) {
        if (skins->IsArray()) {
            for (const Value& s : skins->GetArray())
                if (!addSkin(r, data, getString(s, "name", ""), member(s, "attachments"))) return false;
        } else if (skins->IsObject()) {
            for (auto& s : skins->GetObject())
                if (!addSkin(r, data, str(s.name), &s.value)) return false;
        } else {
            return r.fail("Invalid skins");
        }
    }

    if (const Value* animations = member(root, "animations"); animations && animations->IsObject()) {
        for (auto& a : animations->GetObject()) {
            Animation* anim = readAnimationMap(r, a.value, str(a.name), data);
            if (!anim) return false;
            data.addAnimation(anim);
        }
    }
    return true;
}

// Parses the text and makes sure that the root is an object. The length is passed on, so the text
// need not end in a null character.
bool parse(rapidjson::Document& doc, const char* json, size_t length, std::string& error) {
    if (!json || length == 0) {
        error = "Empty skeleton JSON";
        return false;
    }
    // The iterative parser keeps its state on the heap rather than recursing, so deeply nested
    // input does not use up the call stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json, length);
    if (doc.HasParseError()) {
        error = std::string("Invalid skeleton JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) +
                " (offset " + std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    if (!doc.IsObject()) {
        error = "Invalid skeleton JSON: the root is not an object";
        return false;
    }
    return true;
}

}  // namespace

// The loader is borrowed: it is not deleted here and must outlive the reads.
SkeletonJson::SkeletonJson(AttachmentLoader* attachmentLoader) : _attachmentLoader(attachmentLoader) {}

// Makes and owns a loader for the atlas. Reads use _attachmentLoader in both cases, and it points
// to the owned loader here.
SkeletonJson::SkeletonJson(Atlas* atlas)
    : _attachmentLoader(nullptr), _ownedLoader(std::make_unique<AtlasAttachmentLoader>(atlas)) {
    _attachmentLoader = _ownedLoader.get();
}

SkeletonJson::~SkeletonJson() = default;

// Names the skeleton after its file, without the folder and the last extension: "art/hero.json"
// gives "hero", and "hero.v2.json" gives "hero.v2". Data read from memory gets no name.
SkeletonData* SkeletonJson::readSkeletonDataFile(const std::string& path) {
    std::string text;
    if (!readFile(path, text)) {
        _error = "Unable to read skeleton file: " + path;
        return nullptr;
    }
    SkeletonData* data = readSkeletonData(text.data(), text.size());
    if (data) {
        size_t slash = path.find_last_of("/\\");
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        size_t dot = name.rfind('.');
        data->setName(dot == std::string::npos ? name : name.substr(0, dot));
    }
    return data;
}

// Returns a skeleton that the caller must delete, or null with the reason in _error. Until
// everything has been read, the unique_ptr holds the data, so a failure frees the half-built
// skeleton.
SkeletonData* SkeletonJson::readSkeletonData(const char* json, size_t length) {
    _error.clear();
    if (!_attachmentLoader) {
        _error = "No attachment loader";
        return nullptr;
    }
    // The values passed around below point into this document, so it has to live until the read
    // ends.
    rapidjson::Document doc;
    if (!parse(doc, json, length, _error)) return nullptr;
    auto data = std::make_unique<SkeletonData>();
    Reader r{_scale, _attachmentLoader, _error};
    if (!readSkeleton(r, doc, *data)) return nullptr;
    return data.release();
}

// Reads one named animation for a skeleton that is already loaded. The result holds bone and slot
// indices of data, so it fits only that skeleton. It is not added to data: the caller owns it and
// can hand it over with addAnimation. The scale set now applies to translate keys and should match
// the one data was loaded with. No attachment loader is needed, since animations make no
// attachments.
Animation* SkeletonJson::readAnimation(const char* json, size_t length, const std::string& name,
                                       const SkeletonData& data) {
    _error.clear();
    rapidjson::Document doc;
    if (!parse(doc, json, length, _error)) return nullptr;
    const Value* animations = member(doc, "animations");
    // An "animations" value that is not an object also ends up as not found.
    const Value* map = animations ? member(*animations, name.c_str()) : nullptr;
    if (!map) {
        _error = "Animation not found: " + name;
        return nullptr;
    }
    Reader r{_scale, _attachmentLoader, _error};
    return readAnimationMap(r, *map, name, data);
}

// Only reading the file differs from readAnimation, with the same ownership and errors. The text
// can go when this returns, as the document and the strings taken from it are used up by then.
Animation* SkeletonJson::readAnimationFile(const std::string& path, const std::string& name,
                                           const SkeletonData& data) {
    std::string text;
    if (!readFile(path, text)) {
        _error = "Unable to read skeleton file: " + path;
        return nullptr;
    }
    return readAnimation(text.data(), text.size(), name, data);
}

}  // namespace spine
