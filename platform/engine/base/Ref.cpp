/*
 * Implements the atomic reference count and the pool that postpones releases. An autoreleased
 * object is queued without an extra retain, and clear() later performs the release that the caller
 * gave up.
 */
#include "engine/base/Ref.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

Ref::Ref() = default;
Ref::~Ref() = default;

void Ref::retain() { _referenceCount.fetch_add(1, std::memory_order_relaxed); }

void Ref::release() {
    unsigned int count = _referenceCount.load(std::memory_order_relaxed);
    // A compare-and-swap loop, not a plain subtraction, so a count of 0 never wraps. A failed
    // exchange reloads `count`.
    do {
        if (count == 0) {
            log("Ref::release: object %p has no reference left", static_cast<void*>(this));
            return;
        }
    } while (!_referenceCount.compare_exchange_weak(count, count - 1, std::memory_order_acq_rel,
                                                    std::memory_order_relaxed));
    // `count` is the value before the decrement, so just the thread that went from 1 to 0 deletes.
    if (count == 1) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object) _objects.push_back(object);
}

void AutoreleasePool::clear() {
    std::vector<Ref*> draining;
    // Releasing may run destructors that autorelease more objects; the swap keeps those pushes out
    // of the vector being walked.
    draining.swap(_objects);
    for (Ref* o : draining) o->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
