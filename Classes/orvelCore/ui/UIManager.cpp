#include "orvelCore/ui/UIManager.h"

namespace kx {

void UIManager::clearSceneState() {
    _mainFormLayer = nullptr;
    _popUpLayer = nullptr;
    _topLayer = nullptr;
    _spareLayer = nullptr;
    _builtForms.clear();
    _runningForms.clear();
    _popUpStack.clear();
    _blurBackdrop = nullptr;
    _plainRefresh.clear();
    _specialRefresh.clear();
}

UIBase* UIManager::getRunningForm(MainFormLayerIndex layer) const {
    auto it = _runningForms.find(layer);
    return it == _runningForms.end() ? nullptr : it->second;
}

void UIManager::registerUIRefreshFunction(UIBase* owner, RefreshFunction&& fn) {
    _plainRefresh[owner] = std::move(fn);
}

void UIManager::removeUIRefreshFunction(UIBase* owner) { _plainRefresh.erase(owner); }

void UIManager::registerSpecialUIRefreshFunction(const std::string& formName, const std::string& elementName,
                                                 RefreshFunction fn) {
    _specialRefresh[formName][elementName] = std::move(fn);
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
