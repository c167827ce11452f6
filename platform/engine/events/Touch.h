#pragma once
// One finger on the screen. Locations "in view" are in design units with the
// origin at the top left (y down); getLocation() and the other plain getters
// are in GL space (origin bottom left, y up), the space of node positions.
// The id is the engine's touch slot (0 for the first finger down, then the
// lowest free slot).

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

class Touch : public Ref {
public:
    enum class DispatchMode { ALL_AT_ONCE, ONE_BY_ONE };

    Touch() = default;

    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    // getLocation() - getPreviousLocation().
    Vec2 getDelta() const;
    Vec2 getLocationInView() const { return _point; }
    Vec2 getPreviousLocationInView() const { return _prevPoint; }
    Vec2 getStartLocationInView() const { return _startPoint; }
    int getID() const { return _id; }

    // The first call sets the start and previous locations too; later calls
    // move the current location to previous.
    void setTouchInfo(int id, float x, float y);

private:
    int _id = 0;
    bool _startPointCaptured = false;
    Vec2 _startPoint;
    Vec2 _point;
    Vec2 _prevPoint;
};

}  // namespace engine
