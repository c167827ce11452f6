/*
 * Defines the built-in teach step types (tap, drag, wait and two dimming layer actions) as sets of
 * callbacks and registers them with the teach manager. The callbacks hold no step state: they
 * receive the layer with the teach and step numbers, and read the parameters again by position
 * through Step. What must last from one callback to the next sits in the layer, as its touch lock,
 * swallow flag and step frame count. The positions used in the callbacks must agree with the
 * parameter kind lists near the end.
 */
#include "orvelCore/ui/UIDefaultTeachType.h"

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/render/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/TeachDataManager.h"
#include "orvelCore/ui/TeachManager.h"
#include "orvelCore/ui/TeachMarks.h"
#include "orvelCore/ui/TeachSourceType.h"
#include "orvelCore/ui/UITeachLayerBase.h"

namespace kx {

namespace {

using P = TeachParam;
using Layer = UITeachLayerBase;

// Touches are refused for this many frames after a tap step begins.
constexpr int kTapRefuseFrames = 60;
// The hand's jump back to the start of a repeated drag.
constexpr float kHandReturnSeconds = 0.01f;

// The parameters of one step.
struct Step {
    int teach;
    int step;

    const TeachDataManager* data() const { return SingletonT<TeachDataManager>::getInstance(); }
    int integer(int p) const { return data()->getTeachIntDataBy(teach, step, p); }
    int list(int p) const { return data()->getTeachListDataBy(teach, step, p); }
    int action(int p) const { return data()->getTeachActionDataBy(teach, step, p); }
    float number(int p) const { return data()->getTeachFloatDataBy(teach, step, p); }
    const std::string& text(int p) const { return data()->getTeachStringDataBy(teach, step, p); }
    const engine::Rect& rect(int p) const { return data()->getTeachRectDataBy(teach, step, p); }
    const engine::Vec2& point(int p) const { return data()->getTeachVec2DataBy(teach, step, p); }
    const std::vector<int>& ani(int p) const { return data()->getTeachAniDataBy(teach, step, p); }

