#pragma once
// Touch listener that sees one touch at a time. onTouchBegan returns whether
// the listener claims the touch; moved, ended and cancelled go only to the
// listeners that claimed it. When a claiming listener swallows (read after
// onTouchBegan returns, so onTouchBegan may change it) the touch goes to no
// later listener. A claimed touch keeps its listener even if the node is
// hidden meanwhile.

#include <functional>
#include <vector>

#include "engine/events/EventListener.h"

namespace engine {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    static const ListenerID LISTENER_ID;

    static EventListenerTouchOneByOne* create();
    ~EventListenerTouchOneByOne() override;

    void setSwallowTouches(bool swallow) { _needSwallow = swallow; }
    bool isSwallowTouches() const { return _needSwallow; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // Needs onTouchBegan.
    bool checkAvailable() override;
    EventListenerTouchOneByOne* clone() override;

    const std::vector<Touch*>& getClaimedTouches() const { return _claimedTouches; }

protected:
    EventListenerTouchOneByOne();
    friend class EventDispatcher;
    void claim(Touch* touch);
    // True when the touch was claimed (and is now released).
    bool unclaim(Touch* touch);
    bool hasClaimed(const Touch* touch) const;

    bool _needSwallow = false;
    std::vector<Touch*> _claimedTouches;  // retained
};

}  // namespace engine
