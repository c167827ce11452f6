/*
 * Fills the form system's creator table with one default creator for each control type index. The
 * creators are instantiations of createUIControl, so building a control of type 5, for example,
 * goes from the index through the table to a new UICheckBox. Each instantiation constructs its
 * widget class and needs the full definition, which is why the widget headers are included here.
 */
#include "orvelCore/ui/UIDefaultCreater.h"

#include "orvelCore/ui/UIAniBox.h"
#include "orvelCore/ui/UIBGSprite.h"
#include "orvelCore/ui/UIButton.h"
#include "orvelCore/ui/UICheckBox.h"
#include "orvelCore/ui/UICheckBoxGroup.h"
#include "orvelCore/ui/UIClipBox.h"
#include "orvelCore/ui/UIControlType.h"
#include "orvelCore/ui/UIDynamicCheckBoxGroup.h"
#include "orvelCore/ui/UIEditBox.h"
#include "orvelCore/ui/UIFlowLayoutPanel.h"
#include "orvelCore/ui/UIJoyStick.h"
#include "orvelCore/ui/UIJoyStickWithFourButton.h"
#include "orvelCore/ui/UILabelFNT.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIListView.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UIMultiLayerCheckBoxGroup.h"
#include "orvelCore/ui/UIParticleBox.h"
#include "orvelCore/ui/UIPlaceholderControl.h"
#include "orvelCore/ui/UIProgressBar.h"
#include "orvelCore/ui/UIRelativeBox.h"
#include "orvelCore/ui/UIRichTextSimple.h"
#include "orvelCore/ui/UIScale9SpriteBox.h"
#include "orvelCore/ui/UIShrinkGroup.h"
#include "orvelCore/ui/UISkillButton.h"
#include "orvelCore/ui/UISlider.h"
#include "orvelCore/ui/UIVideoPlayBox.h"

namespace kx {

void registerUIDefaultCreater() {
    // One line per control type, in index order; a type whose widget the
    // framework lacks builds a placeholder element.
    const UIManager::UIControlCreateFunc placeholder = createUIControl<UIPlaceholderControl>;
    // The place in this array is the key, and the numbers in the comments are not checked by the
    // compiler: swapping two lines would make layouts build the wrong widgets. The array bound is
    // UIControlType_Count, so an extra entry does not compile, but a missing one leaves an empty
    // creator at the end. A new type therefore needs its enumerator before the count and its line
    // here at the same index.
    const UIManager::UIControlCreateFunc creators[UIControlType_Count] = {
        /* 0 UIAniBox */ createUIControl<UIAniBox>,
        /* 1 UIButton */ createUIControl<UIButton>,
        /* 2 UILabelTTF */ createUIControl<UILabelTTF>,
        /* 3 UILabelFNT */ createUIControl<UILabelFNT>,
        /* 4 UIProgressBar */ createUIControl<UIProgressBar>,
        /* 5 UICheckBox */ createUIControl<UICheckBox>,
        /* 6 UICheckBoxGroup */ createUIControl<UICheckBoxGroup>,
        /* 7 UIMultiLayerCheckBoxGroup */ createUIControl<UIMultiLayerCheckBoxGroup>,
        /* 8 UIListView */ createUIControl<UIListView>,
        /* 9 UISkillButton */ createUIControl<UISkillButton>,
        /* 10 UIJoyStick */ createUIControl<UIJoyStick>,
        /* 11 UISlider */ createUIControl<UISlider>,
        /* 12 UIRichTextSimple */ createUIControl<UIRichTextSimple>,
        /* 13 UIEditBox */ createUIControl<UIEditBox>,
        /* 14 UIJoyStickWithFourButton */ createUIControl<UIJoyStickWithFourButton>,
        /* 15 UIFlowLayoutPanel */ createUIControl<UIFlowLayoutPanel>,
        /* 16 UIShrinkGroup */ createUIControl<UIShrinkGroup>,
        /* 17 UIParticleBox */ createUIControl<UIParticleBox>,
        /* 18 UIScale9SpriteBox */ createUIControl<UIScale9SpriteBox>,
        /* 19 UIVideoPlayBox */ createUIControl<UIVideoPlayBox>,
        /* 20 UIClipBox */ createUIControl<UIClipBox>,
        /* 21 UIRelativeBox */ createUIControl<UIRelativeBox>,
        /* 22 UIBGSprite */ createUIControl<UIBGSprite>,
        /* 23 UIDynamicCheckBoxGroup */ createUIControl<UIDynamicCheckBoxGroup>,
    };
    UIManager* ui = SingletonT<UIManager>::getInstance();
    // The loop covers 0 to 23; UIControlType_Form (-1) stands for a whole form and gets no creator
    // here.
    for (int type = 0; type < UIControlType_Count; ++type) ui->registerUIControlCreateFunc(type, creators[type]);
}

}  // namespace kx
