#include "orvelCore/effects/AnimationData.h"

#include <algorithm>

#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SingletonT.h"

namespace kx {

namespace {

// A signed 16-bit count; 0 or less means none.
int signedCount(InputStream& s) { return std::max(0, static_cast<int>(s.ReadJInt16())); }

engine::Rect readCorners(InputStream& s) {
    const int x1 = s.ReadJInt16(), y1 = s.ReadJInt16(), x2 = s.ReadJInt16(), y2 = s.ReadJInt16();
    return engine::Rect(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1),
                        static_cast<float>(y2 - y1));
}

engine::Rect readRect(InputStream& s) {
    const int x = s.ReadJInt16(), y = s.ReadJInt16(), w = s.ReadJInt16(), h = s.ReadJInt16();
    return engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
}

void readBoxes(InputStream& s, int count, std::vector<engine::Rect>& out) {
    for (int i = 0; i < count; ++i) {
        const engine::Rect box = readCorners(s);
        if (s.overrun()) return;
        out.push_back(box);
    }
}

template <class T>
const T* at(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

const engine::Rect kNoZone(-1, -1, -1, -1);

}  // namespace

AnimationData::AnimationData() = default;
AnimationData::~AnimationData() = default;

std::shared_ptr<AnimationData> AnimationData::createWithFileName(const std::string& path) {
    InputStream stream(path);
    if (stream.invalid()) return nullptr;
    auto data = std::make_shared<AnimationData>();
    data->initWithStream(stream);
    return data;
}

bool AnimationData::initWithStream(InputStream& s) {
    const GlobleConfig* config = SingletonT<GlobleConfig>::getInstance();
    // Every loop stops at the end of the stream: a damaged count never makes
    // more than the bytes that are there.
    _kind = s.ReadInt8();

    const int imageCount = s.ReadUInt8();
    for (int i = 0; i < imageCount && !s.overrun(); ++i) {
        Image image;
        image.name = s.ReadStringUTF8();
        image.path = config->getAnimationImagePath(image.name);
        const int alternatives = std::max(0, static_cast<int>(s.ReadInt8()));
        for (int k = 0; k < alternatives && !s.overrun(); ++k)
            image.alternativePaths.push_back(config->getAnimationImagePath(s.ReadStringUTF8() + ".png"));
        if (s.overrun()) break;
        _images.push_back(std::move(image));
    }

    const int moduleCount = s.ReadJUInt16();
    for (int i = 0; i < moduleCount && !s.overrun(); ++i) {
        Module m;
        m.imageIndex = s.ReadUInt8();
        m.rect = readRect(s);
        if (s.overrun()) break;
        _modules.push_back(m);
    }

    // Two lists read and not kept; the second closes with one entry more.
    const int16_t a = s.ReadJInt16();
    s.Skip(std::max(0, static_cast<int>(a)));
    if (a >= 0) s.Skip(2 * (a + 1));
    s.Skip(4 * signedCount(s));

    // Frames: their boxes, their module counts, then their starts (closed by
    // one entry more).
    const int frameCount = s.ReadJUInt16();
    std::vector<Frame> frames(static_cast<size_t>(frameCount));
    for (Frame& f : frames) {
        f.collisionBoxIndex = s.ReadUInt8();
        f.attackBoxIndex = s.ReadUInt8();
    }
    for (Frame& f : frames) f.moduleCount = s.ReadUInt8();
    for (Frame& f : frames) f.firstPlacedModule = s.ReadJUInt16();
    s.ReadJUInt16();
    if (!s.overrun()) {
        _frames = std::move(frames);
        for (const Frame& f : _frames) _maxFrameModuleCount = std::max(_maxFrameModuleCount, f.moduleCount);
    }

    const int placedCount = s.ReadJUInt16();
    for (int i = 0; i < placedCount && !s.overrun(); ++i) {
        PlacedModule p;
        p.transform = s.ReadInt8();
        p.moduleIndex = s.ReadJUInt16();
        const int x = s.ReadJInt16(), y = s.ReadJInt16();
        p.offset = engine::Vec2(static_cast<float>(x), static_cast<float>(-y));
        p.values[0] = s.ReadJInt16();
        p.values[1] = s.ReadJInt16();
        p.colorTransformIndex = s.ReadJInt16();
        p.value = s.ReadJInt16();
        if (s.overrun()) break;
        _placedModules.push_back(p);
    }

    // Actions: their bytes, their sequence counts, then their starts (closed
    // by one entry more).
    const int16_t d = s.ReadJInt16();
    std::vector<Action> actions(static_cast<size_t>(std::max(0, static_cast<int>(d))));
    for (Action& act : actions) act.value = s.ReadInt8();
    for (Action& act : actions) act.sequenceCount = s.ReadUInt8();
    for (Action& act : actions) act.firstSequence = s.ReadJInt16();
    if (d >= 0) s.ReadJInt16();
    if (!s.overrun()) _actions = std::move(actions);

    const int sequenceCount = signedCount(s);
    for (int i = 0; i < sequenceCount && !s.overrun(); ++i) {
        Sequence q;
        bool keyed = false;
        for (int type = 0; type < 4; ++type) {
            const int16_t v = s.ReadJInt16();
            if (v == 0) continue;
            _keyFrameBase[keyOf(i, type)] = v;
            keyed = true;
        }
        q.duration = s.ReadUInt8();
        q.frameIndex = s.ReadJInt16();
        q.soundIndex = s.ReadJInt16();
        q.values[0] = s.ReadJInt16();
        q.values[1] = s.ReadJInt16();
        const int custom = signedCount(s);
        for (int k = 0; k < custom && !s.overrun(); ++k) {
            const int type = s.ReadJInt16();
            _keyFrameCustom[keyOf(i, type)] = s.ReadJInt16();
        }
        const int zones = signedCount(s);
        for (int k = 0; k < zones && !s.overrun(); ++k) {
            const int type = s.ReadJInt16();
            _keyFrameZones[keyOf(i, type)] = readRect(s);
        }
        q.hasKeyFrameData = keyed || custom >= 1 || zones >= 1;
        if (s.overrun()) break;
        _sequences.push_back(q);
    }

    const int collisionBoxes = signedCount(s);
    const int attackBoxes = signedCount(s);
    readBoxes(s, collisionBoxes, _collisionBoxes);
    readBoxes(s, attackBoxes, _attackBoxes);

    const int polygons = signedCount(s);
    if (polygons > 0) {
        _polygonBytes.resize(static_cast<size_t>(polygons) * 5);
        s.read(_polygonBytes.data(), _polygonBytes.size());
        if (s.overrun()) _polygonBytes.clear();
    }

    const int transforms = signedCount(s);
    for (int i = 0; i < transforms && !s.overrun(); ++i) {
        ColorTransform t;
        t.angle = s.ReadJInt16();
        t.scaleX = static_cast<float>(s.ReadJInt32() / 100.0);
        t.scaleY = static_cast<float>(s.ReadJInt32() / 100.0);
        const uint32_t colour = s.ReadJUInt32();
        t.alpha = static_cast<uint8_t>(colour >> 24);
        t.color = engine::Color3B(static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                                  static_cast<uint8_t>(colour));
        if (s.overrun()) break;
        _colorTransforms.push_back(t);
    }
    return true;
}

const AnimationData::Image* AnimationData::getImage(int index) const { return at(_images, index); }
const AnimationData::Module* AnimationData::getModule(int index) const { return at(_modules, index); }
const AnimationData::Frame* AnimationData::getFrame(int index) const { return at(_frames, index); }
const AnimationData::PlacedModule* AnimationData::getPlacedModule(int index) const {
    return at(_placedModules, index);
}
const AnimationData::Action* AnimationData::getAction(int index) const { return at(_actions, index); }
const AnimationData::ColorTransform* AnimationData::getColorTransform(int index) const {
    return at(_colorTransforms, index);
}

const AnimationData::PlacedModule* AnimationData::getPlacedModule(const Frame& frame, int j) const {
    if (j < 0 || j >= frame.moduleCount) return nullptr;
    return at(_placedModules, frame.firstPlacedModule + j);
}

int AnimationData::getSequenceCount(int action) const {
    const Action* a = getAction(action);
    return a ? a->sequenceCount : 0;
}

int AnimationData::sequenceIndexOf(int action, int sequence) const {
    const Action* a = getAction(action);
    if (!a || sequence < 0 || sequence >= a->sequenceCount) return -1;
    const int index = a->firstSequence + sequence;
    return index >= 0 && static_cast<size_t>(index) < _sequences.size() ? index : -1;
}

const AnimationData::Sequence* AnimationData::getSequence(int action, int sequence) const {
    const int index = sequenceIndexOf(action, sequence);
    return index < 0 ? nullptr : &_sequences[static_cast<size_t>(index)];
}

const AnimationData::Frame* AnimationData::frameOf(int action, int sequence) const {
    const Sequence* q = getSequence(action, sequence);
    return getFrame(q ? q->frameIndex : 0);
}

engine::Rect AnimationData::getAttackBox(int action, int sequence) const {
    const Frame* f = frameOf(action, sequence);
    const engine::Rect* box = f ? at(_attackBoxes, f->attackBoxIndex) : nullptr;
    return box ? *box : engine::Rect();
}

engine::Rect AnimationData::getCollisionBox(int action, int sequence) const {
    const Frame* f = frameOf(action, sequence);
    const engine::Rect* box = f ? at(_collisionBoxes, f->collisionBoxIndex) : nullptr;
    return box ? *box : engine::Rect();
}

int AnimationData::getKeyFrameBaseData(int action, int sequence, KeyFrameBaseType type) const {
    const int index = sequenceIndexOf(action, sequence);
    if (index < 0) return 0;
    auto it = _keyFrameBase.find(keyOf(index, type));
    return it == _keyFrameBase.end() ? 0 : it->second;
}

int AnimationData::getKeyFrameCustomData(int action, int sequence, int customType) const {
    const int index = sequenceIndexOf(action, sequence);
    if (index < 0) return 0;
    auto it = _keyFrameCustom.find(keyOf(index, customType));
    return it == _keyFrameCustom.end() ? 0 : it->second;
}

engine::Rect AnimationData::getKeyFrameCustomZoneData(int action, int sequence, int zoneType) const {
    const int index = sequenceIndexOf(action, sequence);
    if (index < 0) return kNoZone;
    auto it = _keyFrameZones.find(keyOf(index, zoneType));
    return it == _keyFrameZones.end() ? kNoZone : it->second;
}

bool AnimationData::isKeyFrameBaseDataExist(int action, int sequence, KeyFrameBaseType type) const {
    const int index = sequenceIndexOf(action, sequence);
    return index >= 0 && _keyFrameBase.count(keyOf(index, type)) != 0;
}

bool AnimationData::isKeyFrameCustomDataExist(int action, int sequence, int customType) const {
    const int index = sequenceIndexOf(action, sequence);
    return index >= 0 && _keyFrameCustom.count(keyOf(index, customType)) != 0;
}

bool AnimationData::isKeyFrameCustomZoneDataExist(int action, int sequence, int zoneType) const {
    const int index = sequenceIndexOf(action, sequence);
    return index >= 0 && _keyFrameZones.count(keyOf(index, zoneType)) != 0;
}

}  // namespace kx
