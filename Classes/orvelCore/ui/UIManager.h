#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Rect.h"
#include "orvelCore/core/NullClass.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/CustomControlCreateFuncParameters.h"
#include "orvelCore/ui/BlockTreeData.h"
#include "orvelCore/ui/UISourceControlData.h"
#include "orvelCore/ui/UISourceControlType.h"

namespace engine {
class Node;
class NodeGrid;
class RenderTexture;
}  // namespace engine

namespace kx {

class InputStream;
class UIBase;

// The form system. It holds, per scene, the UI root's layers, the built and
// running forms of each main form layer, the popup stack, the blurred
// backdrop and the plain and special refresh callbacks; a new scene drops all
// of that through clearSceneState().
//
// It also holds, for the whole run, the form layouts of "UI/uiform.bin" and
// the control definitions of "UI/uicontrol.bin", read once at start, the
// control creators by control type index and the custom creators by (form
// name, element name) through which the game registers its form classes,
// and the named refresh callbacks.
//
// The tables of forms hold plain pointers with the forms' life tokens: they
// never keep a form alive, and a form that is gone counts as absent.
// Deferred work (detaching closed popups, the backdrop's fade out, deferred
// refreshes, cover removal) goes to the engine thread's queue. Engine thread
// only.
class UIManager {
public:
    using MainFormLayerIndex = int;
    using RefreshFunction = std::function<void()>;
    using FormControlDatas = std::map<std::string, UISourceControlData>;
    // Builds the control of a type for (form name, element name, definition).
    using UIControlCreateFunc =
        std::function<UIBase*(const std::string&, const std::string&, const UISourceControlData&)>;
    // Builds the element (a form for type -1) of a registered pair.
    using UICustomControlCreateFunc = std::function<UIBase*(CustomControlCreateFuncParameters&&)>;

    // Index of a value in an element's layout record (25 int16 values).
    enum FormDataType : int {
        ElementKind = 0,  // 3: the record carries the third animation (22-24)
        LocalZOrder = 1,
        AniFile = 2,  // UI animation id, -1 none
        AniAction = 3,
        AniFrame = 4,  // -1 or a frame index
        AlignFlags = 5,
        Reserved6 = 6,
        StartHidden = 7,
        Reserved8 = 8,
        RectX = 9,  // editor units, origin at the top left, y downwards
        RectY = 10,
        RectWidth = 11,
        RectHeight = 12,
        Reserved13 = 13,
        Reserved14 = 14,
        ScaleXPercent = 15,
        ScaleYPercent = 16,
        ReadyLayout = 17,
        Scale9Flag = 18,
        Ani2File = 19,
        Ani2Action = 20,
        Ani2Frame = 21,
        Ani3File = 22,
        Ani3Action = 23,
        Ani3Frame = 24,
    };
    static constexpr int kFormDataCount = 25;
    // The element kind whose record carries the values 22 to 24.
    static constexpr int kElementKindWithThirdAni = 3;

    // Where an element's layout record is.
    struct UIDataIndex {
        int formIndex = -1;
        int elementIndex = -1;
        std::string parentName;
    };

    // ---- UI data files ----
    // Read "UI/uiform.bin" and "UI/uicontrol.bin". A file that cannot be
    // opened is logged ("LoadFile :<path> Failed!") and leaves the tables as
    // they were.
    void initUIDataWithFile(const std::string& path);
    void initUIControlDataWithFile(const std::string& path);
    // Read the same formats from a stream, replacing the tables. A truncated
    // or damaged file keeps what was read completely before the fault and
    // gives false.
    bool initUIData(InputStream& stream);
    bool initUIControlData(InputStream& stream);

    // Layout values; 0 for an unknown form or element or an index outside
    // the record.
    int16_t getBlockDataByType(const std::string& formName, const std::string& elementName, int type) const;
    int16_t getBlockDataByType(int formIndex, int elementIndex, int type) const;
    // Values 9 to 12 as x, y, width and height; a zero rectangle when unknown.
    engine::Rect getBlockRect(const std::string& formName, const std::string& elementName) const;
    // The entry, or a shared {-1, -1, ""}.
    const UIDataIndex& getUIDataIndexByName(const std::string& formName, const std::string& elementName) const;
    // Empty when unknown.
    std::string getBlockFatherName(const std::string& formName, const std::string& elementName) const;
    // Depth first from the form's root: at each node its direct children by
    // name first, then into each child in ascending name order. Null when
    // the form or element is unknown.
    BlockTreeData* getBlockTreeDataByName(const std::string& formName, const std::string& elementName) const;
    // The form's root node, or null.
    BlockTreeData* getBlockTreeRoot(const std::string& formName) const;
    // The names of the forms that have an element tree, in ascending order.
    std::vector<std::string> getFormNames() const;
    // "unknownFile" for an id outside the animation list.
    std::string getAniFileNameByUIAniID(int id) const;
    int getFormCount() const { return _formCount; }
    const std::vector<std::string>& getUIAniFileList() const { return _uiAniFiles; }

