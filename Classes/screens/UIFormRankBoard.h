#pragma once

#include "engine/base/Vec2.h"
#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"

namespace kx {
class Spine;
class UIButton;
class UICheckBox;
class UIListView;
}  // namespace kx

namespace orvel {

// The leaderboard popup ("rank"). The Local tab (shown first) holds the
// player's five period bests and a play button (hidden over the play
// scene); the Global tab the month's board from the rank server in a pooled
// list of RankBoardItem rows, with a "loading" animation while it is awaited.
// The first Global visit asks for a nickname ("player_id"). The check boxes
// "bt3" (Global) and "bt2" (Local) switch the tabs; "bt1" closes.
class UIFormRankBoard : public kx::CreateSimpleT<UIFormRankBoard, kx::UICustomBase> {
public:
    enum ShowFormType : int { Global = 0, Local = 1 };

    static constexpr const char* kFormName = "rank";
    static constexpr const char* kGlobalListEvent = "UIFormRankBoardGlobalInitList";
    static constexpr const char* kLoadingEvent = "RefreshLoading";
    static constexpr int kUnusedCloseActionId = 87;
    static constexpr int kPooledRows = 12;
    static constexpr float kAwayY = 10000.f;
    static constexpr int kNicknameZOrder = 100;

    explicit UIFormRankBoard(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormRankBoard() override;

    void initBase();
    void initCheckBox();
    void registRefershFunc();
    void initButton();
    void enterForm();
    void pullLocalInfo();
    void pullGlobalInfo();
    void initGlobalList();
    // Nothing in the game calls these three.
    void switchList(ShowFormType type, bool flag);
    void enableOtherCheckBox(ShowFormType type);
    void setLoadingVisible(bool visible);

    void onEnter() override;

    int getShowType() const { return _showType; }
    bool isGlobalListInit() const { return _isGlobalListInit; }
    bool hasNetworkAtEntry() const { return _hasNetwork; }
    kx::UIListView* getGlobalList() const { return _globalList; }
    kx::UIListView* getLocalView() const { return _localView; }
    kx::Spine* getLoading() const { return _loading; }
    kx::UIBase* getBestPoint() const { return _bestPoint; }

private:
    void showGlobal();
    void showLocal();
    void refreshList();
    void refreshLoading();
    void onGlobalBoxChanged();
    void onLocalBoxChanged();
    void onNicknameConfirmed();
    void fillRow(engine::Node* row, int index);
    // Fires the list refresh on the next turn of the engine thread.
    static void requestListRefresh();

    kx::UIListView* _globalList = nullptr;  // "tb1"
    kx::UIListView* _localView = nullptr;   // "tb7"
    kx::Spine* _loading = nullptr;
    kx::UICheckBox* _globalCheckBox = nullptr;  // "bt3"
    kx::UICheckBox* _localCheckBox = nullptr;   // "bt2"
    engine::Vec2 _globalListPos;
    engine::Vec2 _localViewPos;
    bool _isGlobalListInit = false;
    bool _hasNetwork = false;
    int _showType = Global;
    kx::UIButton* _closeButton = nullptr;  // "bt1"
    kx::UIBase* _bestPoint = nullptr;      // "best_point" / "or2"
};

}  // namespace orvel
