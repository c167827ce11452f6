#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class EventListenerTouchOneByOne;
class Node;
class Touch;
}  // namespace engine

namespace kx {

// Makes a node a link: a tap that begins and ends inside the node's content
// rectangle (edges included, in the node's own space) calls the function
// with the URL. It listens with fixed priority -1 without swallowing, only
// while its node is in the running scene, and stops listening when it goes.
class ListenerComponent : public engine::Component {
public:
    static const std::string COMPONENT_NAME;
    static constexpr int kTouchPriority = -1;

    using OpenUrlFunction = std::function<void(const std::string& url)>;

    // Attached to `parent` (null when there is no parent or it has a link
    // already).
    static ListenerComponent* create(engine::Node* parent, const std::string& url, OpenUrlFunction handleOpenUrl);
    ~ListenerComponent() override;

    const std::string& getUrl() const { return _url; }
    engine::Node* getParentNode() const { return _parent; }
    engine::EventListenerTouchOneByOne* getTouchListener() const { return _touchListener; }

private:
    ListenerComponent(engine::Node* parent, const std::string& url, OpenUrlFunction handleOpenUrl);

    bool isInside(engine::Touch* touch) const;

    engine::Node* _parent;  // the owner; not retained
    std::string _url;
    OpenUrlFunction _handleOpenUrl;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;  // retained
};

}  // namespace kx
