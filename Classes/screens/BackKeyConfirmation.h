#pragma once

#include <functional>

// What the play scene's back key needs of the daily challenge's confirmation
// ("sure", UIFormSure): it shows the leave-the-challenge text and runs
// `onOK` on its OK button. The form does not close itself on OK; `onOK` does.
class BackKeyConfirmation {
public:
    virtual ~BackKeyConfirmation() = default;
    virtual void showLeaveChallenge(std::function<void()> onOK) = 0;
};