    // The element's definition, or a shared one of type -1 without indices.
    const UISourceControlData& getUISourceControlData(const std::string& formName,
                                                      const std::string& elementName) const;
    // The form's definitions by element name, or null when it has none.
    const FormControlDatas* getFormControlDatas(const std::string& formName) const;
    const std::vector<UISourceControlType>& getUIControlTypes() const { return _controlTypes; }

    // Pool values by index: 0, or an empty text, for an index not in the pool.
    int getControlIntDataByFindIndex(int index) const;
    unsigned int getControlUIntDataByFindIndex(int index) const;
    float getControlFloatDataByFindIndex(int index) const;
    const std::string& getControlStringDataByFindIndex(int index) const;

    // ---- Per-scene state ----
    // Forgets the layer nodes, the built and running forms, the popup stack
    // and the backdrop, and drops the plain and special refresh callbacks.
    // Named refresh callbacks are left alone: they leave with their owners.
    void clearSceneState();
    // Sets up the UI root of a new scene: the per-scene state is reset and
    // the blur texture released, then the root (z 100 in the scene) gets the
    // main form layer (100), the spare layer (101), the popup layer (102) and
    // the top layer (103); the main form layer counts singleTouchCooldown
    // down by one per frame, never below 0.
    void initUISystem(engine::Node* scene);

    engine::Node* getUIRoot() const { return _uiRoot; }
    engine::NodeGrid* getMainFormLayer() const { return _mainFormLayer; }
    engine::Node* getPopUpLayer() const { return _popUpLayer; }
    engine::Node* getTopLayer() const { return _topLayer; }
    engine::Node* getSpareLayer() const { return _spareLayer; }

    // ---- Creators ----
    // A later registration of an index or pair replaces the earlier one; an
    // empty creator removes it.
    void registerUIControlCreateFunc(int controlType, UIControlCreateFunc creator);
    void registUICustomControlCreateFunc(const std::string& formName, const std::string& elementName,
                                         UICustomControlCreateFunc&& creator);
    bool hasUIControlCreateFunc(int controlType) const;

    // ---- Building ----
    // Null when the name has no element tree or no control definitions.
    // Else the pre-created element, the custom creator of (name, name), or a
    // plain element building its children; then onFormReady,
    // beforeRunEnterAction and, when asked, runEnterAction. Not added
    // anywhere (autoreleased).
    UIBase* createFormByName(const std::string& name, bool runEnterAction);
    // Builds the node's children under the parent in ascending name order
    // (pre-order), skipping a child without a definition with its subtree;
    // then the parent's onChildCreateComplete (so alignment runs leaves
    // first). Elements nested deeper than kMaxElementDepth are not built.
    void createElementByBlockTreeData(const BlockTreeData* node, UIBase* parent, const FormControlDatas& datas);
    // The creator's result; null for a type without a creator.
    UIBase* createUIControlBySourceControlType(int controlType, const std::string& formName,
                                               const std::string& elementName, const UISourceControlData& data);
    // One control of a form's data, with its subtree when asked, attached to
    // nothing; null when the element has no tree node or no definition.
    UIBase* createUIControlByName(const std::string& formName, const std::string& elementName, bool withChildren);
    template <class T>
    T createUIControlByName(const std::string& formName, const std::string& elementName, bool withChildren) {
        return dynamic_cast<T>(createUIControlByName(formName, elementName, withChildren));
    }

    // ---- Running forms (main form layer) ----
    // A built form of that name in the layer becomes (or stays) the running
    // one and replays its enter action (a different running form plays its
    // exit first). Otherwise the form is built with its enter action, the
    // running form plays its exit and the new one runs, added to the main
    // form layer at z = the layer index.
    void runWithFormByName(const std::string& name, MainFormLayerIndex layer);
    // The built form of that name; layer -1 searches every layer in
    // ascending order. Null when not built or gone.
    UIBase* getFormByName(const std::string& name, MainFormLayerIndex layer);
    template <class T>
    T getFormByName(const std::string& name, MainFormLayerIndex layer) {
        return dynamic_cast<T>(getFormByName(name, layer));
    }
    // Forgets the built form (layer -1: in every layer) so that the next run
    // builds it anew; the form itself is not touched.
    void removeExistFormFromMapByName(const std::string& name, MainFormLayerIndex layer);
    // Null for a layer that never ran a form, or whose form is gone.
    UIBase* getRunningForm(MainFormLayerIndex layer) const;
    // The layer indices with a live running form, and the forms' names.
    std::vector<std::pair<MainFormLayerIndex, std::string>> getRunningFormNames() const;

