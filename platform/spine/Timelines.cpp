/*
 * Evaluates keyed time lines and writes the result into a skeleton's bones, slots, draw order or
 * event list. An apply call finds its target, deals with times before the first key according to
 * the blend mode, then finds the key at or before the time. Rotation, translation, scale, shear
 * and colour interpolate towards the next key through the curve stored for that interval and mix
 * the value in by alpha; attachments and draw orders switch whole. Keys live in flat float arrays
 * with the time first and are searched by halving, so they must be filled in ascending time order.
 */
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "spine/AttachmentTimeline.h"
#include "spine/Bone.h"
#include "spine/BoneData.h"
#include "spine/ColorTimeline.h"
#include "spine/DrawOrderTimeline.h"
#include "spine/Event.h"
#include "spine/EventTimeline.h"
#include "spine/RotateTimeline.h"
#include "spine/ScaleTimeline.h"
#include "spine/ShearTimeline.h"
#include "spine/Skeleton.h"
#include "spine/Slot.h"
#include "spine/SlotData.h"
#include "spine/TranslateTimeline.h"

namespace spine {

namespace {

// Maps an angle to [-180, 180), the shortest signed turn: 270 gives 270 - 360 * floor(1.25) = -90,
// and 180 gives -180.
float wrap180(float degrees) { return degrees - 360.0f * std::floor(degrees / 360.0f + 0.5f); }

// Index of the last key whose time is <= time; needs frameCount >= 1 and
// time >= the first key's time (so never NaN: callers test !(time >= first)).
size_t keyAtOrBefore(const std::vector<float>& frames, size_t entries, float time) {
    size_t lo = 0, hi = frames.size() / entries;  // answer in [lo, hi)
    // With times 0, 1, 2, 3 and time 2.5 the range goes from [0, 4) to [2, 4) to [2, 3), giving
    // key 2. Where keys share a time, the last of them wins.
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        if (frames[mid * entries] <= time)
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

// Null for an index out of range as well as for an inactive bone; callers then leave the skeleton
// as it is.
Bone* activeBone(Skeleton& skeleton, int index) {
    const auto& bones = skeleton.getBones();
    if (index < 0 || size_t(index) >= bones.size()) return nullptr;
    Bone* bone = bones[size_t(index)];
    return bone->isActive() ? bone : nullptr;
}

// One channel of a bone property whose keys are offsets from the set-up pose
// (translate and shear).
struct BoneChannel {
    // Member pointers let applyOffset serve four channels with one body: the live value is read
    // and written on the Bone, the set-up value comes from its BoneData.
    float (Bone::*get)() const;
    void (Bone::*set)(float);
    float (BoneData::*setup)() const;
};

constexpr BoneChannel kBoneX{&Bone::getX, &Bone::setX, &BoneData::getX};
constexpr BoneChannel kBoneY{&Bone::getY, &Bone::setY, &BoneData::getY};
constexpr BoneChannel kBoneShearX{&Bone::getShearX, &Bone::setShearX, &BoneData::getShearX};
constexpr BoneChannel kBoneShearY{&Bone::getShearY, &Bone::setShearY, &BoneData::getShearY};

// Applies an offset key to one channel; before the first key (not keyed) the
// channel goes to, or is mixed towards, its set-up value.
void applyOffset(Bone& bone, const BoneChannel& c, bool keyed, float offset, float alpha, MixBlend blend) {
    const float setup = (bone.getData().*c.setup)();
    const float current = (bone.*c.get)();
    // Replace matches neither branch, so the channel keeps its current value before the first key.
    if (!keyed) {
        if (blend == MixBlend_Setup)
            (bone.*c.set)(setup);
        else if (blend == MixBlend_First)
            (bone.*c.set)(current + (setup - current) * alpha);
        return;
    }
    // With set-up 10, offset 4 and alpha 0.5, Setup gives 10 + 2 = 12 whatever the current value
    // is. The other modes move from the current value, so 20 becomes 20 + (14 - 20) * 0.5 = 17.
    if (blend == MixBlend_Setup)
        (bone.*c.set)(setup + offset * alpha);
    else
        (bone.*c.set)(current + (setup + offset - current) * alpha);
}

// A slot has no active state of its own here; it follows its bone.
Slot* activeSlot(Skeleton& skeleton, int index) {
    const auto& slots = skeleton.getSlots();
    if (index < 0 || size_t(index) >= slots.size()) return nullptr;
    Slot* slot = slots[size_t(index)];
    return slot->getBone().isActive() ? slot : nullptr;
}

// One coordinate of a cubic Bezier whose end points are fixed at 0 and 1, so only the two control
// values are passed. Controls of 1/3 and 2/3 give back t itself.
float cubic(float p1, float p2, float t) {
    const float u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

}  // namespace

// ---- CurveTimeline

CurveTimeline::CurveTimeline(size_t frameCount)
    : _frameCount(frameCount), _curves(frameCount > 0 ? frameCount - 1 : 0) {}

// There is one curve per interval between keys, so the last key has none and the setters ignore
// its index.
void CurveTimeline::setLinear(size_t frameIndex) {
    if (frameIndex < _curves.size()) _curves[frameIndex].type = Linear;
}

void CurveTimeline::setStepped(size_t frameIndex) {
    if (frameIndex < _curves.size()) _curves[frameIndex].type = Stepped;
}

// The x controls are clamped to keep x(t) from running backwards, which the bisection in
// getCurvePercent relies on. The y controls are free, so a curve may overshoot its keys.
void CurveTimeline::setCurve(size_t frameIndex, float cx1, float cy1, float cx2, float cy2) {
    if (frameIndex >= _curves.size()) return;
    _curves[frameIndex] = Curve{Bezier, std::clamp(cx1, 0.0f, 1.0f), cy1, std::clamp(cx2, 0.0f, 1.0f), cy2};
}

float CurveTimeline::getCurvePercent(size_t frameIndex, float percent) const {
    percent = std::clamp(percent, 0.0f, 1.0f);
    if (frameIndex >= _curves.size()) return percent;
    const Curve& c = _curves[frameIndex];
    switch (c.type) {
        case Linear:
            return percent;
        case Stepped:
            // Holds the earlier key's value for the whole interval; the jump comes when the search
            // moves on to the next key.
            return 0;
        case Bezier:
            break;
    }
    // x(t) is monotonic for control x in 0..1: bisect for t, then give y(t).
    float lo = 0, hi = 1;
    // Each pass halves the interval, so 24 passes pin t down to about 6e-8, close to float
    // precision, at a fixed cost.
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) / 2;
        if (cubic(c.cx1, c.cx2, mid) < percent)
            lo = mid;
        else
            hi = mid;
    }
    return cubic(c.cy1, c.cy2, (lo + hi) / 2);
}

// ---- RotateTimeline

RotateTimeline::RotateTimeline(size_t frameCount) : CurveTimeline(frameCount), _frames(frameCount * ENTRIES) {}

// Keys are stored where the index says and are not sorted. An index out of range is ignored.
void RotateTimeline::setFrame(size_t frameIndex, float time, float degrees) {
    if (frameIndex >= _frameCount) return;
    _frames[frameIndex * ENTRIES] = time;
    _frames[frameIndex * ENTRIES + 1] = degrees;
}

float RotateTimeline::getDuration() const { return _frameCount ? _frames[(_frameCount - 1) * ENTRIES] : 0; }

void RotateTimeline::setToSetupPose(Skeleton& skeleton) {
    if (Bone* bone = activeBone(skeleton, _boneIndex)) bone->setRotation(bone->getData().getRotation());
}

void RotateTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event*>*, float alpha,
                           MixBlend blend) {
    Bone* bone = activeBone(skeleton, _boneIndex);
    if (!bone || _frameCount == 0) return;
    const float setup = bone->getData().getRotation();
    // Written as a negation so that a NaN time also lands here and never reaches the key search.
    if (!(time >= _frames[0])) {
        if (blend == MixBlend_Setup)
            bone->setRotation(setup);
        else if (blend == MixBlend_First)
            bone->setRotation(bone->getRotation() + wrap180(setup - bone->getRotation()) * alpha);
        return;
    }
    float r;
    const size_t last = _frameCount - 1;
    // From the last key on, its value holds. Handling this first also guarantees that key i + 1
    // exists below.
    if (time >= _frames[last * ENTRIES]) {
        r = _frames[last * ENTRIES + 1];
    } else {
        const size_t i = keyAtOrBefore(_frames, ENTRIES, time);
        const float t0 = _frames[i * ENTRIES], r0 = _frames[i * ENTRIES + 1];
        const float t1 = _frames[(i + 1) * ENTRIES], r1 = _frames[(i + 1) * ENTRIES + 1];
        // The test avoids dividing by zero when the two keys do not have ascending times; the
        // later key's value is then used.
        const float p = getCurvePercent(i, t1 > t0 ? (time - t0) / (t1 - t0) : 1.0f);
        // Turns the short way between keys: from 170 to -170 the difference -340 wraps to 20, so
        // halfway is 180 and not 0.
        r = r0 + wrap180(r1 - r0) * p;
    }
    // Keys are offsets from the set-up rotation. With set-up 30, key 90 and alpha 0.5, Setup gives
    // 30 + 45 = 75; from a current 100 the others turn by wrap180(20) * 0.5 and reach 110.
    if (blend == MixBlend_Setup)
        bone->setRotation(setup + wrap180(r) * alpha);
    else
        bone->setRotation(bone->getRotation() + wrap180(r + setup - bone->getRotation()) * alpha);
}

