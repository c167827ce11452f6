// The form system's refresh callbacks: named ones fired by name, the plain
// registry fired all together and the special one by (form, element).
#include <memory>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

// Calls each owner's callback as the registry holds it at that moment: an
// owner removed by an earlier callback of the same pass is skipped, and the
// callable is copied so that a callback may remove or replace itself.
template <class Registry, class Find>
void callOwners(const std::vector<UIBase*>& owners, Registry& registry, Find find) {
    for (UIBase* owner : owners) {
        auto* callbacks = find(registry);
        if (!callbacks) return;
        auto it = callbacks->find(owner);
        if (it == callbacks->end() || !it->second) continue;
        UIManager::RefreshFunction call = it->second;
        call();
    }
}

template <class Map>
std::vector<UIBase*> ownersOf(const Map& callbacks) {
    std::vector<UIBase*> owners;
    owners.reserve(callbacks.size());
    for (const auto& [owner, fn] : callbacks) owners.push_back(owner);
    return owners;
}

void queueOnEngineThread(std::function<void()> task) {
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(task));
}

}  // namespace

// ---- Named ----------------------------------------------------------------------

void UIManager::registerUIRefreshFunctionWithName(const std::string& name, UIBase* owner, RefreshFunction&& fn) {
    if (!owner || !fn) return;
    _namedRefresh[name].emplace(owner, std::move(fn));  // the first one stays
}

bool UIManager::hasUIRefreshFunctionWithName(const std::string& name, const UIBase* owner) const {
    auto it = _namedRefresh.find(name);
    return it != _namedRefresh.end() && it->second.count(const_cast<UIBase*>(owner)) != 0;
}

void UIManager::callNamedRefreshNow(const std::string& name) {
    auto it = _namedRefresh.find(name);
    if (it == _namedRefresh.end()) return;
    callOwners(ownersOf(it->second), _namedRefresh, [&name](auto& registry) -> std::map<UIBase*, RefreshFunction>* {
        auto found = registry.find(name);
        return found == registry.end() ? nullptr : &found->second;
    });
}

void UIManager::callUIRefreshFunctionsWithName(const std::string& name, bool deferred) {
    if (!deferred) {
        callNamedRefreshNow(name);
        return;
    }
    // Pending while the queued task exists: a queue dropped without running
    // it frees the name again.
    auto pending = _pendingRefreshNames.find(name);
    if (pending != _pendingRefreshNames.end() && !pending->second.expired()) return;
    LifeToken task = makeLifeToken();
    _pendingRefreshNames[name] = task;
    queueOnEngineThread([this, name, task] {
        // No longer pending once it runs: a callback firing the name again
        // queues the next pass.
        auto it = _pendingRefreshNames.find(name);
        if (it != _pendingRefreshNames.end() && it->second.lock() == task) _pendingRefreshNames.erase(it);
        callNamedRefreshNow(name);
    });
}

void UIManager::removeUIRefreshByNameFunction(UIBase* owner) {
    for (auto it = _namedRefresh.begin(); it != _namedRefresh.end();) {
        it->second.erase(owner);
        it = it->second.empty() ? _namedRefresh.erase(it) : std::next(it);
    }
}

void UIManager::removeUIRefreshByNameFunction(const std::string& name) { _namedRefresh.erase(name); }

// ---- Plain -----------------------------------------------------------------------

void UIManager::registerUIRefreshFunction(UIBase* owner, RefreshFunction&& fn) {
    if (!owner || !fn) return;
    _plainRefresh[owner] = std::move(fn);
}

void UIManager::removeUIRefreshFunction(UIBase* owner) { _plainRefresh.erase(owner); }

void UIManager::callPlainRefreshNow() {
    callOwners(ownersOf(_plainRefresh), _plainRefresh, [](auto& registry) { return &registry; });
}

void UIManager::callUIRefreshFunctions(bool deferred) {
    if (!deferred) {
        callPlainRefreshNow();
        return;
    }
    if (!_plainRefreshPending.expired()) return;
    LifeToken task = makeLifeToken();
    _plainRefreshPending = task;
    queueOnEngineThread([this, task] {
        _plainRefreshPending.reset();
        callPlainRefreshNow();
    });
}

// ---- Special ---------------------------------------------------------------------

void UIManager::registerSpecialUIRefreshFunction(const std::string& formName, const std::string& elementName,
                                                 RefreshFunction fn) {
    if (!fn) return;
    _specialRefresh[formName][elementName] = std::move(fn);
}

void UIManager::registerSpecialUIRefreshFunction(UIBase* element, RefreshFunction fn) {
    if (!element) return;
    registerSpecialUIRefreshFunction(element->getFormName(), element->getElementName(), std::move(fn));
}

void UIManager::callSpecialUIRefreshFunctions(const std::string& formName, const std::string& elementName) {
    auto f = _specialRefresh.find(formName);
    if (f == _specialRefresh.end()) return;
    auto e = f->second.find(elementName);
    if (e == f->second.end() || !e->second) return;
    auto fn = e->second;  // the callback may replace itself
    fn();
}

void UIManager::removeSpecialUIRefreshFunction(const std::string& formName, const std::string& elementName) {
    auto f = _specialRefresh.find(formName);
    if (f == _specialRefresh.end()) return;
    f->second.erase(elementName);
    if (f->second.empty()) _specialRefresh.erase(f);
}

void UIManager::removeAllSpecialUIRefreshFunction() { _specialRefresh.clear(); }

}  // namespace kx