    // The tip of the positions from `first` on: switch, text, rectangle,
    // background, inset origin, inset size, padding, line spacing, show action.
    TeachMarks::Tip tip(int first) const {
        // Reads nine consecutive positions: a tap step passes 13 and uses 13 to 21, a drag step
        // passes 21 and uses 21 to 29. The tip's closing action comes right after them, at 22 and
        // 30.
        TeachMarks::Tip t;
        t.show = list(first) == 1;
        t.text = text(first + 1);
        t.rect = rect(first + 2);
        t.background = text(first + 3);
        t.insetOrigin = point(first + 4);
        t.insetSize = point(first + 5);
        t.padding = point(first + 6);
        t.lineSpacing = number(first + 7);
        t.showAction = action(first + 8);
        return t;
    }
};

TeachManager* manager() { return SingletonT<TeachManager>::getInstance(); }

// A null touch gives (-1, -1), a point outside rectangles that start at 0 or above.
engine::Vec2 viewPoint(const engine::Touch* touch) { return touch ? touch->getLocationInView() : engine::Vec2(-1, -1); }

void setAlphaThreshold(Layer* layer, float threshold) {
    if (engine::ClippingNode* clip = layer->getClippingNode()) clip->setAlphaThreshold(threshold);
}

// Runs the action on the dimming layer, then the next step of (teach,
// step); the next step at once when the action cannot be made.
void dimActionThenNext(Layer* layer, engine::Node* dim, int action, int teach, int step) {
    // The action ends some time later, so the callback checks the layer's token first and names
    // the step it belongs to.
    const bool ran = TeachMarks::runThen(dim, action, [layer, token = layer->getLifeToken(), teach, step] {
        if (!token.expired()) manager()->runNextTeachDataFor(layer, teach, step);
    });
    if (!ran) manager()->runNextTeachData();
}

// A tap at the view point through the GL view, as the platform delivers
// one: begin now, end on the engine thread's next run.
void simulateTap(const engine::Vec2& view) {
    engine::GLView* glView = engine::Director::getInstance()->getOpenGLView();
    if (!glView) return;
    const engine::Rect& port = glView->getViewPortRect();
    // Scales the view point and adds the viewport origin: x = 100 with scale 2 and origin 30
    // becomes 230.
    const float x = view.x * glView->getScaleX() + port.origin.x;
    const float y = view.y * glView->getScaleY() + port.origin.y;
    const intptr_t id = 0;
    glView->handleTouchesBegin(1, &id, &x, &y);
    // The coordinates are copied and the GL view is fetched again, since this runs after
    // simulateTap has returned. The touch id must equal the one used for the begin, so that both
    // form one touch.
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread([x, y] {
        engine::GLView* v = engine::Director::getInstance()->getOpenGLView();
        const intptr_t id = 0;
        if (v) v->handleTouchesEnd(1, &id, &x, &y);
    });
}

// ---- Tap ----------------------------------------------------------------------

void closeTapMarks(Layer* layer, const Step& s) {
    // The closing actions 6, 22 and 10 pair with the show actions 5, 21 and 9 used on entry.
    TeachMarks::close(layer, Layer::kFirstSpotTag, s.action(6));
    TeachMarks::close(layer, Layer::kTipTag, s.action(22));
    TeachMarks::close(layer, Layer::kHandTag, s.action(10));
}

TeachSourceTypeCallBackData tapType() {
    TeachSourceTypeCallBackData d;
    d.onEnter_ = [](Layer* layer, int teach, int step) {
        const Step s{teach, step};
        // Starts locked; a touch that begins in the target rectangle lifts the lock.
        layer->setTouchCallBackLocked(true);
        setAlphaThreshold(layer, s.number(4));
        // Position 1 switches the dimming and the spot together; the tip and the hand below do not
        // depend on it.
        if (s.list(1) == 1) {
            if (engine::LayerColor* dim = TeachMarks::dimLayer(layer, true)) dim->setOpacity(s.integer(2));
            TeachMarks::addSpot(layer, Layer::kFirstSpotTag, s.text(3), s.rect(0), s.action(5));
        }
        TeachMarks::addTip(layer, s.tip(13));
        TeachMarks::addHand(layer, s.ani(7), TeachMarks::center(s.rect(0)) + s.point(8), s.action(9));
    };
    d.onTouchBeganCallBack_ = [](Layer* layer, engine::Touch* touch, engine::Event* event, int teach, int step) {
        const Step s{teach, step};
        // Frame 60 is still refused and 61 is the first accepted. The event is also stopped, so a
        // refused touch does not travel on to other listeners.
        if (layer->getStepFrames() <= kTapRefuseFrames) {
            if (event) event->stopPropagation();
            return false;
        }
        if (TeachMarks::contains(s.rect(0), viewPoint(touch))) {
            layer->setTouchCallBackLocked(false);
            // With position 23 set to 1 the touch also passes on to what lies under the layer;
            // otherwise the layer keeps it.
            layer->setSwallowTouches(s.list(23) != 1);
        } else {
            layer->setTouchCallBackLocked(true);
            layer->setSwallowTouches(true);
        }
        return true;
    };
    d.onTouchEndedCallBack_ = [](Layer* layer, engine::Touch* touch, engine::Event*, int teach, int step) {
        const Step s{teach, step};
        // Needs both a release inside the target and a touch that began there: a finger that
        // starts outside leaves the lock on, so sliding in does not count.
        if (!TeachMarks::contains(s.rect(0), viewPoint(touch)) || layer->isTouchCallBackLocked()) {
            layer->setTouchCallBackLocked(true);
            layer->setSwallowTouches(true);
            return;
        }
        layer->setTouchCallBackLocked(false);
        layer->setSwallowTouches(s.list(23) != 1);
        // An early release is ignored and the step stays open. With 90 at position 11, a release
        // at frame 89 does nothing and one at frame 90 completes the step.
        if (layer->getStepFrames() < s.integer(11)) return;
        closeTapMarks(layer, s);
        manager()->queueNextTeachData(layer, teach, step);
    };
    d.onUpdateCallBack_ = [](Layer* layer, int teach, int step, float) {
        const Step s{teach, step};
        const int after = s.integer(12);
        // The test for equality makes this happen at one frame count instead of on each later
        // update. Zero or a negative value turns the automatic step off.
        if (after <= 0 || layer->getStepFrames() != after) return;
        // Where touches pass through, a simulated tap lets the control underneath react too. The
        // marks are not closed here, because that tap runs through the began and ended handlers
        // above, which finish the step under their own frame limits.
        if (s.list(23) == 1) {
            const engine::Rect& r = s.rect(0);
            simulateTap(engine::Vec2(r.getMinX(), r.getMinY()));
            return;
        }
        closeTapMarks(layer, s);
        manager()->queueNextTeachData(layer, teach, step);
    };
    return d;
}

// ---- Drag ---------------------------------------------------------------------

void closeDragMarks(Layer* layer, const Step& s) {
    // The closing actions 9, 12, 30 and 18 pair with the show actions 8, 11, 29 and 17.
    TeachMarks::close(layer, Layer::kFirstSpotTag, s.action(9));
    TeachMarks::close(layer, Layer::kSecondSpotTag, s.action(12));
    TeachMarks::close(layer, Layer::kTipTag, s.action(30));
    TeachMarks::close(layer, Layer::kHandTag, s.action(18));
}

TeachSourceTypeCallBackData dragType() {
    TeachSourceTypeCallBackData d;
    d.onEnter_ = [](Layer* layer, int teach, int step) {
        const Step s{teach, step};
        layer->setTouchCallBackLocked(true);
        setAlphaThreshold(layer, s.number(6));
        if (s.list(4) == 1) {
            if (engine::LayerColor* dim = TeachMarks::dimLayer(layer, true)) dim->setOpacity(s.integer(5));
            TeachMarks::addSpot(layer, Layer::kFirstSpotTag, s.text(7), s.rect(2), s.action(8));
            TeachMarks::addSpot(layer, Layer::kSecondSpotTag, s.text(10), s.rect(3), s.action(11));
        }
        TeachMarks::addTip(layer, s.tip(21));
        const engine::Vec2 from = TeachMarks::center(s.rect(2)) + s.point(16);
        // Passes -1 for the show action because the hand's own one is run further down, after the
        // repeated move has been started.
        engine::Node* hand = TeachMarks::addHand(layer, s.ani(13), from, -1);
        if (!hand) return;
        if (s.list(14) == 1) {
            const engine::Vec2 to = TeachMarks::center(s.rect(3)) + s.point(16);
            // Glides to the target in the time at position 15, jumps back almost at once and
            // repeats. Both ends carry the same offset from their rectangle's centre.
            hand->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::MoveTo::create(s.number(15), TeachMarks::toNode(to)),
                                          engine::MoveTo::create(kHandReturnSeconds, TeachMarks::toNode(from))})));
        }
        const int show = s.action(17);
        if (show >= 0) SingletonT<VantaActionDataManager>::getInstance()->runActionByNode(hand, show, -1);
    };
    d.onTouchBeganCallBack_ = [](Layer* layer, engine::Touch* touch, engine::Event*, int teach, int step) {
        const Step s{teach, step};
        // A drag counts when it starts in the source rectangle after enough frames: with 30 at
        // position 19, frame 29 locks and frame 30 does not. An unlocked touch is not swallowed,
        // so what lies underneath can follow the drag.
        const bool locked =
            !(layer->getStepFrames() >= s.integer(19) && TeachMarks::contains(s.rect(2), viewPoint(touch)));
        layer->setTouchCallBackLocked(locked);
        layer->setSwallowTouches(locked);
        // Accepts locked touches as well, so the moved and ended handlers still see them.
        return true;
    };
    d.onTouchMovedCallBack_ = [](Layer* layer, engine::Touch* touch, engine::Event*, int teach, int step) {
        const Step s{teach, step};
        if (layer->getStepFrames() < s.integer(19)) {
            layer->setSwallowTouches(true);
            return;
        }
        const engine::Vec2 at = viewPoint(touch);
        const bool inTarget = TeachMarks::contains(s.rect(3), at);
        // With position 1 set to 1, the finger has to stay within the source and target
        // rectangles. Leaving both locks the drag, and coming back does not unlock it; a new touch
        // from the source is needed.
        if (s.list(1) == 1 && !inTarget && !TeachMarks::contains(s.rect(2), at)) {
            layer->setTouchCallBackLocked(true);
            layer->setSwallowTouches(true);
        }
        // Unless position 0 is 1, reaching the target completes the step without waiting for the
        // release.
        if (s.list(0) != 1 && inTarget && !layer->isTouchCallBackLocked()) {
            closeDragMarks(layer, s);
            // Locking here keeps later moves and the release of the same touch from queueing the
            // next step again.
            layer->setTouchCallBackLocked(true);
            manager()->queueNextTeachData(layer, teach, step);
        }
        layer->setSwallowTouches(false);
    };
    d.onTouchEndedCallBack_ = [](Layer* layer, engine::Touch*, engine::Event*, int teach, int step) {
        const Step s{teach, step};
        if (layer->getStepFrames() < s.integer(19)) {
            layer->setSwallowTouches(true);
            return;
        }
        layer->setSwallowTouches(false);
        closeDragMarks(layer, s);
        // The lock is already on when a move has queued the next step, so the release queues it
        // only for a drag still open.
        if (!layer->isTouchCallBackLocked()) manager()->queueNextTeachData(layer, teach, step);
    };
    return d;
}