// ---- TranslateTimeline and its relatives

TranslateTimeline::TranslateTimeline(size_t frameCount)
    : CurveTimeline(frameCount), _frames(frameCount * ENTRIES) {}

void TranslateTimeline::setFrame(size_t frameIndex, float time, float x, float y) {
    if (frameIndex >= _frameCount) return;
    _frames[frameIndex * ENTRIES] = time;
    _frames[frameIndex * ENTRIES + 1] = x;
    _frames[frameIndex * ENTRIES + 2] = y;
}

float TranslateTimeline::getDuration() const { return _frameCount ? _frames[(_frameCount - 1) * ENTRIES] : 0; }

// False means no keys or a time before the first one, and x and y are then left unwritten, so
// callers must not rely on them.
bool TranslateTimeline::valueAt(float time, float& x, float& y) const {
    if (_frameCount == 0 || !(time >= _frames[0])) return false;
    const size_t last = _frameCount - 1;
    if (time >= _frames[last * ENTRIES]) {
        x = _frames[last * ENTRIES + 1];
        y = _frames[last * ENTRIES + 2];
        return true;
    }
    const size_t i = keyAtOrBefore(_frames, ENTRIES, time);
    const float* f0 = &_frames[i * ENTRIES];
    // Points at the following key, which exists because the last key was handled above.
    const float* f1 = f0 + ENTRIES;
    const float p = getCurvePercent(i, f1[0] > f0[0] ? (time - f0[0]) / (f1[0] - f0[0]) : 1.0f);
    x = f0[1] + (f1[1] - f0[1]) * p;
    y = f0[2] + (f1[2] - f0[2]) * p;
    return true;
}

