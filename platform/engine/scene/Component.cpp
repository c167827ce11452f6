/*
 * Supplies the plain component: create returns it autoreleased, or releases it and returns null
 * when init fails.
 */
#include "engine/scene/Component.h"

namespace engine {

Component* Component::create() {
    auto* c = new Component();
    if (!c->init()) {
        c->release();
        return nullptr;
    }
    c->autorelease();
    return c;
}

Component::Component() = default;

Component::~Component() = default;

bool Component::init() { return true; }

}  // namespace engine
