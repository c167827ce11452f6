// The tab bar: building from the control data, geometry, looks, touches and
// the per-frame apply of a selection. Pages: UIDynamicCheckBoxGroupPages.cpp.
#include "orvelCore/ui/UIDynamicCheckBoxGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "orvelCore/core/GlobleConfig.h"
#include "orvelCore/core/MultiLanguageManager.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/core/Tools.h"
#include "orvelCore/effects/AniPlayer.h"
#include "orvelCore/effects/BaseAniPlayer.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "orvelCore/ui/UIAniBox.h"
#include "orvelCore/ui/UIControlParameters.h"
#include "orvelCore/ui/UILabelTTF.h"
#include "orvelCore/ui/UIManager.h"

namespace kx {

// Builds a row of tabs in which the current tab may have its own width, and moves it to a new
// layout when the selection changes. One initWith builds from control data, the other a fixed bar
// from two images; both fill _tabs and _tips in tab order inside _container. Touches and
// setCurLayerIndex change only _currentTab and _dirty, and update() then applies images, widths,
// places, labels, page and callbacks in one pass. The geometry helpers derive everything from
// _currentTab, _normalWidth and _selectedWidth, so these must be set before a tab is placed.
int designItemWidth = 960;
bool UIDynamicCheckBoxGroup::bTouchScroll = true;
float UIDynamicCheckBoxGroup::tipNodeOffsetXInSelect = 0.f;
const engine::Rect UIDynamicCheckBoxGroup::kCodeBarRect(22, 622, 1300, 128);

namespace {

// The values are positions in the control's parameter data, so they must stay in step with that
// data; renumbering one would read a different field. Position 25 has no name because nothing here
// reads it.
enum Param : int {
    EnterAction = 0,
    OutAction = 1,
    TabCount = 2,
    NormalImage = 3,
    SelectedImage = 4,
    InitialTab = 5,
    SelectedPercent = 6,
    Actions = 7,
    NormalOffsetX = 8,
    NormalOffsetY = 9,
    SelectedOffsetX = 10,
    SelectedOffsetY = 11,
    OffsetMoveDuration = 12,
    OffsetEase = 13,
    LabelTexts = 14,
    LabelPrototype = 15,
    LabelX = 16,
    LabelY = 17,
    LabelModeParam = 18,
    SwitchDuration = 19,
    SwitchEase = 20,
    PageNames = 21,
    SwitchedOffBelow = 22,
    LayerZOrder = 23,
    KeepTouch = 24,
    SelectionAction = 26,
    UnopenedImage = 27,
    UnopenedTabs = 28,
    UnopenedOffsetX = 29,
    UnopenedOffsetY = 30,
    HighlightImage = 31,
    HighlightEase = 32,
    PageSwitchActions = 33,
};

enum LabelMode : int { Label_Always = 0, Label_Never = 1, Label_CurrentOnly = 2, Label_OthersOnly = 3 };

// The stretchable tabs of the code-made bar: a 200 x 128 image, these insets.
const engine::Rect kCodeTabInsets(4, 4, 192, 120);

UIManager* ui() { return SingletonT<UIManager>::getInstance(); }
const engine::Size& designSize() { return SingletonT<GlobleConfig>::getInstance()->designSize; }

// An empty name gives a null texture. Code further on accepts that: scaleTo returns 0, and the
// code-made bar keeps the image it already shows.
engine::Texture2D* loadImage(const std::string& file) {
    if (file.empty()) return nullptr;
    return engine::Director::getInstance()->getTextureCache()->addImage(file);
}

float pixelWidth(const engine::Texture2D* texture) {
    return texture ? static_cast<float>(texture->getPixelsWide()) : 0.f;
}

// width / the image's pixel width; 0 without an image (no division by zero).
float scaleTo(float width, const engine::Texture2D* texture) {
    const float px = pixelWidth(texture);
    return px > 0 ? width / px : 0.f;
}

// Runs `action` tagged kTweenTag on `node`, replacing the one running there.
void tween(engine::Node* node, engine::FiniteTimeAction* action) {
    // Because all tweens share one tag, a node can carry only one of them at a time. That is why
    // update() scales the background but moves the tab node: on the same node the second tween
    // would stop the first.
    if (!node || !action) return;
    node->stopActionByTag(UIDynamicCheckBoxGroup::kTweenTag);
    action->setTag(UIDynamicCheckBoxGroup::kTweenTag);
    node->runAction(action);
}

}  // namespace

UIDynamicCheckBoxGroup::DynamicControlNode::~DynamicControlNode() = default;

UIDynamicCheckBoxGroup::UIDynamicCheckBoxGroup() = default;

UIDynamicCheckBoxGroup::UIDynamicCheckBoxGroup(const std::string& formName, const std::string& elementName,
                                               const UISourceControlData& data) {
    initWith(formName, elementName, data);
}

UIDynamicCheckBoxGroup::~UIDynamicCheckBoxGroup() {
    // Gives back one reference for each page that exists. Slots start as null in readParameters,
    // so a page that was never filled in is skipped.
    for (UIBase* page : _pages)
        if (page) page->release();
}

// ---- Building --------------------------------------------------------------------

void UIDynamicCheckBoxGroup::readParameters(const UISourceControlData& data) {
    // Relies on _aniAction being set already, since it is added to every action number below.
    // initWith reads it from the block data first for this reason.
    const UIControlParameters p(data);
    setEnterActionId(p.intOr(EnterAction, -1));
    setOutActionId(p.intOr(OutAction, -1));
    // -1 means no action; update() tests for exactly this value before it runs one.
    _selectionActionId = p.intOr(SelectionAction, -1);
    _selectedPercent = p.intAt(SelectedPercent);
    _initialTab = p.intAt(InitialTab);

    _normalImage = loadImage(p.optionalTextAt(NormalImage));
    _selectedImage = loadImage(p.optionalTextAt(SelectedImage));
    _unopenedImage = loadImage(p.optionalTextAt(UnopenedImage));
    const std::string bar = p.optionalTextAt(HighlightImage);
    if (!bar.empty()) _highlightBar = engine::Sprite::create(bar);

    _normalOffset = engine::Vec2(p.floatAt(NormalOffsetX), p.floatAt(NormalOffsetY));
    _selectedOffset = engine::Vec2(p.floatAt(SelectedOffsetX), p.floatAt(SelectedOffsetY));
    _unopenedOffset = engine::Vec2(p.floatAt(UnopenedOffsetX), p.floatAt(UnopenedOffsetY));
    _offsetMoveDuration = p.floatAt(OffsetMoveDuration);
    _offsetEase = p.intAt(OffsetEase);
    // When the normal and selected offsets are equal and the duration is not positive, update()
    // puts the player in place directly instead of running a move.
    _animateOffsets = _selectedOffset != _normalOffset || _offsetMoveDuration > 0;
    _labelMode = p.intAt(LabelModeParam);
    _switchDuration = p.floatAt(SwitchDuration);
    _switchEase = p.intAt(SwitchEase);
    _highlightEase = p.intAt(HighlightEase);

    // Labels: one text key whose text holds the labels, and the prototype
    // label's form and element.
    const std::string texts =
        SingletonT<MultiLanguageManager>::getInstance()->getString(p.textAt(LabelTexts), 1, true);
    // The prototype is written as form|element, for example "FormA|Title" gives _labelForm "FormA"
    // and _labelElement "Title". Unless the texts and the prototype are both given and the
    // prototype has two pieces, _hasLabels is not set here and buildTabs makes no labels.
    const std::string prototype = p.textAt(LabelPrototype);
    const auto given = [](const std::string& t) { return !t.empty() && t != UIControlParameters::kNoValue; };
    if (given(texts) && given(prototype)) {
        const std::vector<std::string> where = Tools::split(prototype, "|");
        if (where.size() >= 2) {
            _hasLabels = true;
            _labelTexts = Tools::split(texts, "|");
            _labelForm = where[0];
            _labelElement = where[1];
        }
    }
    _labelPosition = engine::Vec2(p.floatAt(LabelX), p.floatAt(LabelY));

    const std::string unopened = p.optionalTextAt(UnopenedTabs);
    if (!unopened.empty())
        for (const std::string& piece : Tools::split(unopened, "|")) _unopened.insert(Tools::toInt(piece));

    // The list is flat, with three entries for each tab, one per TabState; actionOf does the
    // lookup. With _aniAction 10, the text "0|1|2" is stored as 10, 11, 12 for tab 0.
    for (const std::string& piece : Tools::split(p.textAt(Actions), "|")) _actions.push_back(Tools::toInt(piece) + _aniAction);

    _keepTouchDuringSwitch = p.isOn(KeepTouch);
    const std::string pages = p.optionalTextAt(PageNames);
    if (!pages.empty()) {
        _hasPages = true;
        const std::vector<std::string> names = Tools::split(pages, "|");
        // The position in the list is the tab index, so page names must be in tab order. If a name
        // occurs twice, the lookup by name finds the last index, while both indices still map to
        // the name.
        for (size_t i = 0; i < names.size(); ++i) {
            _pageNameByIndex[static_cast<int>(i)] = names[i];
            _pageIndexByName[names[i]] = static_cast<int>(i);
        }
        // One null slot per page name, so the destructor can run whether or not a page was ever
        // created.
        _pages.assign(names.size(), nullptr);
    }
    _switchedOffBelow = p.isOn(SwitchedOffBelow);
    _layerZOrder = p.intAt(LayerZOrder);

    // Data may be shorter than this position, so the count is checked before reading. Text of 7
    // characters or fewer, or with other than four pieces, leaves _pageSwitchActions as it was.
    if (p.count() > static_cast<size_t>(PageSwitchActions)) {
        const std::string actions = p.textAt(PageSwitchActions);
        const std::vector<std::string> pieces = Tools::split(actions, "|");
        if (actions.size() > 7 && pieces.size() == 4)
            for (size_t i = 0; i < 4; ++i) _pageSwitchActions[i] = Tools::toInt(pieces[i]);
    }
}

// The order matters. The block data comes first because readParameters needs _aniAction; the
// parameters come next because both widths depend on _selectedPercent; _currentTab, the content
// size and the widths must be final before buildTabs, which places and scales every tab from them.
void UIDynamicCheckBoxGroup::initWith(const std::string& formName, const std::string& elementName,
                                      const UISourceControlData& data) {
    UIBase::init();
    setUIElementName(formName, elementName);
    const UIManager* manager = ui();
    auto value = [&](int type) { return manager->getBlockDataByType(getFormIndex(), getElementIndex(), type); };
    _aniFile = value(UIManager::AniFile);
    _aniAction = value(UIManager::AniAction);
    const float x = static_cast<float>(value(UIManager::RectX)), y = static_cast<float>(value(UIManager::RectY));
    const float w = static_cast<float>(value(UIManager::RectWidth)), h = static_cast<float>(value(UIManager::RectHeight));
    setEditorRect(engine::Rect(x, y, w, h));
    setUILocalZOrder(value(UIManager::LocalZOrder));
    setLocalZOrder(getUILocalZOrder());
    // Editor rects have their origin at the top left with y going down, while nodes are placed by
    // their centre with y going up. Hence the half sizes and the subtraction from the design
    // height.
    const engine::Vec2 position(x + w / 2, designSize().height - (y + h / 2));
    setPosition(position);
    setBasePosition(position);
    setContentSize(engine::Size(w, h));

    const UIControlParameters p(data);
    // A negative count becomes 0, so the vector sizes below cannot wrap round to a huge number.
    const int count = std::max(0, p.intAt(TabCount));
    readParameters(data);
    _selectedWidth = w * static_cast<float>(_selectedPercent) / 100.f;
    _currentTab = _initialTab;

    _container = engine::Node::create();
    addChild(_container, getUILocalZOrder());
    if (_highlightBar) {
        _highlightBar->setScaleX(scaleTo(_selectedWidth, _highlightBar->getTexture()));
        _container->addChild(_highlightBar, -1);
    }
    // Shifts the children by half the width so that tab geometry can count x from 0 at the bar's
    // left edge up to w. Touch points are converted to this same space before tabAt compares them.
    _container->setPosition(-w / 2, 0);
    // The tabs that are not current share what the selected one leaves. With w 1300, 40 percent
    // and 4 tabs, the selected width is 520 and each other tab gets (1300 - 520) / 3 = 260. One
    // tab or none gives 0 and avoids dividing by zero.
    _normalWidth = count > 1 ? (w - _selectedWidth) / static_cast<float>(count - 1) : 0.f;
    _tabs.assign(static_cast<size_t>(count), nullptr);
    buildTabs();

    listenToTouches();
    initScrollBase();
    scheduleUpdate();
}

// Needs _tabs already sized, because each node is stored by index. Tabs are given their final look
// and place at once, without tweens; the later changes of selection are what animate.
void UIDynamicCheckBoxGroup::buildTabs() {
    const UISourceControlData* prototype =
        _hasLabels ? &ui()->getUISourceControlData(_labelForm, _labelElement) : nullptr;
    const std::string aniFile = _aniFile >= 0 ? ui()->getAniFileNameByUIAniID(_aniFile) : std::string();
    for (int i = 0; i < getTabCount(); ++i) {
        DynamicControlNode* node = DynamicControlNode::create();
        _tabs[static_cast<size_t>(i)] = node;
        _container->addChild(node, 0);
        node->tabIndex = i;
        auto* sprite = engine::Sprite::create();
        node->background = sprite;
        node->addChild(sprite);
        // Must come before showImage, which reads the scale for the tab's state from the node.
        computeScales(node);
        const TabState state = stateOf(i);
        showImage(node, state);
        node->tabRect = tabRectOf(i);
        node->setPosition(tabCentreX(i), 0);

        if (prototype) {
            engine::Label* label = UILabelTTF::CreateLabelTTFWithUISourceControlData(*prototype);
            if (label) {
                const size_t k = static_cast<size_t>(i);
                // Having fewer texts than tabs is allowed; the remaining tabs get an empty label.
                label->setString(k < _labelTexts.size() ? _labelTexts[k] : std::string());
                label->setPosition(_labelPosition);
                node->addChild(label);
                node->label = label;
                applyLabelMode(node);
            }
        }
        if (!aniFile.empty()) {
            if (AniPlayer* player = AniPlayer::create(aniFile, actionOf(i, state), 0, true, PlayOnce, PlayForward)) {
                player->setPosition(offsetOf(state));
                node->addChild(player);
                node->player = player;
            }
        }
        if (i == _currentTab && _highlightBar) _highlightBar->setPosition(node->getPosition());

        // Tip nodes are siblings of the tabs rather than children, so they can sit above all tabs
        // at kTipZOrder and move on their own. One is pushed per tab, which keeps _tips[i] matched
        // to tab i.
        engine::Node* tip = engine::Node::create();
        tip->setPosition(tipXOf(i), 0);
        _container->addChild(tip, kTipZOrder);
        _tips.push_back(tip);
    }
}

void UIDynamicCheckBoxGroup::initWith(const std::string& selectedImage, const std::string& normalImage,
                                      int tabCount) {
    UIBase::init();
    // Set before any tab is shown or touched: it tells showImage, update and the touch handlers
    // that the backgrounds are Scale9Sprites, not Sprites. The static casts there depend on it.
    _codeBar = true;
    const engine::Rect& r = kCodeBarRect;
    setEditorRect(r);
    // With kCodeBarRect this is x = 22 + 1300 / 2 = 672 and y = design height - (622 + 128 / 2),
    // which is the design height - 686.
    const engine::Vec2 position(r.origin.x + r.size.width / 2,
                                designSize().height - (r.origin.y + r.size.height / 2));
    setPosition(position);
    setBasePosition(position);
    setContentSize(r.size);
    _selectedImage = loadImage(selectedImage);
    _normalImage = loadImage(normalImage);
    _currentTab = 0;
    const int count = std::max(0, tabCount);
    _normalWidth = count > 1 ? (r.size.width - _selectedWidth) / static_cast<float>(count - 1) : 0.f;

    _container = engine::Node::create();
    addChild(_container, 0);
    _container->setPosition(-r.size.width / 2, 0);
    // The insets leave a border of 4 on each side unstretched: 4 + 192 + 4 = 200 across and 4 +
    // 120 + 4 = 128 down.
    const engine::Rect whole(0, 0, 200, 128);
    for (int i = 0; i < count; ++i) {
        DynamicControlNode* node = DynamicControlNode::create();
        _tabs.push_back(node);
        _container->addChild(node, 0);
        node->tabIndex = i;
        const std::string& file = i == _currentTab ? selectedImage : normalImage;
        auto* tab = engine::Scale9Sprite::create(file, whole, kCodeTabInsets);
        // An image that cannot be loaded still gives an empty sprite, because showImage and
        // update() use the background without a null check.
        if (!tab) tab = engine::Scale9Sprite::create();
        node->background = tab;
        node->addChild(tab);
        // The width of these tabs comes from the preferred size, so their scale stays at 1.
        node->selectedScale = node->normalScale = 1.f;
        node->tabRect = tabRectOf(i);
        tab->setPreferredSize(node->tabRect.size);
        node->setPosition(tabCentreX(i), 0);
        engine::Node* tip = engine::Node::create();
        tip->setPosition(tipXOf(i), 0);
        _container->addChild(tip, kTipZOrder);
        _tips.push_back(tip);
    }
    listenToTouches();
    scheduleUpdate();
}

// ---- Geometry and looks ------------------------------------------------------------

UIDynamicCheckBoxGroup::TabState UIDynamicCheckBoxGroup::stateOf(int tab) const {
    // Unopened is tested first, so a tab in _unopened keeps its unopened image, offset and action
    // even while it is the current one.
    if (isUnopened(tab)) return Tab_Unopened;
    return tab == _currentTab ? Tab_Selected : Tab_Normal;
}

float UIDynamicCheckBoxGroup::tabCentreX(int tab) const {
    // Tabs before the current one are packed from the left at the normal width, and those after it
    // start behind the selected width. With N 260, S 520 and current tab 1, the centres are 130,
    // 260 + 260 = 520, 520 + 260 + 130 = 910 and 520 + 520 + 130 = 1170. The result is cut to a
    // whole number.
    const float N = _normalWidth, S = _selectedWidth, i = static_cast<float>(tab);
    float x;
    if (tab < _currentTab)
        x = N * i + N / 2;
    else if (tab == _currentTab)
        x = N * i + S / 2;
    else
        x = S + N * (i - 1) + N / 2;
    return std::trunc(x);
}

engine::Rect UIDynamicCheckBoxGroup::tabRectOf(int tab) const {
    // The rect is in the container's space and centred on y = 0. It describes the final layout, so
    // during a switch touches are matched against where tabs will be, not where they are drawn.
    const float width = tab == _currentTab ? _selectedWidth : _normalWidth;
    const float h = getContentSize().height;
    return engine::Rect(tabCentreX(tab) - width / 2, -h / 2, width, h);
}

float UIDynamicCheckBoxGroup::tipXOf(int tab) const {
    return tabCentreX(tab) + (tab == _currentTab ? tipNodeOffsetXInSelect : 0.f);
}

void UIDynamicCheckBoxGroup::computeScales(DynamicControlNode* node) const {
    // Each state has its own factor because the images may differ in pixel width: 520 over an
    // image 400 pixels wide gives 1.3. The unopened image is fitted to the normal width. A missing
    // image gives 0, which leaves the background with no width.
    node->selectedScale = scaleTo(_selectedWidth, _selectedImage);
    node->normalScale = scaleTo(_normalWidth, _normalImage);
    node->unopenedScale = scaleTo(_normalWidth, _unopenedImage);
}

float UIDynamicCheckBoxGroup::scaleOf(const DynamicControlNode* node, TabState state) const {
    switch (state) {
        case Tab_Selected: return node->selectedScale;
        case Tab_Unopened: return node->unopenedScale;
        default: return node->normalScale;
    }
}

engine::Texture2D* UIDynamicCheckBoxGroup::imageOf(TabState state) const {
    switch (state) {
        case Tab_Selected: return _selectedImage;
        case Tab_Unopened: return _unopenedImage;
        default: return _normalImage;
    }
}

engine::Vec2 UIDynamicCheckBoxGroup::offsetOf(TabState state) const {
    switch (state) {
        case Tab_Selected: return _selectedOffset;
        case Tab_Unopened: return _unopenedOffset;
        default: return _normalOffset;
    }
}

int UIDynamicCheckBoxGroup::actionOf(int tab, TabState state) const {
    if (tab < 0) return -1;
    // For tab 2 and a state whose value is 1, the index is 3 * 2 + 1 = 7. A list that is too short
    // gives -1, on which update() leaves the player's action alone.
    const size_t k = static_cast<size_t>(3 * tab + static_cast<int>(state));
    return k < _actions.size() ? _actions[k] : -1;
}

void UIDynamicCheckBoxGroup::showImage(DynamicControlNode* node, TabState state) const {
    if (_codeBar) {
        // The code-made bar stretches its tabs instead of scaling them.
        auto* tab = static_cast<engine::Scale9Sprite*>(node->background);
        if (engine::Texture2D* image = imageOf(state)) tab->setTexture(image);
        // Reads node->tabRect, so callers must refresh that rect first; otherwise the tab keeps
        // the width of its old state.
        tab->setPreferredSize(node->tabRect.size);
        return;
    }
    auto* sprite = static_cast<engine::Sprite*>(node->background);
    engine::Texture2D* image = imageOf(state);
    sprite->setTexture(image);
    // The new image can have another size than the last one, so the shown region is reset to the
    // whole image.
    if (image)
        sprite->setTextureRect(engine::Rect(0, 0, static_cast<float>(image->getPixelsWide()),
                                            static_cast<float>(image->getPixelsHigh())));
    sprite->setScaleX(scaleOf(node, state));
}

void UIDynamicCheckBoxGroup::applyLabelMode(DynamicControlNode* node) const {
    if (!node->label) return;
    // Visibility depends on _currentTab, so this has to run again for every tab after each
    // selection. A mode outside the four known values leaves the label as it is.
    const bool current = node->tabIndex == _currentTab;
    switch (_labelMode) {
        case Label_Always: node->label->setVisible(true); break;
        case Label_Never: node->label->setVisible(false); break;
        case Label_CurrentOnly: node->label->setVisible(current); break;
        case Label_OthersOnly: node->label->setVisible(!current); break;
        default: break;
    }
}

UIDynamicCheckBoxGroup::DynamicControlNode* UIDynamicCheckBoxGroup::getTabNode(int tab) const {
    return validTab(tab) ? _tabs[static_cast<size_t>(tab)] : nullptr;
}

engine::Node* UIDynamicCheckBoxGroup::getTipNode(int tab) const {
    return tab >= 0 && static_cast<size_t>(tab) < _tips.size() ? _tips[static_cast<size_t>(tab)] : nullptr;
}

// ---- Touches ----------------------------------------------------------------------

void UIDynamicCheckBoxGroup::listenToTouches() {
    // A second call does nothing, so one bar never reacts twice to the same touch.
    if (_listener) return;
    _listener = engine::EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(false);
    _listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return touchBegan(touch->getLocation(), event);
    };
    _listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    _listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { touchEnded(touch->getLocation()); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

bool UIDynamicCheckBoxGroup::touchBegan(const engine::Vec2& world, engine::Event* event) {
    // The code-made bar claims a touch only if it starts on a tab, and it neither stops the event
    // nor looks at the user-touch switch.
    if (_codeBar) return tabAt(_container->convertToNodeSpace(world)) >= 0;
    if (!getTouchRectInWorldTransform().containsPoint(world)) return false;
    // The event is stopped before the switch is read, so a touch on a bar that is locked during a
    // switch goes no further, even though the bar itself declines it.
    event->stopPropagation();
    return getEnableUserTouch();
}

int UIDynamicCheckBoxGroup::tabAt(const engine::Vec2& p) const {
    // Edges count as inside on both sides. A point exactly on the border of two tabs therefore
    // goes to the lower index, as the tabs are tested in order.
    for (const DynamicControlNode* node : _tabs) {
        const engine::Rect& r = node->tabRect;
        if (p.x >= r.getMinX() && p.x <= r.getMaxX() && p.y >= r.getMinY() && p.y <= r.getMaxY())
            return node->tabIndex;
    }
    return -1;
}

void UIDynamicCheckBoxGroup::touchEnded(const engine::Vec2& world) {
    // The tab under the release point decides, not the one where the touch began, so a finger may
    // slide to another tab before lifting.
    const int d = tabAt(_container->convertToNodeSpace(world));
    if (_codeBar) {
        if (d >= 0 && d != _currentTab) {
            _currentTab = d;
            _dirty = true;
        }
        return;
    }
    if (!getEnableUserTouch()) return;
    if (d >= 0 && d != _currentTab && !isUnopened(d)) {
        // Locks the bar until the switch has played. update() turns touches back on at the end of
        // tab 0's width tween, unless _keepTouchDuringSwitch says they were never turned off.
        if (!_keepTouchDuringSwitch) setEnableUserTouch(false);
        _currentTab = d;
        _dirty = true;
        return;
    }
    // Reached when the release did not select anything, so a touch on an unopened tab leaves the
    // selection as it was and only reports the index.
    if (unOpenCallback && isUnopened(d)) unOpenCallback(d);
}

// ---- Operations ---------------------------------------------------------------------

void UIDynamicCheckBoxGroup::setCurLayerIndex(int tab) {
    // Selecting the current tab again is ignored, so no callback is repeated. Unlike a touch, this
    // call tests neither the user-touch switch nor whether the tab is unopened. The visible change
    // and the callbacks follow in the next update().
    if (tab == -1 || tab == _currentTab || !validTab(tab)) return;
    _currentTab = tab;
    _dirty = true;
}

void UIDynamicCheckBoxGroup::setNodeTipIcon(UIAniBox* box, int tab, int tag, TipNodePosType position) {
    engine::Node* tip = getTipNode(tab);
    if (!box || !tip) return;
    const float w = getContentSize().width, h = getContentSize().height;
    const float n = static_cast<float>(std::max(1, getTabCount()));
    // A quarter of the average tab width, so side icons sit halfway between centre and edge of an
    // average tab. A bar 1300 wide with 4 tabs gives 1300 / 16 = 81.25. std::max above keeps the
    // divisor from being 0.
    const float side = w / (4 * n);
    engine::Vec2 at;
    switch (position) {
        case TipLeftCenter: at = engine::Vec2(-side, 0); break;
        case TipLeftTop: at = engine::Vec2(-side, h / 2); break;
        case TipLeftBottom: at = engine::Vec2(-side, -h / 2); break;
        case TipCenterTop: at = engine::Vec2(0, h / 2); break;
        case TipCenterBottom: at = engine::Vec2(0, -h / 2); break;
        case TipRightCenter: at = engine::Vec2(side, 0); break;
        case TipRightTop: at = engine::Vec2(side, h / 2); break;
        case TipRightBottom: at = engine::Vec2(side, -h / 2); break;
        default: at = engine::Vec2::ZERO; break;
    }
    // Icons start hidden and appear through showNodeTipIcon, which finds them by tab and tag.
    // Icons on one tab therefore need different tags to be handled separately.
    box->setVisible(false);
    tip->addChild(box, kTipZOrder, tag);
    box->setPosition(at);
}

void UIDynamicCheckBoxGroup::setNodeTipIconPosOffset(int tab, int tag, const engine::Vec2& offset) {
    // The offset is added to the present position, so repeated calls add up.
    if (engine::Node* icon = getTipIcon(tab, tag)) icon->setPosition(icon->getPosition() + offset);
}

void UIDynamicCheckBoxGroup::showNodeTipIcon(int tab, int tag, bool show) {
    if (engine::Node* icon = getTipIcon(tab, tag)) icon->setVisible(show);
}

engine::Node* UIDynamicCheckBoxGroup::getTipIcon(int tab, int tag) const {
    engine::Node* tip = getTipNode(tab);
    return tip ? tip->getChildByTag(tag) : nullptr;
}

// ---- The frame's apply ------------------------------------------------------------------

void UIDynamicCheckBoxGroup::update(float delta) {
    if (!_dirty) return;
    // Cleared before the work rather than after it: if a callback below selects another tab, the
    // flag is set again and the next frame applies that choice.
    _dirty = false;
    // The selection callback or action may take the bar off the scene.
    retain();
    // Walks a copy of the list, so the loop does not depend on _tabs staying unchanged while it
    // runs.
    for (DynamicControlNode* node : std::vector<DynamicControlNode*>(_tabs)) {
        const int i = node->tabIndex;
        const TabState state = stateOf(i);
        engine::Node* background = node->background;

        // 1. Width, and the user-touch switch back on after tab 0's.
        engine::FiniteTimeAction* scale = createUIEaseAction(
            _switchEase, engine::ScaleTo::create(_switchDuration, _codeBar ? 1.f : scaleOf(node, state), 1.f));
        // One tab is enough to signal the end, as all width tweens take the same time. If a new
        // selection replaces this tween, its callback is lost, but the new sequence brings its
        // own. The token keeps the callback from touching a bar that is already gone.
        if (i == 0 && !_keepTouchDuringSwitch) {
            auto token = getLifeToken();
            scale = engine::Sequence::createWithTwoActions(scale, engine::CallFunc::create([this, token] {
                if (!token.expired()) setEnableUserTouch(true);
            }));
        }
        tween(background, scale);
        // 2. Image, 3. place.
        node->tabRect = tabRectOf(i);
        // showImage would set the scale of a plain sprite at once and spoil the width tween
        // started above, so for those only the texture and its region are changed. The code-made
        // bar takes its new width here in one step.
        if (_codeBar) {
            showImage(node, state);
        } else {
            auto* sprite = static_cast<engine::Sprite*>(background);
            engine::Texture2D* image = imageOf(state);
            sprite->setTexture(image);
            if (image)
                sprite->setTextureRect(engine::Rect(0, 0, static_cast<float>(image->getPixelsWide()),
                                                    static_cast<float>(image->getPixelsHigh())));
        }
        const engine::Vec2 at(tabCentreX(i), 0);
        tween(node, createUIEaseAction(_switchEase, engine::MoveTo::create(_switchDuration, at)));
        // 4. The tip node.
        tween(getTipNode(i),
              createUIEaseAction(_switchEase, engine::MoveTo::create(_switchDuration, engine::Vec2(tipXOf(i), 0))));
        // 5. The player's action, 6. the label, 7. the player's place.
        const int action = actionOf(i, state);
        if (node->player && node->player->getPlayer() && action != -1)
            node->player->getPlayer()->setActionID(action, true, 0);
        applyLabelMode(node);
        if (node->player) {
            if (_animateOffsets)
                tween(node->player,
                      createUIEaseAction(_offsetEase, engine::MoveTo::create(_offsetMoveDuration, offsetOf(state))));
            else
                node->player->setPosition(offsetOf(state));
        }
    }
    // 8. The current tab's page, action, callback and highlight bar.
    if (validTab(_currentTab)) {
        // Runs after every tab has its new state, so the page, the action and the callback see a
        // bar whose rects and labels already match the selection. The index is checked because an
        // initial tab from the data may lie outside the bar.
        if (_hasPages) setCurrentLayerByIndex(_currentTab, false);
        if (_selectionActionId != -1)
            SingletonT<VantaActionDataManager>::getInstance()->runActionByNode(this, _selectionActionId, -1);
        if (selectCallback) selectCallback(_currentTab);
        if (_highlightBar)
            tween(_highlightBar, createUIEaseAction(_highlightEase, engine::MoveTo::create(
                                                                        _switchDuration,
                                                                        engine::Vec2(tabCentreX(_currentTab), 0))));
    }
    // Balances the retain above, but lets go later instead of at once, so the object outlives this
    // call even if a callback dropped the last other reference.
    autorelease();
}

// ---- Layout ----------------------------------------------------------------------------

void UIDynamicCheckBoxGroup::laySizes(float width) {
    // Repeats the width sums of initWith for a new width and places everything directly. The tab
    // height comes from the content size, so the caller must set that first. At 40 percent and 4
    // tabs, a width of 1950 gives 780 for the selected tab and 390 for the others.
    _selectedWidth = width * static_cast<float>(_selectedPercent) / 100.f;
    if (_container) _container->setPosition(-width / 2, 0);
    const int n = getTabCount();
    _normalWidth = n > 1 ? (width - _selectedWidth) / static_cast<float>(n - 1) : 0.f;
    if (_highlightBar) _highlightBar->setScaleX(scaleTo(_selectedWidth, _highlightBar->getTexture()));
    for (DynamicControlNode* node : _tabs) {
        const int i = node->tabIndex;
        node->tabRect = tabRectOf(i);
        node->setPosition(tabCentreX(i), 0);
        computeScales(node);
        node->background->setScaleX(scaleOf(node, stateOf(i)));
    }
    if (_highlightBar && validTab(_currentTab)) _highlightBar->setPosition(tabCentreX(_currentTab), 0);
}

void UIDynamicCheckBoxGroup::onFormReadyLogic() {
    const UIManager* manager = ui();
    auto value = [&](int type) { return manager->getBlockDataByType(getFormIndex(), getElementIndex(), type); };
    const int mode = value(UIManager::ReadyLayout);
    // Modes other than 1, 2 and 3 keep the position and size set at building.
    if (mode < 1 || mode > 3) return;
    const float fx = manager->layoutScaleX, fy = manager->layoutScaleY;
    const int x = value(UIManager::RectX), y = value(UIManager::RectY);
    const int w = value(UIManager::RectWidth), h = value(UIManager::RectHeight);
    engine::Rect rect;
    engine::Size size;
    if (mode == 1) {
        // Mode 1 scales only the centre and keeps the size. With fx 1.5, x 100 and w 300, the
        // centre is 450 / 2 + 150 = 375 and the left edge 375 - 150 = 225. The halving is done on
        // integers, so an odd scaled width loses its half.
        const float cx = static_cast<float>(static_cast<int>(fx * static_cast<float>(w)) / 2 +
                                            static_cast<int>(fx * static_cast<float>(x)));
        const float cy = static_cast<float>(static_cast<int>(fy * static_cast<float>(h)) / 2 +
                                            static_cast<int>(fy * static_cast<float>(y)));
        size = engine::Size(static_cast<float>(w), static_cast<float>(h));
        rect = engine::Rect(cx - size.width / 2, cy - size.height / 2, size.width, size.height);
    } else {
        // Modes 2 and 3 scale place and size together, each value cut to a whole number: with fx
        // 1.5, x 101 becomes 151.
        rect = engine::Rect(static_cast<float>(static_cast<int>(fx * static_cast<float>(x))),
                            static_cast<float>(static_cast<int>(fy * static_cast<float>(y))),
                            static_cast<float>(static_cast<int>(fx * static_cast<float>(w))),
                            static_cast<float>(static_cast<int>(fy * static_cast<float>(h))));
        size = rect.size;
    }
    setEditorRect(rect);
    engine::Vec2 position(rect.origin.x + rect.size.width / 2,
                          designSize().height - (rect.origin.y + rect.size.height / 2));
    // The position was worked out in world space, so it is converted for the parent before it is
    // stored as both the position and the base position.
    if (const engine::Node* parent = getParent()) position = parent->convertToNodeSpace(position);
    setPosition(position);
    setBasePosition(position);
    setContentSize(size);
    if (mode == 2) {
        const int sx = static_cast<int>(fx * static_cast<float>(value(UIManager::ScaleXPercent)));
        const int sy = static_cast<int>(fy * static_cast<float>(value(UIManager::ScaleYPercent)));
        // The tabs are laid out anew only in mode 2, and only if a combined scale is not 100: 100
        // percent with fx 1.5 gives 150 and triggers it. The vertical scale counts for this test,
        // but only the width is passed on. Mode 3 leaves the tabs as they were built.
        if (sx != 100 || sy != 100) laySizes(rect.size.width);
    }
}

}  // namespace kx
