/*
 * Turns touches on a node into a call with its URL. The constructor registers a touch listener
 * with the dispatcher, the listener's two callbacks both ask isInside, and the destructor
 * unregisters it. The callbacks capture `this`, so the registration must not outlast the
 * component.
 */
#include "orvelCore/ui/richtext/ListenerComponent.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace kx {

const std::string ListenerComponent::COMPONENT_NAME = "ListenerComponent";

ListenerComponent* ListenerComponent::create(engine::Node* parent, const std::string& url,
                                             OpenUrlFunction handleOpenUrl) {
    if (!parent) return nullptr;
    auto* component = new ListenerComponent(parent, url, std::move(handleOpenUrl));
    component->autorelease();
    // When the parent refuses the component, the autorelease above still disposes of it, and its
    // destructor takes the listener off the dispatcher.
    if (!parent->addComponent(component)) return nullptr;
    return component;
}

ListenerComponent::ListenerComponent(engine::Node* parent, const std::string& url, OpenUrlFunction handleOpenUrl)
    : _parent(parent), _url(url), _handleOpenUrl(std::move(handleOpenUrl)) {
    setName(COMPONENT_NAME);
    _touchListener = engine::EventListenerTouchOneByOne::create();
    _touchListener->retain();
    _touchListener->setSwallowTouches(false);
    // Returning false here declines the touch, so onTouchEnded follows only for touches that began
    // inside.
    _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return isInside(touch); };
    _touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (!isInside(touch) || !_handleOpenUrl) return;
        // Copies: the function may lay the text out again, which lets this
        // component go.
        const OpenUrlFunction open = _handleOpenUrl;
        const std::string url = _url;
        open(url);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_touchListener,
                                                                                            kTouchPriority);
}

ListenerComponent::~ListenerComponent() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_touchListener);
    _touchListener->release();
}

bool ListenerComponent::isInside(engine::Touch* touch) const {
    // A link that is not on screen (its text detached, or a renderer that
    // was replaced) takes no taps.
    if (!touch || !_parent || getOwner() != _parent || !_parent->isInRunningScene()) return false;
    const engine::Vec2 point = _parent->convertToNodeSpace(touch->getLocation());
    const engine::Size& size = _parent->getContentSize();
    // In a 100 by 20 node the point (100, 20) counts as inside and (100.5, 20) does not.
    return point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height;
}

}  // namespace kx
