#pragma once

#include <functional>
#include <string>

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UICustomBase.h"

namespace kx {
class UIEditBox;
}

// The nickname entry of the leaderboard ("player_id"): the field "tb1"
// starts with the stored nickname, "bt2" confirms. An acceptable name (see
// checkNameInappropriate) is stored, marks the nickname as chosen, closes
// the form through its exit action and then runs confirmCallback; any other
// text leaves the user data alone and shows the tip "tb5" in "or6" for a
// moment. The text is the player's own input; only names of ASCII letters,
// digits and spaces are ever stored.
class UIFormPlayerId : public kx::CreateSimpleT<UIFormPlayerId, kx::UICustomBase> {
public:
    static constexpr const char* kFormName = "player_id";
    // Longest accepted nickname, in bytes.
    static constexpr size_t kMaxNameBytes = 20;
    // The error tip's game action; it removes itself afterwards.
    static constexpr int kErrorTipActionId = 101;

    explicit UIFormPlayerId(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormPlayerId() override;

    // Finds the field and the confirm button, fills the field with the
    // stored nickname and its placeholder with its localised text, and binds
    // the confirm handler straight to the button's touch end.
    void initBase();
    // True when enteredName is acceptable (the name notwithstanding): not
    // only spaces (nor empty), at most 20 bytes, and ASCII letters, digits
    // and spaces only.
    bool checkNameInappropriate() const;
    // A new tip "tb5" in "or6" that shows (game action 101) and then goes;
    // nothing when the form data lacks either.
    void showError();

    kx::UIEditBox* editBox = nullptr;  // "tb1"
    kx::UIBase* okButton = nullptr;    // "bt2"
    std::string enteredName;           // the text of the last confirmation
    // Run after a name was stored and the form began to close; the
    // leaderboard screen sets it right after opening the popup.
    std::function<void()> confirmCallback;

private:
    void onConfirm();
};
