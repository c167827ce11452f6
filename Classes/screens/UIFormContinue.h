#pragma once

#include <vector>

#include "orvelCore/core/CreateSimpleT.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UICustomBase.h"

namespace engine {
class Node;
}
class ObjMode;

// The revive offer of a finished endless game ("continue"): the final score
// in "tb2", the board picture in "or3" and greyed miniatures of the pieces
// left in the tray in "or5", "or6" and "or7" (slots 0, 1 and 2). "bt2"
// watches the video, "bt1" declines; both are bound straight to their
// touch-end callbacks, and the form never closes itself: the opener's
// callbacks decide.
class UIFormContinue : public kx::CreateSimpleT<UIFormContinue, kx::UICustomBase> {
public:
    static constexpr const char* kFormName = "continue";
    // Miniature scales of the tray pieces: long lines and the rest.
    static constexpr float kLongLineScale = 0.25f;
    static constexpr float kPieceScale = 0.3f;

    explicit UIFormContinue(kx::CustomControlCreateFuncParameters&& parameters);
    ~UIFormContinue() override;

    // The score, the snapshot (made by the caller for the size of "or3"),
    // and the tray's pieces by slot: a greyed clone of every piece that is
    // not null goes into its slot's container; the pieces themselves are
    // not changed. Slots past the third are ignored.
    void initUI(int score, engine::Node* snapshot, std::vector<ObjMode*> pieces);
    // The video button "bt2": the callback gets the pressed button.
    void setPlayADCallback(kx::UIBase::TouchCallback callback);
    // The decline button "bt1".
    void setCloseCallback(kx::UIBase::TouchCallback callback);

private:
    void bindButton(const char* name, kx::UIBase::TouchCallback callback);
};
