#pragma once

#include <utility>

#include "orvelCore/core/CreateSimpleT.h"

namespace kx {

// Same behaviour as CreateSimpleT; used by the scenes, the particle nodes and
// some widgets.
template <class X, class B>
class CreateT : public B {
public:
    using B::B;

    template <class... A>
    static X* create(A&&... args) {
        return createZeroedAndInit<X>(std::forward<A>(args)...);
    }
};

}  // namespace kx
