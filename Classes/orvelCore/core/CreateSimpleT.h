#pragma once

#include <cstring>
#include <new>
#include <utility>

namespace kx {

// Allocates zeroed storage and constructs X in it, so that every member a
// constructor does not set starts at zero (the build keeps these stores with
// -flifetime-dse=1). Runs init(); on success the node is autoreleased and
// returned, otherwise it is destroyed and null is returned.
template <class X, class... A>
X* createZeroedAndInit(A&&... args) {
    void* mem = ::operator new(sizeof(X), std::nothrow);
    if (!mem) return nullptr;
    std::memset(mem, 0, sizeof(X));
    X* obj = ::new (mem) X(std::forward<A>(args)...);
    if (!obj->init()) {
        delete obj;
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

// Factory base placed between a node class X and its real base B
// (X : CreateSimpleT<X, B> : B). Used by the plain widgets and the game forms.
template <class X, class B>
class CreateSimpleT : public B {
public:
    using B::B;

    template <class... A>
    static X* create(A&&... args) {
        return createZeroedAndInit<X>(std::forward<A>(args)...);
    }
};

}  // namespace kx