void TranslateTimeline::setToSetupPose(Skeleton& skeleton) {
    if (Bone* bone = activeBone(skeleton, _boneIndex)) {
        bone->setX(bone->getData().getX());
        bone->setY(bone->getData().getY());
    }
}

// A time line without keys counts as being before its first key, so Setup and First still pull the
// bone to its set-up position.
void TranslateTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event*>*, float alpha,
                              MixBlend blend) {
    Bone* bone = activeBone(skeleton, _boneIndex);
    if (!bone) return;
    float x = 0.f, y = 0.f;
    const bool keyed = valueAt(time, x, y);
    applyOffset(*bone, kBoneX, keyed, x, alpha, blend);
    applyOffset(*bone, kBoneY, keyed, y, alpha, blend);
}

void ScaleTimeline::setToSetupPose(Skeleton& skeleton) {
    if (Bone* bone = activeBone(skeleton, _boneIndex)) {
        bone->setScaleX(bone->getData().getScaleX());
        bone->setScaleY(bone->getData().getScaleY());
    }
}

void ScaleTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event*>*, float alpha,
                          MixBlend blend) {
    Bone* bone = activeBone(skeleton, _boneIndex);
    if (!bone) return;
    const BoneData& d = bone->getData();
    float x, y;
    if (!valueAt(time, x, y)) {
        if (blend == MixBlend_Setup) {
            setToSetupPose(skeleton);
        } else if (blend == MixBlend_First) {
            bone->setScaleX(bone->getScaleX() + (d.getScaleX() - bone->getScaleX()) * alpha);
            bone->setScaleY(bone->getScaleY() + (d.getScaleY() - bone->getScaleY()) * alpha);
        }
        return;
    }
    // Scale keys are factors of the set-up scale, not offsets, which is why applyOffset is not
    // used. With set-up 2, key 1.5 and alpha 0.5, Setup aims at 3 and gives 2 + (3 - 2) * 0.5 =
    // 2.5.
    const float tx = d.getScaleX() * x, ty = d.getScaleY() * y;
    const float fromX = blend == MixBlend_Setup ? d.getScaleX() : bone->getScaleX();
    const float fromY = blend == MixBlend_Setup ? d.getScaleY() : bone->getScaleY();
    bone->setScaleX(fromX + (tx - fromX) * alpha);
    bone->setScaleY(fromY + (ty - fromY) * alpha);
}

