/*
 * Maps the sound switch to one of two button animations and leaves other kinds of element
 * untouched.
 */
#include "screens/SoundButtonLook.h"

#include "orvelCore/ui/UIAniBox.h"

void SoundButtonLook::show(kx::UIBase* button, bool soundOn) {
    auto* box = dynamic_cast<kx::UIAniBox*>(button);
    if (!box) return;
    box->setAnimationIDByEditorAniID(soundOn ? kx::UIAniBox::EditorAni_First : kx::UIAniBox::EditorAni_Second,
                                     kx::PlayOnce, nullptr);
}
