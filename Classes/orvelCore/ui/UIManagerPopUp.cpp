// The form system's popup stack, its visible-popup limit and the blurred
// backdrop under the popups.
#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/sched/Scheduler.h"
#include "orvelCore/core/Tools.h"
#include "orvelCore/ui/SpriteBlur.h"
#include "orvelCore/ui/UIBase.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

namespace {

constexpr float kPopUpFadeSeconds = 1.0f;
constexpr float kBackdropFadeInSeconds = 0.3f;
constexpr float kBackdropFadeOutSeconds = 0.2f;
constexpr float kBackdropBlurRadius = 16.0f;
constexpr float kBackdropBlurSamples = 4.0f;

// The task runs later, when the caller's locals may be gone, so it has to capture them by value.
void runOnEngineThread(std::function<void()> task) {
    engine::Director::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(task));
}

}  // namespace

// The stack doesn't keep its forms alive, so entries can outlast them. Methods here call this
// first and may then use ref.form directly. It is const so that the getters can call it, although
// it shortens the stack.
void UIManager::dropGonePopUps() const {
    std::erase_if(_popUpStack, [](const FormRef& ref) { return ref.get() == nullptr; });
}

// Works on copies of the pointer and the token, so the stack entry may be erased right after the
// call. If the form is gone before the task runs, the expired token keeps the pointer from being
// used.
void UIManager::detachPopUpLater(const FormRef& popUp) {
    runOnEngineThread([form = popUp.form, token = popUp.token] {
        if (token.expired()) return;
        form->removeFromParent();
    });
}

// Returns null and leaves the stack unchanged when there is no popup layer or the form can't be
// created. The returned form is a child of the layer, not the caller's to free.
UIBase* UIManager::popUpFormByName(const std::string& name, bool blur) {
    if (!_popUpLayer) return nullptr;
    UIBase* form = createFormByName(name, true);
    if (!form) return nullptr;
    dropGonePopUps();
    // Tested before the new form is pushed, so the backdrop is requested for the first popup and
    // not for those stacked on it. Gone entries had to be dropped first or they would count as
    // open.
    if (blur && _popUpStack.empty()) runOnEngineThread([this] { showBlurEffect(true); });
    _popUpLayer->addChild(form);
    _popUpStack.emplace_back(form);
    applyVisiblePopUpLimit();
    return form;
}

void UIManager::removePopUpForm() {
    dropGonePopUps();
    if (_popUpStack.empty()) return;
    // A copy, because pop_back destroys the entry.
    const FormRef top = _popUpStack.back();
    _popUpStack.pop_back();
    if (_popUpStack.empty()) runOnEngineThread([this] { showBlurEffect(false); });
    detachPopUpLater(top);
    // Closing one popup can bring back another: with a limit of 2 and A, B, C open, A is hidden,
    // and closing C shows it again.
    applyVisiblePopUpLimit();
}

void UIManager::removePopUpFormByName(const std::string& name) {
    dropGonePopUps();
    // Searches from the top, so of several popups with the same name the latest is closed.
    auto it = std::find_if(_popUpStack.rbegin(), _popUpStack.rend(),
                           [&](const FormRef& ref) { return ref.form->getFormName() == name; });
    if (it != _popUpStack.rend()) {
        const FormRef closed = *it;
        // A reverse iterator's base is one place further on, hence the step. With A, B, C and the
        // match at B, it.base() is C and std::next(it).base() is B.
        _popUpStack.erase(std::next(it).base());
        if (_popUpStack.empty()) runOnEngineThread([this] { showBlurEffect(false); });
        detachPopUpLater(closed);
    }
    applyVisiblePopUpLimit();
}

void UIManager::removeAllPopUpForm() {
    dropGonePopUps();
    // Each queued removal has its own copies, so the stack can be emptied at once.
    for (const FormRef& ref : _popUpStack) detachPopUpLater(ref);
    _popUpStack.clear();
}

bool UIManager::isPopUpFormExit() const {
    dropGonePopUps();
    return !_popUpStack.empty();
}

bool UIManager::isPopUpFormExit(const std::string& name) const { return getPopUpForm(name) != nullptr; }

UIBase* UIManager::getTopPopUpForm() const {
    dropGonePopUps();
    return _popUpStack.empty() ? nullptr : _popUpStack.back().form;
}

UIBase* UIManager::getPopUpForm(const std::string& name) const {
    dropGonePopUps();
    for (auto it = _popUpStack.rbegin(); it != _popUpStack.rend(); ++it)
        if (it->form->getFormName() == name) return it->form;
    return nullptr;
}

