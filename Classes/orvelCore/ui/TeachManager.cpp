/*
 * Keeps one current tutorial as a (tutorial, step) pair plus a raw layer pointer guarded by a life
 * token, and dispatches the layer's touches and frames to the callbacks registered for the current
 * step's type. Starting or advancing sets the step first and then runs its enter callback. Moving
 * past the last step ends the tutorial. Layers are taken off the screen through the scheduler, not
 * inside the call that asked for it, because that call may come from the layer itself.
 */
#include "orvelCore/ui/TeachManager.h"

#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/ui/TeachDataManager.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UITeachLayerBase.h"

namespace kx {

namespace {

void runOnEngineThread(std::function<void()> function) {
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(function));
}

// Takes the layer off the screen on the engine thread's next run (it may be
// inside its own touch or frame now), then calls `then` when set.
void removeLater(UITeachLayerBase* layer, std::function<void()> then) {
    runOnEngineThread([layer, token = layer->getLifeToken(), then = std::move(then)] {
        // When the node tree has already destroyed the layer, the raw pointer must not be touched.
        // `then` is skipped as well, so an end callback is lost if the layer goes first.
        if (token.expired()) return;
        layer->removeFromParent();
        if (then) then();
    });
}

}  // namespace

TeachManager::TeachManager() = default;
TeachManager::~TeachManager() = default;

void TeachManager::runTeachByIndex(int index) {
    auto* data = SingletonT<TeachDataManager>::getInstance();
    if (index < 0 || index >= data->getTeachDataCount()) return;
    if (UITeachLayerBase* old = getTeachLayer()) {
        // The old layer stays in the tree until the queued removal runs, so it is told to stop its
        // touches now.
        old->stopTouches();
        removeLater(old, nullptr);
    }
    // Done before the new layer is made, so that a failure below leaves no tutorial current.
    clear();

    UITeachLayerBase* layer = UITeachLayerBase::create();
    engine::Node* top = SingletonT<UIManager>::getInstance()->getTopLayer();
    if (!layer || !top) return;
    top->addChild(layer);
    _layer = layer;
    _layerToken = layer->getLifeToken();
    _currentTeach = index;
    _currentStep = 0;
    // Comes last: the enter callback needs the layer, token, tutorial and step already in place.
    enterStep();
}

void TeachManager::runNextTeachData() {
    SingletonT<UIManager>::getInstance()->setIgnoreScrollCheck(false);
    if (!layerAlive()) {
        clear();
        return;
    }
    ++_currentStep;
    // With 3 steps, leaving step 2 makes the step 3, and 3 >= 3 ends the tutorial.
    if (_currentStep >= SingletonT<TeachDataManager>::getInstance()->getTeachDataCountByIndex(_currentTeach)) {
        setTeachEnd();
        return;
    }
    _layer->setStepFrames(0);
    enterStep();
}

void TeachManager::queueNextTeachData(UITeachLayerBase* layer, int teach, int step) {
    if (!layer) return;
    runOnEngineThread([this, layer, token = layer->getLifeToken(), teach, step] {
        if (!token.expired()) runNextTeachDataFor(layer, teach, step);
    });
}

void TeachManager::runNextTeachDataFor(UITeachLayerBase* layer, int teach, int step) {
    // Two requests for step 1 advance once: the first makes step 2 current, and the second no
    // longer matches.
    if (!layer || getTeachLayer() != layer || _currentTeach != teach || _currentStep != step) return;
    runNextTeachData();
}

void TeachManager::setTeachEnd() {
    UITeachLayerBase* layer = getTeachLayer();
    if (!layer) {
        clear();
        return;
    }
    // Clearing before the removal is queued makes the getters report no tutorial at once, and
    // touches still arriving from this layer are refused.
    clear();
    removeLater(layer, [this] {
        // Called through a copy, so the callback may replace teachEndCallBack while it runs.
        if (const EndCallback callback = teachEndCallBack) callback();
    });
}

void TeachManager::clear() {
    // The step is left as it is; getCurrentStep still gives -1 because the layer pointer is null.
    _currentTeach = -1;
    _layer = nullptr;
    _layerToken.reset();
}

void TeachManager::registerTeachSourceTypeCallBack(int type, TeachSourceTypeCallBackData&& data) {
    // The key wins over whatever type the data carried. Registering a type again replaces its
    // whole set.
    data.type = type;
    _callBacks[type] = std::move(data);
}

const TeachSourceTypeCallBackData* TeachManager::getTeachSourceTypeCallBack(int type) const {
    const auto it = _callBacks.find(type);
    return it == _callBacks.end() ? nullptr : &it->second;
}

const TeachSourceTypeCallBackData* TeachManager::currentSet(const UITeachLayerBase* layer) const {
    // getTeachLayer is null once the token expires, so a stale pointer never matches.
    if (!layer || layer != getTeachLayer()) return nullptr;
    return getTeachSourceTypeCallBack(
        SingletonT<TeachDataManager>::getInstance()->getTeachDataSourceTypeByIndex(_currentTeach, _currentStep));
}

void TeachManager::enterStep() {
    if (const TeachSourceTypeCallBackData* set = currentSet(_layer)) {
        // A copy: the callback may register types or start another tutorial.
        const auto enter = set->onEnter_;
        if (enter) enter(_layer, _currentTeach, _currentStep);
    }
}

bool TeachManager::doTouchBegan(UITeachLayerBase* layer, engine::Touch* touch, engine::Event* event) {
    const TeachSourceTypeCallBackData* set = currentSet(layer);
    // A callback may have been set empty, and calling an empty std::function throws. The copy
    // below keeps the running function alive if it registers its own type again.
    if (!set || !set->onTouchBeganCallBack_) return false;
    const auto began = set->onTouchBeganCallBack_;
    return began(layer, touch, event, _currentTeach, _currentStep);
}

void TeachManager::doTouchMoved(UITeachLayerBase* layer, engine::Touch* touch, engine::Event* event) {
    const TeachSourceTypeCallBackData* set = currentSet(layer);
    if (!set || !set->onTouchMovedCallBack_) return;
    const auto moved = set->onTouchMovedCallBack_;
    moved(layer, touch, event, _currentTeach, _currentStep);
}

void TeachManager::doTouchEnded(UITeachLayerBase* layer, engine::Touch* touch, engine::Event* event) {
    const TeachSourceTypeCallBackData* set = currentSet(layer);
    if (!set || !set->onTouchEndedCallBack_) return;
    const auto ended = set->onTouchEndedCallBack_;
    ended(layer, touch, event, _currentTeach, _currentStep);
}

void TeachManager::update(UITeachLayerBase* layer, float seconds) {
    const TeachSourceTypeCallBackData* set = currentSet(layer);
    if (!set || !set->onUpdateCallBack_) return;
    const auto onUpdate = set->onUpdateCallBack_;
    onUpdate(layer, _currentTeach, _currentStep, seconds);
}

}  // namespace kx