void ShearTimeline::setToSetupPose(Skeleton& skeleton) {
    if (Bone* bone = activeBone(skeleton, _boneIndex)) {
        bone->setShearX(bone->getData().getShearX());
        bone->setShearY(bone->getData().getShearY());
    }
}

// Shear is keyed as an offset, like translation, and differs from it only in the channels passed
// on.
void ShearTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event*>*, float alpha,
                          MixBlend blend) {
    Bone* bone = activeBone(skeleton, _boneIndex);
    if (!bone) return;
    float x = 0.f, y = 0.f;
    const bool keyed = valueAt(time, x, y);
    applyOffset(*bone, kBoneShearX, keyed, x, alpha, blend);
    applyOffset(*bone, kBoneShearY, keyed, y, alpha, blend);
}

// ---- ColorTimeline

ColorTimeline::ColorTimeline(size_t frameCount) : CurveTimeline(frameCount), _frames(frameCount * ENTRIES) {}

void ColorTimeline::setFrame(size_t frameIndex, float time, float r, float g, float b, float a) {
    if (frameIndex >= _frameCount) return;
    float* f = &_frames[frameIndex * ENTRIES];
    f[0] = time, f[1] = r, f[2] = g, f[3] = b, f[4] = a;
}

float ColorTimeline::getDuration() const { return _frameCount ? _frames[(_frameCount - 1) * ENTRIES] : 0; }

void ColorTimeline::setToSetupPose(Skeleton& skeleton) {
    if (Slot* slot = activeSlot(skeleton, _slotIndex)) slot->getColor() = slot->getData().getColor();
}

void ColorTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event*>*, float alpha,
                          MixBlend blend) {
    Slot* slot = activeSlot(skeleton, _slotIndex);
    if (!slot || _frameCount == 0) return;
    Color& c = slot->getColor();
    const Color& setup = slot->getData().getColor();
    // Callers that start from the current colour pass a copy, Color(c), so the source stays apart
    // from the colour being written.
    auto blendTo = [&](const Color& from, float r, float g, float b, float a) {
        c.set(from.r + (r - from.r) * alpha, from.g + (g - from.g) * alpha, from.b + (b - from.b) * alpha,
              from.a + (a - from.a) * alpha);
    };
    if (!(time >= _frames[0])) {
        if (blend == MixBlend_Setup)
            c = setup;
        else if (blend == MixBlend_First)
            blendTo(Color(c), setup.r, setup.g, setup.b, setup.a);
        return;
    }
    // Colour keys are absolute values and are not combined with the set-up colour, which serves
    // only as a starting point for mixing.
    float v[4];
    const size_t last = _frameCount - 1;
    if (time >= _frames[last * ENTRIES]) {
        for (int k = 0; k < 4; ++k) v[k] = _frames[last * ENTRIES + 1 + k];
    } else {
        const size_t i = keyAtOrBefore(_frames, ENTRIES, time);
        const float* f0 = &_frames[i * ENTRIES];
        const float* f1 = f0 + ENTRIES;
        const float p = getCurvePercent(i, f1[0] > f0[0] ? (time - f0[0]) / (f1[0] - f0[0]) : 1.0f);
        for (int k = 0; k < 4; ++k) v[k] = f0[1 + k] + (f1[1 + k] - f0[1 + k]) * p;
    }
    // At full alpha the start colour has no influence, so the key is stored exactly, without
    // rounding. Otherwise a channel going from 1 to 0 at alpha 0.25 ends at 0.75.
    if (alpha == 1)
        c.set(v[0], v[1], v[2], v[3]);
    else
        blendTo(blend == MixBlend_Setup ? setup : Color(c), v[0], v[1], v[2], v[3]);
}

// ---- AttachmentTimeline

AttachmentTimeline::AttachmentTimeline(size_t frameCount) : _frames(frameCount), _names(frameCount) {}

void AttachmentTimeline::setFrame(size_t frameIndex, float time, const std::string& attachmentName) {
    if (frameIndex >= _frames.size()) return;
    _frames[frameIndex] = time;
    _names[frameIndex] = attachmentName;
}

