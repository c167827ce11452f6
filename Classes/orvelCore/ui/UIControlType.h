#pragma once

namespace kx {

// The control type index: the position of a control's type in the type
// table of "UI/uicontrol.bin" and the key of its creator. The editor's table
// is in this order.
enum UIControlType : int {
    UIControlType_AniBox = 0,
    UIControlType_Button = 1,
    UIControlType_LabelTTF = 2,
    UIControlType_LabelFNT = 3,
    UIControlType_ProgressBar = 4,
    UIControlType_CheckBox = 5,
    UIControlType_CheckBoxGroup = 6,
    UIControlType_MultiLayerCheckBoxGroup = 7,
    UIControlType_ListView = 8,
    UIControlType_SkillButton = 9,
    UIControlType_JoyStick = 10,
    UIControlType_Slider = 11,
    UIControlType_RichTextSimple = 12,
    UIControlType_EditBox = 13,
    UIControlType_JoyStickWithFourButton = 14,
    UIControlType_FlowLayoutPanel = 15,
    UIControlType_ShrinkGroup = 16,
    UIControlType_ParticleBox = 17,
    UIControlType_Scale9SpriteBox = 18,
    UIControlType_VideoPlayBox = 19,
    UIControlType_ClipBox = 20,
    UIControlType_RelativeBox = 21,
    UIControlType_BGSprite = 22,
    UIControlType_DynamicCheckBoxGroup = 23,
    UIControlType_Count = 24,
    // Stands for a whole form in CustomControlCreateFuncParameters.
    UIControlType_Form = -1,
};

}  // namespace kx
