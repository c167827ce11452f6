#pragma once

#include <functional>
#include <map>

#include "orvelCore/core/NullClass.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/TeachSourceTypeCallBackData.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace kx {

class UITeachLayerBase;

// Runs one tutorial of "teachData.bin" at a time over the running screen.
//
// runTeachByIndex puts a tutorial layer on the form system's top layer; the
// layer's touches and frames go to the callback set of the current step's
// type, and a step type asks for the next step with runNextTeachData (or,
// from a touch, frame or action, with queueNextTeachData). After the last
// step the layer leaves the screen on the engine thread's next run and
// teachEndCallBack is called.
//
// The manager does not own the layer: when the node tree destroys it (a
// scene change), the manager forgets it and no tutorial runs any more.
class TeachManager : public SingletonT<TeachManager> {
public:
    using EndCallback = std::function<void()>;

    TeachManager();
    ~TeachManager();

    // Starts the tutorial at step 0. An index outside the tutorials does
    // nothing. A tutorial still running is taken off the screen first,
    // without its end callback.
    void runTeachByIndex(int index);
    // The next step of the running tutorial, or its end after the last one.
    void runNextTeachData();
    // Queues runNextTeachData for the engine thread's next run; it does
    // nothing then unless (teach, step) is still the current step of the
    // same layer, so two requests for one step move on once.
    void queueNextTeachData(UITeachLayerBase* layer, int teach, int step);
    // runNextTeachData now when (teach, step) is still the current step of
    // that layer; otherwise nothing.
    void runNextTeachDataFor(UITeachLayerBase* layer, int teach, int step);
    // Ends the running tutorial: no tutorial is current at once; the layer
    // is removed on the engine thread's next run, then teachEndCallBack is
    // called. Nothing without a running tutorial.
    void setTeachEnd();
    // Forgets the running tutorial and its layer without removing it.
    void clear();

    void registerTeachSourceTypeCallBack(int type, TeachSourceTypeCallBackData&& data);
    const TeachSourceTypeCallBackData* getTeachSourceTypeCallBack(int type) const;

    // The running tutorial, -1 when none runs (list views start disabled
    // while one runs).
    int getCurrentTeach() const { return layerAlive() ? _currentTeach : -1; }
    int getCurrentStep() const { return layerAlive() ? _currentStep : -1; }
    // Null when no tutorial runs.
    UITeachLayerBase* getTeachLayer() const { return layerAlive() ? _layer : nullptr; }

    void setTeachEndCallBack(EndCallback callback) { teachEndCallBack = std::move(callback); }

    // From the current tutorial layer; a layer that is not the current one
    // gets nothing (doTouchBegan refuses).
    bool doTouchBegan(UITeachLayerBase* layer, engine::Touch* touch, engine::Event* event);
    void doTouchMoved(UITeachLayerBase* layer, engine::Touch* touch, engine::Event* event);
    void doTouchEnded(UITeachLayerBase* layer, engine::Touch* touch, engine::Event* event);
    void update(UITeachLayerBase* layer, float seconds);

    EndCallback teachEndCallBack;

private:
    bool layerAlive() const { return _layer && !_layerToken.expired(); }
    // The callback set of the current step when `layer` is the current one.
    const TeachSourceTypeCallBackData* currentSet(const UITeachLayerBase* layer) const;
    void enterStep();

    int _currentTeach = -1;
    int _currentStep = -1;
    std::map<int, TeachSourceTypeCallBackData> _callBacks;
    UITeachLayerBase* _layer = nullptr;  // the node tree owns it
    WeakLifeToken _layerToken;
};

}  // namespace kx