void AttachmentTimeline::setToSetupPose(Skeleton& skeleton) {
    Slot* slot = activeSlot(skeleton, _slotIndex);
    if (!slot) return;
    const std::string& name = slot->getData().getAttachmentName();
    slot->setAttachment(name.empty() ? nullptr : skeleton.getAttachment(_slotIndex, name));
}

// Alpha is ignored, since an attachment cannot be partly shown: even a small alpha switches it
// fully.
void AttachmentTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event*>*, float,
                               MixBlend blend) {
    Slot* slot = activeSlot(skeleton, _slotIndex);
    if (!slot || _frames.empty()) return;
    if (!(time >= _frames[0])) {
        if (blend == MixBlend_Setup || blend == MixBlend_First) setToSetupPose(skeleton);
        return;
    }
    const std::string& name = _names[keyAtOrBefore(_frames, 1, time)];
    // An empty key name clears the slot. Other names are resolved at this moment, so the same key
    // can show different attachments under different skins.
    slot->setAttachment(name.empty() ? nullptr : skeleton.getAttachment(_slotIndex, name));
}

// ---- DrawOrderTimeline

DrawOrderTimeline::DrawOrderTimeline(size_t frameCount) : _frames(frameCount), _drawOrders(frameCount) {}

void DrawOrderTimeline::setFrame(size_t frameIndex, float time, std::vector<int> drawOrder) {
    if (frameIndex >= _frames.size()) return;
    _frames[frameIndex] = time;
    _drawOrders[frameIndex] = std::move(drawOrder);
}

// The set-up order is the order of the slot list itself.
void DrawOrderTimeline::setToSetupPose(Skeleton& skeleton) {
    skeleton.getDrawOrder().assign(skeleton.getSlots().begin(), skeleton.getSlots().end());
}

void DrawOrderTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event*>*, float,
                              MixBlend blend) {
    if (_frames.empty()) return;
    if (!(time >= _frames[0])) {
        if (blend == MixBlend_Setup || blend == MixBlend_First) setToSetupPose(skeleton);
        return;
    }
    const std::vector<int>& order = _drawOrders[keyAtOrBefore(_frames, 1, time)];
    const auto& slots = skeleton.getSlots();
    // An empty order stands for the set-up order; one whose length does not match this skeleton's
    // slots is treated the same way.
    if (order.empty() || order.size() != slots.size()) {
        setToSetupPose(skeleton);
        return;
    }
    auto& drawOrder = skeleton.getDrawOrder();
    drawOrder.resize(slots.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const int s = order[i];
        // Entry i names the slot drawn at position i, so 2, 0, 1 draws slot 2 first. An index out
        // of range falls back to the slot at that position, so no entry is left null.
        drawOrder[i] = (s >= 0 && size_t(s) < slots.size()) ? slots[size_t(s)] : slots[i];
    }
}

// ---- EventTimeline

EventTimeline::EventTimeline(size_t frameCount) : _frames(frameCount), _events(frameCount) {}

EventTimeline::~EventTimeline() = default;

// Takes ownership in each case: an event with an index out of range is deleted at once. The key
// time comes from the event, so the two cannot disagree when it is stored.
void EventTimeline::setFrame(size_t frameIndex, Event* event) {
    if (frameIndex >= _frames.size() || !event) {
        delete event;
        return;
    }
    _frames[frameIndex] = event->getTime();
    _events[frameIndex].reset(event);
}

void EventTimeline::apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event*>* events, float alpha,
                          MixBlend blend) {
    // Alpha and blend play no part, as events either fire or do not. The pointers added stay owned
    // by this time line.
    if (!events || _frames.empty()) return;
    if (lastTime > time) {
        // Wrapped past the end of a loop: the rest of the last loop, then this one.
        apply(skeleton, lastTime, FLT_MAX, events, alpha, blend);
        // Starting below zero lets a key at time 0 fire in the new loop. With keys at 0, 0.5 and
        // 1, going from 0.9 to 0.2 adds the key at 1 in the nested call and then the key at 0.
        lastTime = -1;
    } else if (lastTime >= _frames.back()) {
        return;
    }
    if (!(time >= _frames[0])) return;
    // upper_bound skips keys at exactly lastTime, which belong to the previous step: with keys at
    // 0.5 and 1, going from 0.5 to 1 adds only the second.
    size_t i = size_t(std::upper_bound(_frames.begin(), _frames.end(), lastTime) - _frames.begin());
    for (; i < _frames.size() && _frames[i] <= time; ++i)
        if (_events[i]) events->push_back(_events[i].get());
}

}  // namespace spine
