/*
 * Fills the revive form with the score, the board picture and small copies of the tray pieces, and
 * ties its two buttons to callbacks supplied by the opener. initUI and the two setters do not
 * depend on each other, so they can be called in any order. A control the form lacks is skipped
 * and the rest is still set up.
 */
#include "screens/UIFormContinue.h"

#include <array>

#include "board/ObjMode.h"
#include "foundation/STools.h"
#include "orvelCore/ui/UILabelBase.h"

namespace {

constexpr std::array<const char*, 3> kPieceContainers = {"or5", "or6", "or7"};

}  // namespace

UIFormContinue::UIFormContinue(kx::CustomControlCreateFuncParameters&& parameters) {
    initWith(std::move(parameters));
}

UIFormContinue::~UIFormContinue() = default;

void UIFormContinue::initUI(int score, engine::Node* snapshot, std::vector<ObjMode*> pieces) {
    const std::string& form = getFormName();
    if (auto* label = dynamic_cast<kx::UILabelBase*>(findChildByName(form, "tb2"))) label->setString(score);
    if (kx::UIBase* board = findChildByName(form, "or3")) {
        // Makes a fade of "or3" reach the snapshot added under it.
        board->setCascadeOpacityEnabled(true);
        if (snapshot) board->addChild(snapshot);
    }
    for (size_t slot = 0; slot < kPieceContainers.size() && slot < pieces.size(); ++slot) {
        const ObjMode* piece = pieces[slot];
        kx::UIBase* container = findChildByName(form, kPieceContainers[slot]);
        // A null piece leaves its own container empty and does not shift the later ones: {A, null,
        // C} fills "or5" and "or7".
        if (!piece || !container) continue;
        ObjMode* miniature = piece->clone();
        if (!miniature) continue;
        miniature->setGrey(true);
        miniature->setScale(miniature->isLongLine() ? kLongLineScale : kPieceScale);
        container->addChild(miniature);
    }
}

void UIFormContinue::setPlayADCallback(kx::UIBase::TouchCallback callback) { bindButton("bt2", std::move(callback)); }

void UIFormContinue::setCloseCallback(kx::UIBase::TouchCallback callback) { bindButton("bt1", std::move(callback)); }

void UIFormContinue::bindButton(const char* name, kx::UIBase::TouchCallback callback) {
    kx::UIBase* button = findChildByName(getFormName(), name);
    if (!button) return;
    button->setTouchEndCallback(std::move(callback));
    STools::ButtonBindSound(button, STools::kButtonPushSound);
}