// Ordered from the bottom of the stack to the top.
std::vector<UIBase*> UIManager::getPopUpForms() const {
    dropGonePopUps();
    std::vector<UIBase*> forms;
    forms.reserve(_popUpStack.size());
    for (const FormRef& ref : _popUpStack) forms.push_back(ref.form);
    return forms;
}

// Keeps the topmost maxVisiblePopUpCount forms showing and fades out those below; 0 or less
// switches the limit off. With 5 open and a limit of 3, hidden is 2, so positions 0 and 1 go.
// Under the limit hidden is negative and no form is faded out.
void UIManager::applyVisiblePopUpLimit() {
    if (maxVisiblePopUpCount <= 0) return;
    dropGonePopUps();
    const int count = static_cast<int>(_popUpStack.size());
    const int hidden = count - maxVisiblePopUpCount;
    for (int i = 0; i < count; ++i) {
        UIBase* form = _popUpStack[static_cast<size_t>(i)].form;
        if (i < hidden && hidden > 0) {
            if (!form->isVisible()) continue;
            // Stopping by tag ends an earlier visibility fade without touching the form's other
            // actions.
            form->stopAllActionsByTag(kPopUpVisibilityTag);
            auto* fade = engine::Sequence::create({engine::FadeOut::create(kPopUpFadeSeconds), engine::Hide::create()});
            fade->setTag(kPopUpVisibilityTag);
            form->runAction(fade);
        } else if (!form->isVisible()) {
            form->stopAllActionsByTag(kPopUpVisibilityTag);
            // An invisible node isn't drawn, so it must be switched on before the fade can be
            // seen.
            form->setVisible(true);
            auto* fade = engine::FadeIn::create(kPopUpFadeSeconds);
            fade->setTag(kPopUpVisibilityTag);
            form->runAction(fade);
        }
    }
}

// Switching off fades and hides the backdrop but keeps it and its texture for the next time.
// Switching on takes a new picture into the same texture, which the backdrop's sprite already
// shows.
void UIManager::showBlurEffect(bool on) {
    if (!on) {
        if (!_blurBackdrop) return;
        _blurBackdrop->stopAllActions();
        _blurBackdrop->runAction(
            engine::Sequence::create({engine::FadeOut::create(kBackdropFadeOutSeconds), engine::Hide::create()}));
        return;
    }
    if (!_popUpLayer) return;

    auto* director = engine::Director::getInstance();
    const engine::Size win = director->getWinSize();
    if (!_blurTexture) {
        _blurTexture = engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
        if (!_blurTexture) return;
        // Holds a reference of its own, so the texture outlives this call and is reused.
        _blurTexture->retain();
    }
    // The running scene as it is, then the blur of it drawn back over it.
    Tools::screenShot(_blurTexture, false, nullptr, nullptr);
    // If the blur sprite can't be made, the plain picture stays in the texture and is shown
    // unblurred.
    if (SpriteBlur* blurred = SpriteBlur::create(_blurTexture->getSprite(), kBackdropBlurRadius, kBackdropBlurSamples)) {
        blurred->setRotationSkewX(180);
        blurred->setPosition(blurred->getContentSize().width / 2, blurred->getContentSize().height / 2);
        _blurTexture->begin();
        // The sprite is not part of the scene, so it is drawn by hand, between begin and end to
        // land in the texture.
        blurred->visit(director->getRenderer(), engine::Mat4::IDENTITY, 0);
        _blurTexture->end();
    }

    if (!_blurBackdrop) {
        engine::Node* backdrop = engine::Node::create();
        engine::Sprite* shown = engine::Sprite::createWithTexture(_blurTexture->getTexture());
        if (!backdrop || !shown) return;
        // The fades run on this plain node, which draws nothing; cascading passes its opacity on
        // to the sprite.
        backdrop->setCascadeOpacityEnabled(true);
        shown->setRotationSkewX(180);
        shown->setPosition(win.width / 2, win.height / 2);
        backdrop->addChild(shown);
        // The negative order puts the backdrop beneath the popup forms in the same layer.
        _popUpLayer->addChild(backdrop, -1);
        _blurBackdrop = backdrop;
    }
    // A fade-out may still be running, and its final Hide would switch off the backdrop just
    // shown.
    _blurBackdrop->stopAllActions();
    _blurBackdrop->setVisible(true);
    _blurBackdrop->runAction(engine::FadeIn::create(kBackdropFadeInSeconds));
}

}  // namespace kx