// ---- Actions on the dimming layer ------------------------------------------------

TeachSourceTypeCallBackData waitType() {
    TeachSourceTypeCallBackData d;
    d.onEnter_ = [](Layer* layer, int teach, int step) {
        const Step s{teach, step};
        layer->setTouchCallBackLocked(true);
        layer->setSwallowTouches(true);
        // Passing false asks for the existing dimming layer without making one, so the result can
        // be null and the show action is then left out.
        engine::LayerColor* dim = TeachMarks::dimLayer(layer, false);
        const int show = s.action(1);
        if (dim && show >= 0) SingletonT<VantaActionDataManager>::getInstance()->runActionByNode(dim, show, -1);
    };
    d.onUpdateCallBack_ = [](Layer* layer, int teach, int step, float) {
        const Step s{teach, step};
        // Ends the wait at exactly this frame count, so the closing action is started once and not
        // again on the updates that follow while it runs.
        if (layer->getStepFrames() != s.integer(0)) return;
        engine::LayerColor* dim = TeachMarks::dimLayer(layer, false);
        const int after = s.action(2);
        // With no closing action or no layer to run it on, the next step follows at once;
        // otherwise it waits for the action to end.
        if (after < 0 || !dim) {
            manager()->runNextTeachData();
            return;
        }
        dimActionThenNext(layer, dim, after, teach, step);
    };
    return d;
}

