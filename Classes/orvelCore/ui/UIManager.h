#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Rect.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/ui/BlockTreeData.h"
#include "orvelCore/ui/UISourceControlData.h"
#include "orvelCore/ui/UISourceControlType.h"

namespace engine {
class Node;
}

namespace kx {

class InputStream;
class UIBase;

// The form system. It holds, per scene, the UI root's layers, the built and
// running forms of each main form layer, the popup stack, the blurred
// backdrop and the plain and special refresh callbacks; a new scene drops all
// of that through clearSceneState().
//
// It also holds, for the whole run, the form layouts of "UI/uiform.bin" and
// the control definitions of "UI/uicontrol.bin", read once at start.
class UIManager {
public:
    using MainFormLayerIndex = int;
    using RefreshFunction = std::function<void()>;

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

    using FormControlDatas = std::map<std::string, UISourceControlData>;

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

private:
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