    // ---- Popups ----
    // Builds the form with its enter action, adds it to the popup layer above
    // the earlier popups and pushes it. Null without a popup layer or form.
    // With blur on an empty stack the backdrop is shown on the next run.
    UIBase* popUpFormByName(const std::string& name, bool blur);
    // Pops the top popup; it is detached on the engine thread's next run.
    void removePopUpForm();
    // Takes the topmost popup of that name off the stack; detached likewise.
    void removePopUpFormByName(const std::string& name);
    // Empties the stack; every popup is detached on the next run.
    void removeAllPopUpForm();
    bool isPopUpFormExit() const;
    bool isPopUpFormExit(const std::string& name) const;
    UIBase* getTopPopUpForm() const;
    UIBase* getPopUpForm(const std::string& name) const;
    template <class T>
    T getPopUpForm(const std::string& name) const {
        return dynamic_cast<T>(getPopUpForm(name));
    }
    // The live popups, bottom first.
    std::vector<UIBase*> getPopUpForms() const;
    // The blurred screenshot under the popups (z -1 in the popup layer):
    // on fades it in over 0.3 s, off fades it out over 0.2 s and hides it.
    void showBlurEffect(bool on);
    engine::Node* getBlurBackdrop() const { return _blurBackdrop; }
    engine::RenderTexture* getBlurTexture() const { return _blurTexture; }
    // The visible-popup limit, applied after every push and removal while it
    // is above 0: the lowest popups beyond it fade out over 1.0 s and hide,
    // the others show and fade in (tag kPopUpVisibilityTag). -1: no limit.
    void setMaxVisiblePopUpCount(int count) { maxVisiblePopUpCount = count; }

    // ---- Other ----
    // Buttons read it; fires "_UIListViewPauseScrollEvent_" (true) or
    // "_UIListViewResumeScrollEvent_" (false), deferred.
    void setIgnoreScrollCheck(bool ignore);
    bool isIgnoreScrollCheck() const { return _ignoreScrollCheck; }

    void registerSkipEnterActionElement(const std::string& formName, const std::string& elementName);
    void unRegisterSkipEnterActionElement(const std::string& formName, const std::string& elementName);
    bool isElementSkipEnterAction(const std::string& formName, const std::string& elementName) const;
    bool isElementSkipOutAction(const std::string& formName, const std::string& elementName) const;

    // Retained until clearAllPreCreateUI.
    void preCreateUI(const std::string& formName, const std::string& elementName, UIBase* element);
    bool isPreCreateUIExist(const std::string& formName, const std::string& elementName) const;
    UIBase* getPreCreateUI(const std::string& formName, const std::string& elementName) const;
    void clearAllPreCreateUI();

    // ---- Refresh callbacks ----
    // Named: one callback per (name, owner), the first registration stays;
    // one without a callable is ignored.
    void registerUIRefreshFunctionWithName(const std::string& name, UIBase* owner, RefreshFunction&& fn);
    // Immediate: every callback of the name, in owner order. Deferred: one
    // task on the engine thread's queue per name until it ran, which calls
    // the callbacks registered when it runs.
    void callUIRefreshFunctionsWithName(const std::string& name, bool deferred);
    void removeUIRefreshByNameFunction(UIBase* owner);
    void removeUIRefreshByNameFunction(const std::string& name);
    bool hasUIRefreshFunctionWithName(const std::string& name, const UIBase* owner) const;
    // Plain: one per owner, a later registration replaces the earlier.
    void registerUIRefreshFunction(UIBase* owner, RefreshFunction&& fn);
    void callUIRefreshFunctions(bool deferred);
    void removeUIRefreshFunction(UIBase* owner);
    // Special: one per (form name, element name).
    void registerSpecialUIRefreshFunction(const std::string& formName, const std::string& elementName,
                                          RefreshFunction fn);
    void registerSpecialUIRefreshFunction(UIBase* element, RefreshFunction fn);
    void callSpecialUIRefreshFunctions(const std::string& formName, const std::string& elementName);
    void removeSpecialUIRefreshFunction(const std::string& formName, const std::string& elementName);
    void removeAllSpecialUIRefreshFunction();