// Serves two step types that differ in whether a dimming layer may be created. There is no update
// or touch callback, so the step moves on when its action ends, or directly on entry when there is
// nothing to run.
TeachSourceTypeCallBackData dimActionType(bool createDim) {
    TeachSourceTypeCallBackData d;
    d.onEnter_ = [createDim](Layer* layer, int teach, int step) {
        const Step s{teach, step};
        layer->setTouchCallBackLocked(true);
        layer->setSwallowTouches(true);
        engine::LayerColor* dim = TeachMarks::dimLayer(layer, createDim);
        const int action = s.action(0);
        // Without this way out a step lacking a layer or an action would never reach the next one.
        if (!dim || action < 0) {
            manager()->runNextTeachData();
            return;
        }
        dimActionThenNext(layer, dim, action, teach, step);
    };
    return d;
}

// The index in the list is the position the callbacks read: entry 0 is the target rectangle, entry
// 23 the pass-through switch. Inserting an entry shifts the later positions, so the tap callbacks
// have to change with it.
const std::vector<P> kTapParams = {P::Rect,   P::List,   P::Int,  P::Text,   P::Float, P::Action, P::Action, P::Ani,
                                   P::Vec2,   P::Action, P::Action, P::Int,  P::Int,   P::List,   P::Text,   P::Rect,
                                   P::Text,   P::Vec2,   P::Vec2, P::Vec2,   P::Float, P::Action, P::Action, P::List};
// Entries 2 and 3 are the source and target rectangles, 21 to 29 the tip and 30 its closing
// action.
const std::vector<P> kDragParams = {
    P::List, P::List,   P::Rect,   P::Rect, P::List, P::Int,  P::Float, P::Text, P::Action, P::Action, P::Text,
    P::Action, P::Action, P::Ani,  P::List, P::Float, P::Vec2, P::Action, P::Action, P::Int, P::Int,  P::List,
    P::Text, P::Rect,   P::Text,   P::Vec2, P::Vec2, P::Vec2, P::Float, P::Action, P::Action};
// The frame count to wait for, then the actions at the start and at the end.
const std::vector<P> kWaitParams = {P::Int, P::Action, P::Action};
const std::vector<P> kDimParams = {P::Action};

}  // namespace

void registerUIDefaultTeachType() {
    TeachManager* m = manager();
    m->registerTeachSourceTypeCallBack(Tap, tapType());
    m->registerTeachSourceTypeCallBack(Drag, dragType());
    m->registerTeachSourceTypeCallBack(Wait, waitType());
    // The flag is the whole difference: DimActionNew may create the dimming layer, DimAction uses
    // one that is already there.
    m->registerTeachSourceTypeCallBack(DimActionNew, dimActionType(true));
    m->registerTeachSourceTypeCallBack(DimAction, dimActionType(false));
}

const std::vector<TeachParam>& getDefaultTeachTypeParams(int type) {
    // Static, so the reference returned for an unknown type stays valid after the call.
    static const std::vector<P> none;
    switch (type) {
        case Tap: return kTapParams;
        case Drag: return kDragParams;
        case Wait: return kWaitParams;
        case DimAction:
        case DimActionNew: return kDimParams;
        default: return none;
    }
}

const std::vector<int>& getTeachParamKinds(TeachParam param) {
    // List and Action each accept two kinds, 6 and 8, so callers have to look for a kind in the
    // list instead of comparing with a single number.
    static const std::vector<int> kInt{1}, kText{2}, kRect{3}, kFloat{4}, kAni{5}, kShort{6, 8}, kVec2{7};
    switch (param) {
        case P::Int: return kInt;
        case P::Text: return kText;
        case P::Rect: return kRect;
        case P::Float: return kFloat;
        case P::Ani: return kAni;
        case P::List:
        case P::Action: return kShort;
        case P::Vec2: return kVec2;
    }
    // Reached only by a value outside the enumerators. The switch has no default, which lets a
    // compiler warn when a new enumerator is not handled.
    return kInt;
}

}  // namespace kx
