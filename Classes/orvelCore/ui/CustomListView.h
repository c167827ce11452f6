#pragma once

#include <functional>

#include "engine/base/Vec2.h"
#include "engine/ui/ListView.h"
#include "orvelCore/core/CreateSimpleT.h"

namespace kx {

// The toolkit list view every list of the UI framework scrolls with.
//
// Only one list at a time follows a touch: the first list whose move makes
// it scroll holds the capture (getScrollingListView()) until its own
// release, and every other list ignores the moves of touches meanwhile. A
// list that leaves the scene or is destroyed gives the capture up, so it
// never points at a list that is gone.
//
// A drag that ends without a fling snaps the item nearest the magnet point
// of the magnetic type onto it, unless `magneticFling` is on (then the
// toolkit's own magnetic release runs). A fling with `magneticFling` and a
// `flingTimeFunc` lasts as long as the function says for the release speed,
// ends with an item on the magnet point and, with `maxFlingItemCount` of 1 or
// more, passes at most that many items. `outOfBoundaryTolerance` units past
// each end of the scroll range count as in bounds.
class CustomListView : public CreateSimpleT<CustomListView, engine::ui::ListView> {
public:
    using FlingTimeFunc = std::function<float(float)>;
    using DeltaTransform = std::function<engine::Vec2(const engine::Vec2&)>;

    CustomListView();
    ~CustomListView() override;

    bool init() override;

    // Takes the function that maps a fling's initial speed to its duration
    // in seconds; turns `magneticFling` on.
    virtual void setAttenuatingAutoScrollTimeFunc(FlingTimeFunc&& func);

    // The index of the item whose point at `anchor` lies nearest to
    // `position` (inner container space): squared distances compared as
    // whole numbers, the first of equal items winning; -1 without items.
    int getClosestItemToPositionByTraverse(const engine::Vec2& position, const engine::Vec2& anchor) const;
    // The container position that brings the item (index limited to the
    // items present) onto the view's ratio point; zero without items.
    engine::Vec2 getDestPositionByIndex(int index, const engine::Vec2& positionRatioInView,
                                        const engine::Vec2& itemAnchorPoint);
    // Scrolls by the destination minus the container's current position.
    void startAutoScrollToDestination(const engine::Vec2& destination, float timeInSec, bool attenuated) override;

    engine::Vec2 getHowMuchOutOfBoundary(const engine::Vec2& addition = engine::Vec2::ZERO) override;
    void interceptTouchEvent(TouchEventType event, engine::ui::Widget* sender, engine::Touch* touch) override;
    void onExit() override;

    // The anchor of the magnet point for a magnetic type ((0, 0) for none).
    static engine::Vec2 magnetAnchor(MagneticType type);
    // The list that follows a touch now, or null.
    static CustomListView* getScrollingListView() { return scrollingListView_; }

    bool magneticFling = false;
    FlingTimeFunc flingTimeFunc;
    int maxFlingItemCount = -1;
    int outOfBoundaryTolerance = 0;
    // Applied to every fling's distance when set.
    DeltaTransform deltaTransform;

protected:
    void startAttenuatingAutoScroll(const engine::Vec2& deltaMove, const engine::Vec2& initialVelocity) override;
    void handlePressLogic(engine::Touch* touch) override;
    void handleMoveLogic(engine::Touch* touch) override;
    void handleReleaseLogic(engine::Touch* touch) override;

private:
    // The point of the view at `anchor` in the inner container's space.
    engine::Vec2 viewPointInContainer(const engine::Vec2& anchor) const;
    engine::Vec2 itemPoint(int index, const engine::Vec2& anchor) const;
    int indexOfClosest(const engine::Vec2& position, const engine::Vec2& anchor) const;
    // The search anchor of a fling by its direction along the axis.
    engine::Vec2 flingEndAnchor(const engine::Vec2& delta, const engine::Vec2& otherwise) const;
    engine::Vec2 magneticFlingDelta(const engine::Vec2& delta);
    engine::Vec2 limitedFlingDelta(const engine::Vec2& delta);
    void giveUpCapture();

    static CustomListView* scrollingListView_;
};

}  // namespace kx
