#pragma once

// What the play scene's back key needs of the endless result popup ("lose",
// UIFormLose): while its unlock animation runs the key leaves the popup
// alone; otherwise it fires the popup's close event.
class BackKeyResultPopUp {
public:
    virtual ~BackKeyResultPopUp() = default;
    virtual bool isNeedShowEffect() const = 0;
};
