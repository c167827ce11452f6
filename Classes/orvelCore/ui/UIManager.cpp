// The form system's per-scene UI root, its creators, the form builder and
// the running forms of the main form layer.
#include "orvelCore/ui/UIManager.h"

#include "engine/base/Log.h"
#include "engine/render/NodeGrid.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIVideoPlayBoxCache.h"

namespace kx {

// The token lets get() give null once the form is gone, without the table holding the form.
UIManager::FormRef::FormRef(UIBase* f) : form(f), token(f ? f->getLifeToken() : WeakLifeToken()) {}

// ---- Per-scene state -------------------------------------------------------

void UIManager::clearSceneState() {
    // The root is held so that a scene freed without a reset leaves no
    // dangling layers behind; the scene itself owns it otherwise.
    engine::safeRelease(_uiRoot);
    // The layers hang under the root and are not retained one by one, so releasing the root may
    // already have freed them; the pointers must not be used from here on.
    _mainFormLayer = nullptr;
    _popUpLayer = nullptr;
    _topLayer = nullptr;
    _spareLayer = nullptr;
    _builtForms.clear();
    _runningForms.clear();
    _popUpStack.clear();
    // Only the pointer is dropped. The blur texture is retained by the manager, and initUISystem()
    // releases it separately.
    _blurBackdrop = nullptr;
    _plainRefresh.clear();
    _specialRefresh.clear();
}

void UIManager::initUISystem(engine::Node* scene) {
    // The video boxes of the scene before are not this scene's to pause.
    SingletonT<UIVideoPlayBoxCache>::getInstance()->clear();
    clearSceneState();
    engine::safeRelease(_blurTexture);
    // A null scene is a plain reset: the old state is gone and no layers exist afterwards.
    if (!scene) return;

    engine::Node* root = engine::Node::create();
    engine::NodeGrid* mainFormLayer = engine::NodeGrid::create();
    engine::Node* popUpLayer = engine::Node::create();
    engine::Node* topLayer = engine::Node::create();
    engine::Node* spareLayer = engine::Node::create();
    // Checked before anything is attached or stored, so the scene gets either the complete set of
    // layers or none, with the members left null.
    if (!root || !mainFormLayer || !popUpLayer || !topLayer || !spareLayer) return;
    scene->addChild(root, kUIRootZOrder);
    root->addChild(mainFormLayer, _mainFormLayerZ);
    root->addChild(popUpLayer, _popUpLayerZ);
    root->addChild(topLayer, _topLayerZ);
    root->addChild(spareLayer, _spareLayerZ);
    // Pairs with the release in clearSceneState(), which drops this hold when the next scene is
    // set up.
    root->retain();
    _uiRoot = root;
    _mainFormLayer = mainFormLayer;
    _popUpLayer = popUpLayer;
    _topLayer = topLayer;
    _spareLayer = spareLayer;
    // Scheduled on the layer, so the countdown goes with the scene. The callback captures the
    // manager, which has to outlive the layer.
    _mainFormLayer->schedule(
        [this](float) {
            if (singleTouchCooldown > 0) --singleTouchCooldown;
        },
        kSingleTouchCheckerKey);
}

// ---- Creators ----------------------------------------------------------------

void UIManager::registerUIControlCreateFunc(int controlType, UIControlCreateFunc creator) {
    // Empty creators are erased rather than stored, so an entry in the table can be called without
    // a further test.
    if (creator)
        _controlCreators[controlType] = std::move(creator);
    else
        _controlCreators.erase(controlType);
}

void UIManager::registUICustomControlCreateFunc(const std::string& formName, const std::string& elementName,
                                                UICustomControlCreateFunc&& creator) {
    if (creator) {
        _customCreators[formName][elementName] = std::move(creator);
        return;
    }
    auto form = _customCreators.find(formName);
    if (form == _customCreators.end()) return;
    form->second.erase(elementName);
    // A form without pairs is dropped as well, so the outer table holds no empty entries.
    if (form->second.empty()) _customCreators.erase(form);
}

bool UIManager::hasUIControlCreateFunc(int controlType) const { return _controlCreators.count(controlType) != 0; }

// The pointer leads into the table and holds until that pair is registered again or removed. A
// caller that runs the creator copies it first.
const UIManager::UICustomControlCreateFunc* UIManager::findCustomCreator(const std::string& formName,
                                                                          const std::string& elementName) const {
    auto form = _customCreators.find(formName);
    if (form == _customCreators.end()) return nullptr;
    auto it = form->second.find(elementName);
    return it == form->second.end() ? nullptr : &it->second;
}

// ---- Building ------------------------------------------------------------------

UIBase* UIManager::createFormByName(const std::string& name, bool runEnterAction) {
    const BlockTreeData* root = getBlockTreeRoot(name);
    const FormControlDatas* datas = getFormControlDatas(name);
    // Both tables are needed: the tree gives the nesting and the definitions give each element's
    // control type.
    if (!root || !datas) return nullptr;
    UIBase* form = createFormFromTree(name, root, *datas);
    if (!form) return nullptr;
    // These steps come after the whole tree is built. They also run for a pre-created form, and
    // since that one stays registered, building the same name twice returns the same form and runs
    // them on it again.
    form->onFormReady();
    form->beforeRunEnterAction();
    if (runEnterAction) form->runEnterAction();
    return form;
}

UIBase* UIManager::createFormFromTree(const std::string& name, const BlockTreeData* root,
                                      const FormControlDatas& datas) {
    // A pre-created form wins over a custom creator, and that over a plain element. In the first
    // two cases nothing of the tree is built here.
    if (UIBase* pre = getPreCreateUI(name, name)) return pre;
    if (const UICustomControlCreateFunc* custom = findCustomCreator(name, name)) {
        // A copy: the creator may register creators itself.
        UICustomControlCreateFunc create = *custom;
        return create(CustomControlCreateFuncParameters{UIControlType_Form, &name, &name, &datas, root});
    }
    UIBase* form = UIBase::create();
    if (!form) return nullptr;
    // The name has to be set before the children are built, because createElements() takes the
    // form name for its lookups from the parent.
    form->setUIElementName(name, name);
    createElementByBlockTreeData(root, form, datas);
    return form;
}

void UIManager::createElementByBlockTreeData(const BlockTreeData* node, UIBase* parent,
                                             const FormControlDatas& datas) {
    // The depth starts at 0 with each call, so a custom element that builds its own children
    // through here gets the full allowance again.
    createElements(node, parent, datas, 0);
}

void UIManager::createElements(const BlockTreeData* node, UIBase* parent, const FormControlDatas& datas,
                               int depth) {
    if (!node || !parent) return;
    // Depth 0 builds the first level below the starting parent and depth 99 the hundredth; the
    // call at depth 100 stops here.
    if (depth >= kMaxElementDepth) {
        // The file decides the nesting; the engine walks the tree recursively.
        engine::log("UIManager: form %s nests deeper than %d elements; nothing below %s is built",
                    parent->getFormName().c_str(), kMaxElementDepth, node->name.c_str());
        // The parent itself was built, so it still gets its completion call, as it would with no
        // children.
        parent->onChildCreateComplete();
        return;
    }
    // The parent's names by value: a creator may rename the parent.
    const std::string formName = parent->getFormName();
    for (const auto& [childName, child] : node->children) {
        auto definition = datas.find(childName);
        if (definition == datas.end()) continue;  // no control here, nor below
        const UISourceControlData& data = definition->second;

        // A pre-created element is attached as it is: its children in the tree are passed over and
        // it gets no completion call from here.
        if (UIBase* pre = getPreCreateUI(formName, childName)) {
            parent->addElement(pre);
            continue;
        }
        if (const UICustomControlCreateFunc* custom = findCustomCreator(formName, childName)) {
            // Copied because the creator may register creators and so replace the entry that
            // custom points to. The parameters hold pointers to this call's data, formName among
            // them, so a creator must not keep them for later.
            UICustomControlCreateFunc create = *custom;
            // The created element builds its own children.
            if (UIBase* element =
                    create(CustomControlCreateFuncParameters{data.controlType, &formName, &childName, &datas, child}))
                parent->addElement(element);
            continue;
        }
        UIBase* control = createUIControlBySourceControlType(data.controlType, formName, childName, data);
        // Without a control there is no parent for the nodes below, so the whole subtree is left
        // out and the next sibling follows.
        if (!control) continue;
        // Attached before its own children are built, so during their creation the control already
        // has its parent.
        parent->addElement(control);
        createElements(child, control, datas, depth + 1);
    }
    parent->onChildCreateComplete();
}

UIBase* UIManager::createUIControlBySourceControlType(int controlType, const std::string& formName,
                                                      const std::string& elementName, const UISourceControlData& data) {
    auto it = _controlCreators.find(controlType);
    if (it == _controlCreators.end()) return nullptr;
    // A copy, so that a creator which registers another one for its own type does not destroy the
    // callable it is running in.
    UIControlCreateFunc create = it->second;
    return create(formName, elementName, data);
}

// The element itself comes from its type's creator; neither a pre-created element nor a custom
// creator is looked up for it. Its descendants, built through createElementByBlockTreeData(), do
// go through both lookups.
UIBase* UIManager::createUIControlByName(const std::string& formName, const std::string& elementName,
                                         bool withChildren) {
    const BlockTreeData* node = getBlockTreeDataByName(formName, elementName);
    const FormControlDatas* datas = getFormControlDatas(formName);
    if (!node || !datas) return nullptr;
    auto definition = datas->find(elementName);
    if (definition == datas->end()) return nullptr;
    UIBase* control =
        createUIControlBySourceControlType(definition->second.controlType, formName, elementName, definition->second);
    if (control && withChildren) createElementByBlockTreeData(node, control, *datas);
    return control;
}

// ---- Running forms -------------------------------------------------------------

void UIManager::runWithFormByName(const std::string& name, MainFormLayerIndex layer) {
    // A std::map keeps this reference valid while entries for other layers are added, so it can
    // still be used after the form is built below.
    auto& built = _builtForms[layer];
    auto existing = built.find(name);
    if (existing != built.end()) {
        if (UIBase* form = existing->second.get()) {
            UIBase* running = getRunningForm(layer);
            // Running the form that is already current skips the exit and just replays its enter
            // action.
            if (running != form) {
                if (running) running->runOutAction();
                _runningForms[layer] = FormRef(form);
            }
            form->runEnterAction();
            return;
        }
        built.erase(existing);  // gone: built anew
    }

    // The enter action runs inside this call, before the form is added to the layer and before the
    // old form plays its exit.
    UIBase* form = createFormByName(name, true);
    if (!form) return;
    // Stored under the form's own name, while the lookup above uses the requested one, so a custom
    // creator should give the form the name it was asked for.
    built[form->getFormName()] = FormRef(form);
    // Looked up after building, so a change of the running form made by the new form's callbacks
    // is taken into account.
    if (UIBase* running = getRunningForm(layer)) running->runOutAction();
    _runningForms[layer] = FormRef(form);
    // The layer index is the z-order, so a form in layer 2 is drawn over one in layer 1. Before
    // the UI root is set up the form is recorded but attached to nothing.
    if (_mainFormLayer) _mainFormLayer->addChild(form, layer);
}

UIBase* UIManager::getFormByName(const std::string& name, MainFormLayerIndex layer) {
    for (auto& [index, forms] : _builtForms) {
        if (layer != -1 && index != layer) continue;
        auto it = forms.find(name);
        if (it == forms.end()) continue;
        // A form that is gone does not end the search: with layer -1, a dead entry in layer 0
        // still lets a live one in layer 3 be found.
        if (UIBase* form = it->second.get()) return form;
    }
    return nullptr;
}

// The running entry stays. The next run of that name therefore builds a second form, and the
// forgotten one plays its exit if it is still running.
void UIManager::removeExistFormFromMapByName(const std::string& name, MainFormLayerIndex layer) {
    for (auto& [index, forms] : _builtForms) {
        if (layer == -1 || index == layer) forms.erase(name);
    }
}

UIBase* UIManager::getRunningForm(MainFormLayerIndex layer) const {
    auto it = _runningForms.find(layer);
    return it == _runningForms.end() ? nullptr : it->second.get();
}

std::vector<std::pair<UIManager::MainFormLayerIndex, std::string>> UIManager::getRunningFormNames() const {
    std::vector<std::pair<MainFormLayerIndex, std::string>> names;
    for (const auto& [layer, ref] : _runningForms) {
        // A layer whose form is gone is left out, so the result can be shorter than the table. It
        // comes in ascending layer order.
        if (const UIBase* form = ref.get()) names.emplace_back(layer, form->getFormName());
    }
    return names;
}

// ---- Skip sets, pre-created elements, scroll check -----------------------------

namespace {

// Asks with find() and count(), since operator[] would add an empty entry for each name asked
// about. The stored value plays no part.
template <class Map>
bool hasPair(const Map& map, const std::string& formName, const std::string& elementName) {
    auto form = map.find(formName);
    return form != map.end() && form->second.count(elementName) != 0;
}

}  // namespace

void UIManager::registerSkipEnterActionElement(const std::string& formName, const std::string& elementName) {
    // Being in the table is what counts; the 0 carries no meaning, and registering a pair twice
    // changes nothing.
    _skipEnter[formName][elementName] = 0;
}

void UIManager::unRegisterSkipEnterActionElement(const std::string& formName, const std::string& elementName) {
    auto form = _skipEnter.find(formName);
    if (form == _skipEnter.end()) return;
    form->second.erase(elementName);
    if (form->second.empty()) _skipEnter.erase(form);
}

bool UIManager::isElementSkipEnterAction(const std::string& formName, const std::string& elementName) const {
    return hasPair(_skipEnter, formName, elementName);
}

bool UIManager::isElementSkipOutAction(const std::string& formName, const std::string& elementName) const {
    return hasPair(_skipOut, formName, elementName);
}

void UIManager::preCreateUI(const std::string& formName, const std::string& elementName, UIBase* element) {
    // Null is refused, so a pair that is present has an element behind it and getPreCreateUI() can
    // rely on isPreCreateUIExist().
    if (!element) return;
    // A new slot starts as null, so the assignment below handles a first registration and a
    // replacement in the same way.
    UIBase*& slot = _preCreated[formName][elementName];
    engine::safeAssign(slot, element);
}

bool UIManager::isPreCreateUIExist(const std::string& formName, const std::string& elementName) const {
    return hasPair(_preCreated, formName, elementName);
}

UIBase* UIManager::getPreCreateUI(const std::string& formName, const std::string& elementName) const {
    if (_preCreated.empty() || !isPreCreateUIExist(formName, elementName)) return nullptr;
    // at() cannot throw here, as the pair was just found. The element stays registered and goes on
    // being returned until clearAllPreCreateUI().
    return _preCreated.at(formName).at(elementName);
}

void UIManager::clearAllPreCreateUI() {
    // The table is emptied before the elements are released, so code that runs while one is
    // destroyed finds no pre-created elements instead of half-released ones. The clear() is needed
    // because a moved-from map has no specified content.
    auto all = std::move(_preCreated);
    _preCreated.clear();
    for (auto& [form, elements] : all)
        for (auto& [element, node] : elements) engine::safeRelease(node);
}

void UIManager::setIgnoreScrollCheck(bool ignore) {
    // Set before the event goes out, so the callbacks read the new value. As they are deferred,
    // switching on and off within one frame queues both events, and a callback that reads the flag
    // then sees the final state.
    _ignoreScrollCheck = ignore;
    callUIRefreshFunctionsWithName(ignore ? "_UIListViewPauseScrollEvent_" : "_UIListViewResumeScrollEvent_", true);
}

}  // namespace kx
