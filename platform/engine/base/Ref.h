#pragma once
// Reference counting for engine objects.
//
// A new object starts with a count of 1. `create()` helpers call autorelease(),
// which hands that first reference to the current AutoreleasePool; the pool is
// drained (each pooled reference released once) at the end of every frame by
// the director. A parent retains its children, containers retain their items.
// The count itself is atomic, so an object handed to another thread (an HTTP
// request sent from a Java callback thread) may be released on either; the
// rest of an engine object belongs to the engine thread.

#include <atomic>
#include <cstddef>
#include <vector>

namespace engine {

class Ref {
public:
    virtual ~Ref();

    // Adds one reference.
    void retain();
    // Drops one reference; the object is deleted when the count reaches 0.
    // Releasing an object whose count is already 0 is ignored (and logged).
    void release();
    // Queues one release for the end of the frame (AutoreleasePool::clear).
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount.load(std::memory_order_relaxed); }

protected:
    Ref();
    // A copy is a new object with a reference of its own.
    Ref(const Ref&) {}
    Ref& operator=(const Ref&) { return *this; }

private:
    std::atomic<unsigned int> _referenceCount{1};
};

// The pool of pending releases. One pool per process, drained by the director
// after each frame. An object may be in the pool several times (once per
// autorelease call); each entry releases once.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every pooled entry. Objects autoreleased while the pool drains
    // stay pooled until the next clear.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

// The tail of a create() helper: a new object whose init succeeded is
// autoreleased and returned; one whose init failed is deleted and null returned.
// (Deleted through Ref, whose destructor is virtual: many classes keep theirs
// protected.)
template <class T>
inline T* autoreleaseIfInited(T* obj, bool inited) {
    if (!inited) {
        delete static_cast<Ref*>(obj);
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

// Releases a pointer and sets it to null.
template <class T>
inline void safeRelease(T*& p) {
    if (p) {
        p->release();
        p = nullptr;
    }
}

// Retains the new object, releases the old one, stores the new one.
template <class T>
inline void safeAssign(T*& slot, T* value) {
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

}  // namespace engine
