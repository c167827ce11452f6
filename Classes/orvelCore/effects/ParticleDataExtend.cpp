/*
 * Manages the memory behind an emitter's particle arrays: one zeroed block is cut into equal
 * slices, and bind points each array at its slice. The order in forEachArray is the layout, shared
 * by binding and copying.
 */
#include "orvelCore/effects/ParticleDataExtend.h"

#include <cstdlib>
#include <type_traits>
#include <utility>

namespace {

// The arrays in the order they are laid out in the block.
template <class F>
void forEachArray(ParticleDataExtend& d, F&& f) {
    // An array added here must also raise kArrayCount, or bind would run past the end of the
    // block.
    f(d.previousX), f(d.previousY), f(d.posx), f(d.posy), f(d.startPosX), f(d.startPosY);
    f(d.colorR), f(d.colorG), f(d.colorB), f(d.colorA);
    f(d.deltaColorR), f(d.deltaColorG), f(d.deltaColorB), f(d.deltaColorA);
    f(d.width), f(d.height), f(d.deltaWidth), f(d.deltaHeight), f(d.size), f(d.deltaSize);
    f(d.rotation), f(d.deltaRotation);
    f(d.timeToLive), f(d.previousTimeToLive), f(d.lifeAtBirth);
    f(d.atlasIndex), f(d.animFrame), f(d.animFramesLeft);
    f(d.dirX), f(d.dirY), f(d.radialAccel), f(d.tangentialAccel);
    f(d.angle), f(d.degreesPerSecond), f(d.radius), f(d.deltaRadius);
}

}  // namespace

bool ParticleDataExtend::init(int count) {
    release();
    if (count < 0) return false;
    // One cleared block; a count of 0 still gets one, so every array is a
    // valid pointer.
    const size_t slots = static_cast<size_t>(count > 0 ? count : 1);
    _block = std::calloc(slots * kArrayCount, sizeof(int32_t));
    if (!_block) return false;
    maxCount = count;
    bind();
    return true;
}

// The slice size comes from maxCount, so that must be set first. With 10 particles a slice is 40
// bytes, and posx, the third array, starts at byte 80.
void ParticleDataExtend::bind() {
    const size_t slots = static_cast<size_t>(maxCount > 0 ? maxCount : 1);
    auto* next = static_cast<char*>(_block);
    forEachArray(*this, [&](auto*& array) {
        using Pointer = std::remove_reference_t<decltype(array)>;
        array = next ? reinterpret_cast<Pointer>(next) : nullptr;
        if (next) next += slots * sizeof(int32_t);
    });
}

void ParticleDataExtend::release() {
    std::free(_block);
    _block = nullptr;
    maxCount = 0;
    bind();
}

// Indexes are not checked; both must be below maxCount.
void ParticleDataExtend::copyParticle(int to, int from) {
    forEachArray(*this, [&](auto* array) { array[to] = array[from]; });
}

// Both sides are bound again because their array pointers still refer to the blocks they held
// before.
void ParticleDataExtend::swap(ParticleDataExtend& other) {
    std::swap(_block, other._block);
    std::swap(maxCount, other.maxCount);
    bind();
    other.bind();
}