    // ---- Settings read by the widgets ----
    int maxVisiblePopUpCount = -1;  // -1: no limit
    int singleTouchCooldown = 0;    // frames; lowered by one per frame
    int singleTouchCooldownReload = 10;
    int touchGroupMask = 1;  // elements copy it in init()
    float layoutScaleX = 1.0f;
    float layoutScaleY = 1.0f;

    static constexpr int kUIRootZOrder = 100;
    static constexpr int kPopUpVisibilityTag = 102;
    static constexpr int kMaxElementDepth = 100;
    static constexpr const char* kSingleTouchCheckerKey = "singleTouchEventCheckerUpdate";

protected:
    // A form as the tables keep it: the pointer and its life token; a form
    // that is gone reads as null.
    struct FormRef {
        UIBase* form = nullptr;
        WeakLifeToken token;
        FormRef() = default;
        explicit FormRef(UIBase* f);
        UIBase* get() const { return token.expired() ? nullptr : form; }
    };

    // Layer z-orders under the UI root (the root itself is added at 100).
    int _mainFormLayerZ = 100;
    int _spareLayerZ = 101;
    int _popUpLayerZ = 102;
    int _topLayerZ = 103;

    engine::Node* _uiRoot = nullptr;
    engine::NodeGrid* _mainFormLayer = nullptr;
    engine::Node* _popUpLayer = nullptr;
    engine::Node* _topLayer = nullptr;
    engine::Node* _spareLayer = nullptr;

    // Built forms per main form layer (not retained), and the running one.
    std::map<MainFormLayerIndex, std::map<std::string, FormRef>> _builtForms;
    std::map<MainFormLayerIndex, FormRef> _runningForms;
    // Popup stack, bottom first; gone forms are dropped before every read.
    mutable std::vector<FormRef> _popUpStack;

    engine::Node* _blurBackdrop = nullptr;
    engine::RenderTexture* _blurTexture = nullptr;  // retained
    bool _ignoreScrollCheck = false;

    std::map<int, UIControlCreateFunc> _controlCreators;
    std::map<std::string, std::map<std::string, UICustomControlCreateFunc>> _customCreators;
    std::map<std::string, std::map<std::string, UIBase*>> _preCreated;  // retained
    std::map<std::string, std::map<std::string, int>> _skipEnter;
    std::map<std::string, std::map<std::string, int>> _skipOut;

    // Named refresh callbacks; a name is pending while its queued task lives.
    std::map<std::string, std::map<UIBase*, RefreshFunction>> _namedRefresh;
    std::unordered_map<std::string, WeakLifeToken> _pendingRefreshNames;
    std::map<UIBase*, RefreshFunction> _plainRefresh;
    WeakLifeToken _plainRefreshPending;
    std::map<std::string, std::map<std::string, RefreshFunction>> _specialRefresh;

private:
    UIBase* createFormFromTree(const std::string& name, const BlockTreeData* root, const FormControlDatas& datas);
    void createElements(const BlockTreeData* node, UIBase* parent, const FormControlDatas& datas, int depth);
    const UICustomControlCreateFunc* findCustomCreator(const std::string& formName,
                                                       const std::string& elementName) const;
    void dropGonePopUps() const;
    void detachPopUpLater(const FormRef& popUp);
    void applyVisiblePopUpLimit();
    void callNamedRefreshNow(const std::string& name);
    void callPlainRefreshNow();

    // Each value once, numbered by first appearance.
    template <class T>
    struct ValuePool {
        std::map<T, int> indexOf;
        std::vector<T> values;
        int add(const T& value);
        void clear() {
            indexOf.clear();
            values.clear();
        }
    };

    void clearUIData();
    void clearUIControlData();
    const std::vector<int16_t>* findBlockData(int formIndex, int elementIndex) const;

    // "UI/uiform.bin".
    std::vector<std::string> _uiAniFiles;
    std::vector<std::string> _nameList;  // read and kept, used by nothing
    int _formCount = 0;
    std::vector<std::vector<std::vector<int16_t>>> _blockData;  // form, element, 25 values
    std::map<std::string, std::map<std::string, UIDataIndex>> _dataIndices;
    std::map<std::string, BlockTreeData*> _blockTrees;
    std::deque<BlockTreeData> _treeNodes;  // owns every tree node

    // "UI/uicontrol.bin".
    std::vector<UISourceControlType> _controlTypes;
    ValuePool<std::string> _stringPool;
    ValuePool<int> _intPool;
    ValuePool<unsigned int> _uintPool;
    ValuePool<float> _floatPool;
    std::map<std::string, FormControlDatas> _controlDatas;
};

}  // namespace kx
