#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "orvelCore/core/SingletonT.h"

namespace engine {
class Node;
}

namespace kx {

class UIBase;

// The form system. It holds, per scene, the UI root's layers, the built and
// running forms of each main form layer, the popup stack, the blurred
// backdrop and the plain and special refresh callbacks; a new scene drops all
// of that through clearSceneState().
class UIManager {
public:
    using MainFormLayerIndex = int;
    using RefreshFunction = std::function<void()>;

    // Forgets the layer nodes, the built and running forms, the popup stack
    // and the backdrop, and drops the plain and special refresh callbacks.
    // Named refresh callbacks are left alone: they leave with their owners.
    void clearSceneState();

    engine::Node* getMainFormLayer() const { return _mainFormLayer; }
    engine::Node* getPopUpLayer() const { return _popUpLayer; }
    engine::Node* getTopLayer() const { return _topLayer; }

    // Plain refresh callbacks: one per owner element.
    void registerUIRefreshFunction(UIBase* owner, RefreshFunction&& fn);
    void removeUIRefreshFunction(UIBase* owner);
    // Special refresh callbacks: one per (form name, element name).
    void registerSpecialUIRefreshFunction(const std::string& formName, const std::string& elementName,
                                          RefreshFunction fn);
    void callSpecialUIRefreshFunctions(const std::string& formName, const std::string& elementName);
    void removeSpecialUIRefreshFunction(const std::string& formName, const std::string& elementName);
    void removeAllSpecialUIRefreshFunction();

    bool isPopUpFormExit() const { return !_popUpStack.empty(); }
    UIBase* getTopPopUpForm() const { return _popUpStack.empty() ? nullptr : _popUpStack.back(); }
    UIBase* getRunningForm(MainFormLayerIndex layer) const;

protected:
    // Layer z-orders under the UI root (the root itself is added at 100).
    int _mainFormLayerZ = 100;
    int _spareLayerZ = 101;
    int _popUpLayerZ = 102;
    int _topLayerZ = 103;

    engine::Node* _mainFormLayer = nullptr;
    engine::Node* _popUpLayer = nullptr;
    engine::Node* _topLayer = nullptr;
    engine::Node* _spareLayer = nullptr;

    // Built forms per main form layer (not retained), and the running one.
    std::map<MainFormLayerIndex, std::map<std::string, UIBase*>> _builtForms;
    std::map<MainFormLayerIndex, UIBase*> _runningForms;
    // Popup stack, bottom first.
    std::vector<UIBase*> _popUpStack;

    engine::Node* _blurBackdrop = nullptr;

    std::map<UIBase*, RefreshFunction> _plainRefresh;
    bool _plainRefreshPending = false;
    std::map<std::string, std::map<std::string, RefreshFunction>> _specialRefresh;
};

}  // namespace kx
