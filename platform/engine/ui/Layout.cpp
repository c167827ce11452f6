/*
 * Arranges child widgets in a column, in a row or relative to each other and to the layout, and
 * draws an optional colour, picture and clipping region around them. Changes to children, type or
 * size only set a dirty flag; the placing happens in doLayout(), which visit() runs before
 * drawing. Placing relies on each child having a layout parameter of the kind that suits the
 * layout type, so adding a child and changing the type both supply missing ones. Background
 * settings are kept in fields even while there is nothing to show, and are applied when the
 * picture or colour layer is made.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/LinearLayoutParameter.h"
#include "engine/ui/RelativeLayoutParameter.h"

namespace engine::ui {

namespace {
// Negative so that both draw behind children at order zero and above, with the colour under the
// picture.
constexpr int kBackGroundColorZ = -2;
constexpr int kBackGroundImageZ = -1;
}  // namespace

Layout::Layout() = default;
Layout::~Layout() = default;

Layout* Layout::create() {
    auto* l = new Layout();
    if (l->init()) {
        l->autorelease();
        return l;
    }
    l->release();
    return nullptr;
}

bool Layout::init() {
    // The base must be set up first, since the calls below change its size and anchor.
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(false);
    setContentSize(Size::ZERO);
    setAnchorPoint(Vec2::ZERO);
    return true;
}

// ---- Background ------------------------------------------------------------------------------

void Layout::setBackGroundImage(const std::string& fileName, TextureResType texType) {
    if (fileName.empty()) {
        removeBackGroundImage();
        return;
    }
    if (!_backGroundImage) {
        _backGroundImage = Scale9Sprite::create();
        if (!_backGroundImage) return;
        _backGroundImage->setScale9Enabled(false);
        addProtectedChild(_backGroundImage, kBackGroundImageZ, -1);
    }
    // Recorded before loading and kept if loading fails, so a copy of this layout tries the same
    // name.
    _backGroundImageFileName = fileName;
    _bgImageTexType = texType;
    bool loaded = false;
    if (texType == TextureResType::LOCAL) {
        loaded = _backGroundImage->initWithFile(fileName);
    } else if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(fileName)) {
        // Reached only for a known frame; with an unknown name nothing is loaded, the sprite
        // object stays, and its size is taken as zero below.
        loaded = _backGroundImage->initWithSpriteFrame(frame);
    }
    _backGroundImageTextureSize = loaded ? _backGroundImage->getOriginalSize() : Size::ZERO;
    // The settings may have been made before there was a sprite, and loading may reset them, so
    // all are applied again after each load.
    _backGroundImage->setScale9Enabled(_backGroundScale9Enabled);
    if (_backGroundScale9Enabled) _backGroundImage->setCapInsets(_backGroundImageCapInsets);
    _backGroundImage->setColor(_backGroundImageColor);
    _backGroundImage->setOpacity(_backGroundImageOpacity);
    updateBackGroundImageRenderer();
}

void Layout::removeBackGroundImage() {
    if (!_backGroundImage) return;
    removeProtectedChild(_backGroundImage, true);
    // The layout holds no reference of its own, so the pointer is dropped along with the child.
    // Colour, opacity, insets and the nine-slice switch are kept for the next picture.
    _backGroundImage = nullptr;
    _backGroundImageFileName.clear();
    _backGroundImageTextureSize = Size::ZERO;
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    if (_backGroundScale9Enabled == enabled) return;
    _backGroundScale9Enabled = enabled;
    if (_backGroundImage) {
        _backGroundImage->setScale9Enabled(enabled);
        // Insets set while slicing was off were only stored, so they have to be passed to the
        // sprite now.
        if (enabled) _backGroundImage->setCapInsets(_backGroundImageCapInsets);
        updateBackGroundImageRenderer();
    }
}

void Layout::setBackGroundImageCapInsets(const Rect& capInsets) {
    _backGroundImageCapInsets = capInsets;
    if (_backGroundImage && _backGroundScale9Enabled) _backGroundImage->setCapInsets(capInsets);
}

void Layout::setBackGroundImageColor(const Color3B& color) {
    _backGroundImageColor = color;
    if (_backGroundImage) _backGroundImage->setColor(color);
}

void Layout::setBackGroundImageOpacity(uint8_t opacity) {
    _backGroundImageOpacity = opacity;
    if (_backGroundImage) _backGroundImage->setOpacity(opacity);
}

// Centres the picture and sizes it. It must run after any change of the content size, the picture
// or the nine-slice switch, because all three feed the result.
void Layout::updateBackGroundImageRenderer() {
    if (!_backGroundImage) return;
    _backGroundImage->setAnchorPoint(Vec2(0.5f, 0.5f));
    _backGroundImage->setPosition(_contentSize.width / 2.f, _contentSize.height / 2.f);
    // Stretched to the layout only in nine slices; otherwise shown at its own size.
    _backGroundImage->setPreferredSize(_backGroundScale9Enabled ? _contentSize : _backGroundImageTextureSize);
}

// Throws away the old colour layer and builds a new one from the stored colours and opacity, so
// those may be set before or after the type. Asking for the current type does nothing.
void Layout::setBackGroundColorType(BackGroundColorType type) {
    if (_colorType == type) return;
    if (_colorRender) {
        removeProtectedChild(_colorRender, true);
        _colorRender = nullptr;
    }
    _colorType = type;
    if (type == BackGroundColorType::NONE) return;
    _colorRender = LayerColor::create();
    if (!_colorRender) return;
    _colorRender->setContentSize(_contentSize);
    _colorRender->setPosition(Vec2::ZERO);
    _colorRender->setColor(type == BackGroundColorType::SOLID ? _cColor : _gStartColor);
    _colorRender->setOpacity(_cOpacity);
    addProtectedChild(_colorRender, kBackGroundColorZ, -1);
}

void Layout::setBackGroundColor(const Color3B& color) {
    _cColor = color;
    // The colour is stored in any case; the layer changes now only if it is showing the solid
    // colour, otherwise the value waits for a switch to that type.
    if (_colorRender && _colorType == BackGroundColorType::SOLID) _colorRender->setColor(color);
}

void Layout::setBackGroundColor(const Color3B& startColor, const Color3B& endColor) {
    _gStartColor = startColor;
    _gEndColor = endColor;
    if (_colorRender && _colorType == BackGroundColorType::GRADIENT) _colorRender->setColor(startColor);
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    _cOpacity = opacity;
    if (_colorRender) _colorRender->setOpacity(opacity);
}

// ---- Clipping ---------------------------------------------------------------------------------

void Layout::setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }

// Gives the layout's rectangle in world space, cut down by the clipping layouts above it. The
// layout's own clipping switch is not looked at, only those of its ancestors.
Rect Layout::getClippingRect() const {
    const Vec2 a = convertToWorldSpace(Vec2::ZERO);
    const Vec2 b = convertToWorldSpace(Vec2(_contentSize.width, _contentSize.height));
    // The minimum and the absolute difference keep the width and height from going negative when a
    // negative scale swaps the corners.
    Rect r(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    for (const Node* p = getParent(); p; p = p->getParent()) {
        auto* l = dynamic_cast<const Layout*>(p);
        // Ancestors that are not layouts, or do not clip, are passed over and the search goes on
        // upwards.
        if (!l || !l->isClippingEnabled()) continue;
        const Rect pr = l->getClippingRect();
        const float x0 = std::max(r.getMinX(), pr.getMinX()), y0 = std::max(r.getMinY(), pr.getMinY());
        const float x1 = std::min(r.getMaxX(), pr.getMaxX()), y1 = std::min(r.getMaxY(), pr.getMaxY());
        // The overlap of both rectangles: 50 to 150 cut by 0 to 100 leaves 50 to 100. If they do
        // not meet, the difference would be negative, so it is held at zero and the result is
        // empty.
        r = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
        break;  // the parent's rectangle already includes its own clipping parents
    }
    return r;
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // A hidden layout is not arranged either; its dirty flag waits until it is visited while
    // visible or doLayout() is called directly.
    if (!_visible) return;
    // Sizes and positions are settled before the transform flags are worked out and the children
    // visited, so this frame already draws the new arrangement.
    adaptRenderers();
    doLayout();
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    if (_clippingEnabled && renderer)
        visitClipped(renderer, flags);
    else
        visitAll(renderer, flags);
}

// Queues the clipped drawing as a group in a fixed order: begin the clip and draw its shape,
// switch to content, draw the background and children, end the clip. The commands are members set
// up anew on each visit, and their functions hold the renderer and this layout by pointer, so both
// must live until the queue has run.
void Layout::visitClipped(Renderer* renderer, uint32_t flags) {
    _groupCommand.init(_globalZOrder);
    _groupCommand.setOwner(this);
    renderer->addCommand(&_groupCommand);
    // Commands added from here until popGroup() go to this group's queue, which keeps them
    // together between the begin and end commands.
    renderer->pushGroup(_groupCommand.getRenderQueueID());

    _beforeVisitCmd.init(_globalZOrder);
    _beforeVisitCmd.setOwner(this);
    // The clipping type changes only the command's name; both types clip with the rectangle drawn
    // below.
    _beforeVisitCmd.name = _clippingType == ClippingType::SCISSOR ? "LayoutScissorBegin" : "LayoutStencilBegin";
    // The layout's own rectangle is the stencil its content is clipped to.
    _beforeVisitCmd.func = [renderer, this, transform = _modelViewTransform] {
        renderer->beginClip(this, false, 1.f);
        const Color4B c(255, 255, 255, 255);
        const float w = _contentSize.width, h = _contentSize.height;
        const V3F_C4B_T2F verts[4] = {{Vec3(0, h, 0), c, {}}, {Vec3(0, 0, 0), c, {}}, {Vec3(w, h, 0), c, {}},
                                      {Vec3(w, 0, 0), c, {}}};
        // Two triangles that share the diagonal from bottom left (1) to top right (2) and cover
        // the whole rectangle.
        static const unsigned short kIndices[6] = {0, 1, 2, 3, 2, 1};
        renderer->paintTriangles(verts, 4, kIndices, 6, transform, nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    };
    renderer->addCommand(&_beforeVisitCmd);
    _afterStencilCmd.init(_globalZOrder);
    _afterStencilCmd.setOwner(this);
    // Must come after the shape and before the first content command, since it marks the change
    // from drawing the clip shape to drawing inside it.
    _afterStencilCmd.func = [renderer, this] { renderer->beginClipContent(this); };
    renderer->addCommand(&_afterStencilCmd);

    visitAll(renderer, flags);

    _afterVisitCmd.init(_globalZOrder);
    _afterVisitCmd.setOwner(this);
    _afterVisitCmd.name = _clippingType == ClippingType::SCISSOR ? "LayoutScissorEnd" : "LayoutStencilEnd";
    _afterVisitCmd.func = [renderer, this] { renderer->endClip(this); };
    renderer->addCommand(&_afterVisitCmd);
    // Popped only after the end command is queued; otherwise that command would land outside the
    // group.
    renderer->popGroup();
}

// ---- Children ----------------------------------------------------------------------------------

void Layout::addChild(Node* child, int localZOrder, int tag) {
    // Remembered before the base call, because afterwards a child that was just added and one that
    // was here already look the same.
    const bool had = child && child->getParent();
    Widget::addChild(child, localZOrder, tag);
    // Goes on only if the child had no parent and now belongs to this layout, so a refused child
    // is left untouched.
    if (!child || had || child->getParent() != this) return;
    if (auto* w = dynamic_cast<Widget*>(child)) {
        // The parameter is supplied first and the child is then sized against the layout; its
        // position follows in the next doLayout().
        supplyTheLayoutParameterLackToChild(w);
        w->updateSizeAndPosition(_contentSize);
    }
    _doLayoutDirty = true;
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name) {
    // Same checks and steps as the overload that takes a tag; keep the two in step.
    const bool had = child && child->getParent();
    Widget::addChild(child, localZOrder, name);
    if (!child || had || child->getParent() != this) return;
    if (auto* w = dynamic_cast<Widget*>(child)) {
        supplyTheLayoutParameterLackToChild(w);
        w->updateSizeAndPosition(_contentSize);
    }
    _doLayoutDirty = true;
}

void Layout::removeChild(Node* child, bool cleanup) {
    Widget::removeChild(child, cleanup);
    // The remaining children may have to close the gap, so they are placed again on the next
    // visit.
    _doLayoutDirty = true;
}

void Layout::removeAllChildrenWithCleanup(bool cleanup) {
    Widget::removeAllChildrenWithCleanup(cleanup);
    _doLayoutDirty = true;
}

// Gives the child a fresh default parameter if it has none or one of the wrong kind; without it,
// layoutLinear() and layoutRelative() would pass the child over. A fitting parameter is kept with
// its margins, while one of the wrong kind is replaced, so its margins are not carried over.
void Layout::supplyTheLayoutParameterLackToChild(Widget* child) {
    if (!child) return;
    LayoutParameter* p = child->getLayoutParameter();
    switch (_layoutType) {
        case Type::VERTICAL:
        case Type::HORIZONTAL:
            if (!p || p->getLayoutType() != LayoutParameter::Type::LINEAR)
                child->setLayoutParameter(LinearLayoutParameter::create());
            break;
        case Type::RELATIVE:
            if (!p || p->getLayoutType() != LayoutParameter::Type::RELATIVE)
                child->setLayoutParameter(RelativeLayoutParameter::create());
            break;
        // Other layout types do not place children, so whatever parameter the child has is left
        // alone.
        default: break;
    }
}

void Layout::setLayoutType(Type type) {
    _layoutType = type;
    for (Node* c : getChildren())
        if (auto* w = dynamic_cast<Widget*>(c)) supplyTheLayoutParameterLackToChild(w);
    // Set even when the type is unchanged, so this call also asks for a new arrangement.
    _doLayoutDirty = true;
}

void Layout::onSizeChanged() {
    Widget::onSizeChanged();
    // Most positions are measured from the right or top edge or from the centre, so a new size
    // makes them out of date.
    _doLayoutDirty = true;
    if (_colorRender) _colorRender->setContentSize(_contentSize);
    updateBackGroundImageRenderer();
}

// Arranges at once, for callers that need the children's positions before the next visit.
void Layout::forceDoLayout() {
    _doLayoutDirty = true;
    doLayout();
}

void Layout::doLayout() {
    if (!_doLayoutDirty) return;
    // The linear layout follows the order of the child list, so the list must be sorted before
    // anything is placed.
    sortAllChildren();
    switch (_layoutType) {
        case Type::VERTICAL: layoutLinear(true); break;
        case Type::HORIZONTAL: layoutLinear(false); break;
        case Type::RELATIVE: layoutRelative(); break;
        default: break;
    }
    // Cleared last, so a mark set while the children are being moved does not cause another pass.
    _doLayoutDirty = false;
}

// Walks the children once, from top to bottom or from left to right, and moves a boundary past
// each one. Gravity acts only across that direction; a value that does not fit it leaves the child
// at the left or at the top.
void Layout::layoutLinear(bool vertical) {
    const Size layoutSize = _contentSize;
    float topBoundary = layoutSize.height;
    float leftBoundary = 0.f;
    using G = LinearLayoutParameter::LinearGravity;
    for (Node* node : getChildren()) {
        auto* child = dynamic_cast<Widget*>(node);
        if (!child) continue;
        auto* p = dynamic_cast<LinearLayoutParameter*>(child->getLayoutParameter());
        // A child without a linear parameter keeps its position and takes up no room in the row or
        // column.
        if (!p) continue;
        // The scaled size is used, so a child at half scale takes half the room.
        const Size cs(child->getContentSize().width * child->getScaleX(),
                      child->getContentSize().height * child->getScaleY());
        const Vec2 ap = child->getAnchorPoint();
        const Margin& m = p->getMargin();
        const G g = p->getGravity();
        if (vertical) {
            float x = ap.x * cs.width + m.left;
            // Positions refer to the anchor, so the part of the child above it is taken off. In a
            // layout 100 high, a child 20 high with anchor 0.5 and top margin 5 gets y = 100 - 10
            // - 5 = 85, and its top edge is at 95.
            float y = topBoundary - (1.f - ap.y) * cs.height - m.top;
            // When centred, the margins shift the child by half their difference: in a width of
            // 200, with anchor 0.5, left margin 10 and right margin 0, x is 100 + 5 = 105.
            if (g == G::RIGHT)
                x = layoutSize.width - (1.f - ap.x) * cs.width - m.right;
            else if (g == G::CENTER_HORIZONTAL)
                x = layoutSize.width / 2.f - cs.width * (0.5f - ap.x) + (m.left - m.right) / 2.f;
            child->setPosition(Vec2(x, y));
            // Read back after the child is placed; the next child starts below this edge and its
            // bottom margin. With an edge at 75 and a margin of 5 it starts at 70.
            topBoundary = child->getBottomBoundary() - m.bottom;
        } else {
            float x = leftBoundary + ap.x * cs.width + m.left;
            float y = layoutSize.height - (1.f - ap.y) * cs.height - m.top;
            // Y grows upwards, so a larger bottom margin raises the child; when centred, the
            // bottom margin minus the top one is halved and added.
            if (g == G::BOTTOM)
                y = ap.y * cs.height + m.bottom;
            else if (g == G::CENTER_VERTICAL)
                y = layoutSize.height / 2.f - cs.height * (0.5f - ap.y) + (m.bottom - m.top) / 2.f;
            child->setPosition(Vec2(x, y));
            leftBoundary = child->getRightBoundary() + m.right;
        }
    }
}

// Places children against the layout's edges or beside a named sibling, in rounds, because a
// sibling's edges can be used only once it has its final position.
void Layout::layoutRelative() {
    using A = RelativeLayoutParameter::RelativeAlign;
    struct Item {
        Widget* w;
        RelativeLayoutParameter* p;
        bool placed;
    };
    std::vector<Item> items;
    for (Node* node : getChildren()) {
        auto* child = dynamic_cast<Widget*>(node);
        if (!child) continue;
        if (auto* p = dynamic_cast<RelativeLayoutParameter*>(child->getLayoutParameter()))
            items.push_back({child, p, false});
    }
    // Returns the first child with that name, or null for an empty or unknown one. The pointer
    // goes into the items vector, which must not grow any more by now.
    auto findRelative = [&](const std::string& name) -> Item* {
        if (name.empty()) return nullptr;
        for (auto& it : items)
            if (it.p->getRelativeName() == name) return &it;
        return nullptr;
    };
    const float W = _contentSize.width, H = _contentSize.height;
    auto place = [&](Item& it, const Item* rel) {
        Widget* c = it.w;
        const Size cs(c->getContentSize().width * c->getScaleX(), c->getContentSize().height * c->getScaleY());
        const Vec2 ap = c->getAnchorPoint();
        const Margin& m = it.p->getMargin();
        // These six values turn a wanted edge into an anchor position. In a width of 200, a child
        // 50 wide with anchor 0.5 and right margin 10 gets rightIn = 200 - 25 - 10 = 165.
        const float leftIn = ap.x * cs.width + m.left;
        const float rightIn = W - (1.f - ap.x) * cs.width - m.right;
        // Centred positions ignore the margins, here and beside a sibling, unlike in the linear
        // layout.
        const float centerX = W / 2.f - (0.5f - ap.x) * cs.width;
        const float topIn = H - (1.f - ap.y) * cs.height - m.top;
        const float bottomIn = ap.y * cs.height + m.bottom;
        const float centerY = H / 2.f - (0.5f - ap.y) * cs.height;
        // Starts from the current position, so a child whose alignment matches no case stays where
        // it is.
        Vec2 pos = c->getPosition();
        const A align = it.p->getAlign();
        switch (align) {
            case A::PARENT_TOP_LEFT: pos = Vec2(leftIn, topIn); break;
            case A::PARENT_TOP_CENTER_HORIZONTAL: pos = Vec2(centerX, topIn); break;
            case A::PARENT_TOP_RIGHT: pos = Vec2(rightIn, topIn); break;
            case A::PARENT_LEFT_CENTER_VERTICAL: pos = Vec2(leftIn, centerY); break;
            case A::CENTER_IN_PARENT: pos = Vec2(centerX, centerY); break;
            case A::PARENT_RIGHT_CENTER_VERTICAL: pos = Vec2(rightIn, centerY); break;
            case A::PARENT_LEFT_BOTTOM: pos = Vec2(leftIn, bottomIn); break;
            case A::PARENT_BOTTOM_CENTER_HORIZONTAL: pos = Vec2(centerX, bottomIn); break;
            case A::PARENT_RIGHT_BOTTOM: pos = Vec2(rightIn, bottomIn); break;
            default: break;
        }
        // Depends on the order of the enumerators: the alignments beside a sibling must all come
        // at or after this one. Without a sibling, such an alignment leaves the child in place.
        if (rel && align >= A::LOCATION_ABOVE_LEFTALIGN) {
            const float rl = rel->w->getLeftBoundary(), rr = rel->w->getRightBoundary();
            const float rb = rel->w->getBottomBoundary(), rt = rel->w->getTopBoundary();
            const float alignLeft = rl + ap.x * cs.width + m.left;
            const float alignRight = rr - (1.f - ap.x) * cs.width - m.right;
            const float alignCenterX = (rl + rr) / 2.f - (0.5f - ap.x) * cs.width;
            const float alignTop = rt - (1.f - ap.y) * cs.height - m.top;
            const float alignBottom = rb + ap.y * cs.height + m.bottom;
            const float alignCenterY = (rb + rt) / 2.f - (0.5f - ap.y) * cs.height;
            // The margin facing the sibling becomes the gap: with the sibling's top at 60, a child
            // 20 high, anchor 0.5 and bottom margin 5, y is 60 + 10 + 5 = 75.
            const float above = rt + ap.y * cs.height + m.bottom;
            const float below = rb - (1.f - ap.y) * cs.height - m.top;
            const float leftOf = rl - (1.f - ap.x) * cs.width - m.right;
            const float rightOf = rr + ap.x * cs.width + m.left;
            switch (align) {
                case A::LOCATION_ABOVE_LEFTALIGN: pos = Vec2(alignLeft, above); break;
                case A::LOCATION_ABOVE_CENTER: pos = Vec2(alignCenterX, above); break;
                case A::LOCATION_ABOVE_RIGHTALIGN: pos = Vec2(alignRight, above); break;
                case A::LOCATION_LEFT_OF_TOPALIGN: pos = Vec2(leftOf, alignTop); break;
                case A::LOCATION_LEFT_OF_CENTER: pos = Vec2(leftOf, alignCenterY); break;
                case A::LOCATION_LEFT_OF_BOTTOMALIGN: pos = Vec2(leftOf, alignBottom); break;
                case A::LOCATION_RIGHT_OF_TOPALIGN: pos = Vec2(rightOf, alignTop); break;
                case A::LOCATION_RIGHT_OF_CENTER: pos = Vec2(rightOf, alignCenterY); break;
                case A::LOCATION_RIGHT_OF_BOTTOMALIGN: pos = Vec2(rightOf, alignBottom); break;
                case A::LOCATION_BELOW_LEFTALIGN: pos = Vec2(alignLeft, below); break;
                case A::LOCATION_BELOW_CENTER: pos = Vec2(alignCenterX, below); break;
                case A::LOCATION_BELOW_RIGHTALIGN: pos = Vec2(alignRight, below); break;
                default: break;
            }
        }
        c->setPosition(pos);
        it.placed = true;
    };
    // A child placed beside a sibling waits until that sibling is placed; a chain that never
    // resolves (a cycle) is placed without its sibling after the last round.
    for (std::size_t round = 0; round <= items.size(); ++round) {
        // Tells whether any child is still waiting after this round; if none is, the loop ends
        // early.
        bool left = false;
        for (auto& it : items) {
            if (it.placed) continue;
            const Item* rel = findRelative(it.p->getRelativeToWidgetName());
            // A child that names itself would wait for ever, so it is treated as having no
            // sibling.
            if (rel == &it) rel = nullptr;
            // If A stands beside B, B beside C, and they are listed in that order, round 0 places
            // C, round 1 B and round 2 A. A chain without a cycle is done before the round number
            // reaches the item count, so only cycles are left for that last round.
            if (rel && !rel->placed && round < items.size()) {
                left = true;
                continue;
            }
            // In the last round the first child of a cycle is placed without its sibling, and a
            // later one can then use it, as it now counts as placed.
            place(it, rel && rel->placed ? rel : nullptr);
        }
        if (!left) break;
    }
}

// ---- Copies -----------------------------------------------------------------------------------------

Widget* Layout::createCloneInstance() { return Layout::create(); }

// Copies the layout's own settings from the model; a model that is not a layout changes nothing.
// The nine-slice switch and insets go before the picture, and the colours before the colour type,
// because the later calls build their sprite or layer from those stored values.
void Layout::copySpecialProperties(Widget* model) {
    auto* l = dynamic_cast<Layout*>(model);
    if (!l) return;
    setBackGroundImageScale9Enabled(l->_backGroundScale9Enabled);
    setBackGroundImageCapInsets(l->_backGroundImageCapInsets);
    setBackGroundImage(l->_backGroundImageFileName, l->_bgImageTexType);
    setBackGroundImageColor(l->_backGroundImageColor);
    setBackGroundImageOpacity(l->_backGroundImageOpacity);
    _cColor = l->_cColor;
    _gStartColor = l->_gStartColor;
    _gEndColor = l->_gEndColor;
    _cOpacity = l->_cOpacity;
    _alongVector = l->_alongVector;
    setBackGroundColorType(l->_colorType);
    // Also marks the arrangement dirty, so the copy places its children on its first visit.
    setLayoutType(l->_layoutType);
    setClippingEnabled(l->_clippingEnabled);
    setClippingType(l->_clippingType);
}

// Adds nothing to the base version; the copied children are arranged later, when doLayout() runs.
void Layout::copyClonedWidgetChildren(Widget* model) { Widget::copyClonedWidgetChildren(model); }

}  // namespace engine::ui
