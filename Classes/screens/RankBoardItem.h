#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "online/RankBoardUserInfo.h"

namespace kx {
class UIBase;
}

// One row of the leaderboard's global list: the form data "rank"'s element
// "or8" with its children. Another player's row shows "or5", the player's own
// "or6"; places 1 to 3 show the medals "or9" to "or11" and no number, places
// from 4 on "or12" and the number; the flag stands in "or7".
class RankBoardItem : public engine::Node {
public:
    static constexpr int kFlagTag = 10001;
    static constexpr int kEnterActionId = 91;
    static constexpr const char* kFlagFrameFormat = "flag/%s@2x.png";

    // A new row (autoreleased), or null when initialisation fails.
    static RankBoardItem* create();
    ~RankBoardItem() override;
    bool init() override;

    // Shows the entry. A row is refilled as the pooled list scrolls, so every
    // part of its look is set each time.
    void initWith(const RankBoardUserInfo& info);
    // The flag of the country code in the control of that name: the frame
    // "flag/CODE@2x.png" of the sprite-frame cache. A code without a frame
    // hides the flag the row showed before (a refilled row must not keep
    // another player's country); one with a frame shows it again.
    void changeCountry(const std::string& controlName, const std::string& code);
    // Hides the row, then shows it after the delay with game action 91; only
    // the first time (the row is then initialised for good).
    void runEnterAction(float delay);
    void setIsNodeInit(bool value) { _isNodeInit = value; }
    bool isNodeInit() const { return _isNodeInit; }

    kx::UIBase* getItemUI() const { return _itemUI; }
    bool isSelfRow() const { return _isSelf; }
    const RankBoardUserInfo& getUserInfo() const { return _userInfo; }

private:
    kx::UIBase* control(const std::string& name) const;
    void show(const std::string& name, bool visible) const;
    void write(const std::string& name, const std::string& text) const;
    void write(const std::string& name, int number) const;

    kx::UIBase* _itemUI = nullptr;
    bool _isSelf = false;
    bool _isNodeInit = false;
    RankBoardUserInfo _userInfo;
};
