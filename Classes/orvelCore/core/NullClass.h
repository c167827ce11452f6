#pragma once

#include <memory>

namespace kx {

// Lifetime token. An object that hands out deferred closures owns one through
// a shared pointer made in its constructor; each closure captures a weak
// pointer and does nothing once the token has expired.
class NullClass {};

using LifeToken = std::shared_ptr<NullClass>;
using WeakLifeToken = std::weak_ptr<NullClass>;

inline LifeToken makeLifeToken() { return std::make_shared<NullClass>(); }

}  // namespace kx
