// `--preview form:NAME` and `--preview popup:NAME`: a form of the pack running on the main form
// layer of the preview scene's UI root, or a popup of the pack pushed over an empty form.
// Controls whose widget the framework does not have yet are placeholders that draw nothing; the
// preview outlines each of them (a colour per control type) so the layout can be seen. A form's
// progress bar "tb1" fills from 0 to 100 in about two seconds and logs
// "blockpuzzle: progress tb1 finished". Popups pushed while the preview runs (by a scripted tap on a
// button, say) are logged as they open.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "desktop/preview/PreviewRegistry.h"
#include "engine/base/Log.h"
#include "engine/render/DrawNode.h"
#include "engine/render/NodeGrid.h"
#include "engine/scene/Scene.h"
#include "orvelCore/ui/ProgressUpdateHelper.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"
#include "orvelCore/ui/UIPlaceholderControl.h"
#include "orvelCore/ui/UIProgressBar.h"

namespace {

constexpr const char* kPopUpWatchKey = "FormPreviewPopUpWatch";

// The elements of the form's tree, the form itself not counted.
int countElements(const kx::UIBase* element) {
    int n = 0;
    for (const kx::UIBase* child : element->getChildElements()) n += 1 + countElements(child);
    return n;
}

void outlinePlaceholders(kx::UIBase* element) {
    for (kx::UIBase* child : element->getChildElements()) {
        if (auto* placeholder = dynamic_cast<kx::UIPlaceholderControl*>(child)) {
            const engine::Size& size = placeholder->getContentSize();
            const unsigned type = static_cast<unsigned>(placeholder->getControlType());
            const engine::Color4F colour(0.35f + 0.6f * static_cast<float>((type * 37u) % 7u) / 6.f,
                                         0.35f + 0.6f * static_cast<float>((type * 53u) % 5u) / 4.f,
                                         0.35f + 0.6f * static_cast<float>((type * 71u) % 3u) / 2.f, 1.f);
            if (auto* outline = engine::DrawNode::create(2.f)) {
                const engine::Vec2 low(-size.width / 2, -size.height / 2), high(size.width / 2, size.height / 2);
                outline->drawSolidRect(low, high, engine::Color4F(colour.r, colour.g, colour.b, 0.25f));
                outline->drawRect(low, high, colour);
                placeholder->addChild(outline, -1);
            }
        }
        outlinePlaceholders(child);
    }
}

// A loading bar "tb1" of the form fills once from 0 to 100, as the title's does while the game
// loads, and says when it is full.
void fillLoadingBar(kx::UIBase* form, const std::string& formName) {
    auto* bar = dynamic_cast<kx::UIProgressBar*>(form->findChildByName(formName, "tb1"));
    if (!bar) return;
    ProgressUpdateHelper* helper = ProgressUpdateHelper::Create(form, bar);
    if (!helper) return;
    helper->setOnFinishCallback([] { engine::log("blockpuzzle: progress tb1 finished"); });
    helper->start(0, 100, 100, 1);
}

// Logs "blockpuzzle: popup NAME opened" once for every popup pushed after the preview began
// (a button's click action, say), by looking at the popup stack every frame.
void watchPopUps(engine::Scene* scene) {
    auto known = std::make_shared<std::vector<kx::WeakLifeToken>>();
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    for (const kx::UIBase* popUp : ui->getPopUpForms()) known->push_back(popUp->getLifeToken());
    scene->schedule(
        [known, ui](float) {
            std::erase_if(*known, [](const kx::WeakLifeToken& token) { return token.expired(); });
            for (const kx::UIBase* popUp : ui->getPopUpForms()) {
                const kx::LifeToken token = popUp->getLifeToken().lock();
                const bool seen = std::any_of(known->begin(), known->end(),
                                              [&](const kx::WeakLifeToken& k) { return k.lock() == token; });
                if (seen) continue;
                known->push_back(token);
                engine::log("blockpuzzle: popup %s opened", popUp->getFormName().c_str());
            }
        },
        kPopUpWatchKey);
}

desktop::Preview makeForm(const desktop::PreviewContext& ctx) {
    if (ctx.name.empty()) return desktop::Preview::failure("form: needs a form name");
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    ui->initUISystem(ctx.scene);
    ui->runWithFormByName(ctx.name, 0);
    kx::UIBase* form = ui->getRunningForm(0);
    if (!form) return desktop::Preview::failure("no form named '" + ctx.name + "' in the pack");
    outlinePlaceholders(form);
    fillLoadingBar(form, ctx.name);
    engine::log("blockpuzzle: form %s running with %d elements", ctx.name.c_str(), countElements(form));
    watchPopUps(ctx.scene);
    return desktop::Preview::of(nullptr);
}

desktop::Preview makePopUp(const desktop::PreviewContext& ctx) {
    if (ctx.name.empty()) return desktop::Preview::failure("popup: needs a form name");
    auto* ui = kx::SingletonT<kx::UIManager>::getInstance();
    ui->initUISystem(ctx.scene);
    kx::UIBase* under = kx::UIBase::create();
    if (!under || !ui->getMainFormLayer()) return desktop::Preview::failure("the form system could not be set up");
    ui->getMainFormLayer()->addChild(under);
    kx::UIBase* popUp = ui->popUpFormByName(ctx.name, false);
    if (!popUp) return desktop::Preview::failure("no form named '" + ctx.name + "' in the pack");
    outlinePlaceholders(popUp);
    engine::log("blockpuzzle: popup %s open with %d elements", ctx.name.c_str(), countElements(popUp));
    watchPopUps(ctx.scene);
    return desktop::Preview::of(nullptr);
}

const desktop::PreviewKind kForm("form", "NAME: a form of the pack, running on the main form layer", makeForm);
const desktop::PreviewKind kPopUp("popup", "NAME: a form of the pack as a popup over an empty form", makePopUp);

}  // namespace
