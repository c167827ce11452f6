#include "board/ObjJewel.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "board/BlockMap.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/render/CachedSpriteFrame.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "orvelCore/effects/Spine.h"

namespace {

// Field widths of the packed cell id, by property.
constexpr int kShift[4] = {0, 1, 5, 10};
constexpr int kMask[4] = {1, 15, 31, 3};

constexpr const char* kChainSkeleton = "chains_dead";
constexpr const char* kBreakSkeleton = "block_dead";
constexpr const char* kChainLevel1 = "shell1";
constexpr const char* kChainLevel2 = "shell2";

// The picture each layer is made with, by layer.
constexpr const char* kFirstPicture[] = {
    "img/block.png", "img/0.png", "img/block_tips.png", "img/block_hint.png", "img/block_hint.png", "img/gray.png",
};

// The pictures cells show, each looked up by name once for as long as the
// sprite-frame cache keeps its frames: cells refresh often (every dealt
// block, every cleared cell's ghost, every preview) and a lookup hashes the
// name. Slots: the layers' first pictures, the block and highlight picture of
// each colour, the picture of each gem kind the 5-bit field can hold.
class Pictures {
public:
    static constexpr int kFirst = 0;
    static constexpr int kBlock = kFirst + 6;          // + colour 1 to 6
    static constexpr int kHighlight = kBlock + 7;      // + colour 1 to 6
    static constexpr int kGem = kHighlight + 7;        // + gem kind 1 to 31
    static constexpr int kCount = kGem + 32;

    // Null where the pack has no such picture.
    static engine::SpriteFrame* first(int layer) { return get(kFirst + layer); }
    static engine::SpriteFrame* block(int color) { return ObjJewel::IsKnownColor(color) ? get(kBlock + color) : nullptr; }
    static engine::SpriteFrame* highlight(int color) {
        return ObjJewel::IsKnownColor(color) ? get(kHighlight + color) : nullptr;
    }
    static engine::SpriteFrame* gem(int kind) { return kind >= 0 && kind < 32 ? get(kGem + kind) : nullptr; }

private:
    static engine::SpriteFrame* get(int slot) {
        static std::vector<engine::CachedSpriteFrame> frames = make();
        return frames[static_cast<size_t>(slot)].get();
    }

    static std::vector<engine::CachedSpriteFrame> make() {
        std::vector<std::string> names(kCount);
        for (int layer = 0; layer < 6; ++layer) names[static_cast<size_t>(kFirst + layer)] = kFirstPicture[layer];
        for (const auto& [color, file] : ObjJewel::JewelColorSourceName)
            names[static_cast<size_t>(kBlock + color)] = "img/" + file;
        for (const auto& [color, frame] : ObjJewel::JewelHighLightColorSourceName)
            names[static_cast<size_t>(kHighlight + color)] = frame;
        for (int kind = 1; kind < 32; ++kind) names[static_cast<size_t>(kGem + kind)] = ObjJewel::GetChallengeImageName(kind);
        std::vector<engine::CachedSpriteFrame> frames;
        frames.reserve(names.size());
        for (std::string& name : names) frames.emplace_back(std::move(name));
        return frames;
    }
};

// Shows a picture on a layer; nothing when either is missing or the layer
// already shows it.
void showFrame(engine::Sprite* layer, engine::SpriteFrame* frame) {
    if (layer && frame && layer->getSpriteFrame() != frame) layer->setSpriteFrame(frame);
}

void setShown(engine::Node* layer, bool shown) {
    if (layer) layer->setVisible(shown);
}

bool shown(const engine::Node* layer) { return layer && layer->isVisible(); }

}  // namespace

const std::map<int, std::string> ObjJewel::JewelColorSourceName = {
    {Blue, "blue.png"}, {Green, "green.png"},     {Purple, "purple.png"},
    {Red, "red.png"},   {SkyBlue, "skyblue.png"}, {Yellow, "yellow.png"},
};

const std::map<int, std::string> ObjJewel::JewelHighLightColorSourceName = {
    {Blue, "img/blue2.png"}, {Green, "img/green2.png"},     {Purple, "img/purple2.png"},
    {Red, "img/red2.png"},   {SkyBlue, "img/skyblue2.png"}, {Yellow, "img/yellow2.png"},
};


ObjJewel* ObjJewel::create() {
    auto* cell = new ObjJewel();
    return engine::autoreleaseIfInited(cell, cell->init());
}

std::vector<int> ObjJewel::GetAllColor() { return {Blue, Green, Purple, Red, SkyBlue, Yellow}; }

int ObjJewel::ConvertIdToColor(int id) { return (id >> 1) & 15; }

std::string ObjJewel::GetChallengeImageName(int kind) {
    return "img/" + std::to_string(kind) + "_" + static_cast<char>(96 + kind) + ".png";
}

void ObjJewel::IdToProperty(int id, int properties[4]) {
    for (int p = 0; p < 4; ++p) properties[p] = (id >> kShift[p]) & kMask[p];
}

int ObjJewel::PropertyToId(const int properties[4]) {
    int id = 0;
    for (int p = 0; p < 4; ++p) id |= (properties[p] & kMask[p]) << kShift[p];
    return id;
}

std::string ObjJewel::ColorSkinName(int color) {
    auto it = JewelColorSourceName.find(color);
    if (it == JewelColorSourceName.end()) return {};
    return it->second.substr(0, it->second.find('.'));
}

ObjJewel::~ObjJewel() = default;

bool ObjJewel::init() { return Node::init(); }

engine::Sprite* ObjJewel::sprite(Layer which, engine::SpriteFrame* showing) {
    const uint8_t bit = static_cast<uint8_t>(1u << which);
    if (_spritesTried & bit) return _sprites[which];
    _spritesTried |= bit;
    engine::SpriteFrame* first = Pictures::first(which);
    if (!first) return nullptr;
    // Made straight with the picture it is to show, which leaves it as making
    // it with its first picture and then showing the other would; unless the
    // first picture brings an anchor point of its own, which would stay.
    engine::Sprite* layer = engine::Sprite::createWithSpriteFrame(showing && !first->hasAnchorPoint() ? showing : first);
    if (!layer) return nullptr;
    layer->setVisible(false);
    addChild(layer, which);
    _sprites[which] = layer;
    return layer;
}

void ObjJewel::showLayer(Layer which, bool shown) {
    if (!shown && !made(which)) return;
    setShown(sprite(which), shown);
}

kx::Spine* ObjJewel::overlay(kx::Spine*& spine, bool& tried, const char* skeleton, int z) {
    if (spine || tried) return spine;
    tried = true;
    spine = kx::Spine::create(skeleton, "");
    if (!spine) return nullptr;
    spine->setVisible(false);
    addChild(spine, z);
    return spine;
}

kx::Spine* ObjJewel::chainSpine() { return overlay(_chain, _chainTried, kChainSkeleton, ChainLayer); }

kx::Spine* ObjJewel::shineSpine() { return overlay(_shine, _shineTried, kBreakSkeleton, ShineLayer); }

void ObjJewel::setBoard(BlockMap* board, int bit) {
    _board = board;
    _boardBit = bit;
    notifyBoard();
}

void ObjJewel::notifyBoard() {
    if (_board) _board->onCellChanged(_boardBit, isUsed(), _properties[Shell] >= 1, isShadowVisible());
}

void ObjJewel::storeProperties(const int properties[4]) {
    for (int p = 0; p < 4; ++p) _properties[p] = properties[p] & kMask[p];
    notifyBoard();
}

int ObjJewel::getId() const { return PropertyToId(_properties); }

void ObjJewel::setId(int id) {
    justSetId(id);
    updateUI();
}

void ObjJewel::justSetId(int id) {
    int properties[4];
    IdToProperty(id, properties);
    storeProperties(properties);
}

void ObjJewel::setProperty(Property property, int value) {
    int properties[4] = {_properties[0], _properties[1], _properties[2], _properties[3]};
    if (property >= Used && property <= Shell) properties[property] = value;
    storeProperties(properties);
    updateUI();
}

void ObjJewel::setProperty(const std::vector<std::pair<Property, int>>& values) {
    int properties[4] = {_properties[0], _properties[1], _properties[2], _properties[3]};
    for (const auto& [property, value] : values)
        if (property >= Used && property <= Shell) properties[property] = value;
    storeProperties(properties);
    updateUI();
}

int ObjJewel::getProperty(Property property) const {
    return property >= Used && property <= Shell ? _properties[property] : 0;
}

void ObjJewel::updateUI() {
    updateMainSprite();
    updateShellSprite();
}

void ObjJewel::updateMainSprite() {
    // An empty cell without colour or gem leaves its picture as it was, and
    // hidden: nothing to make for it.
    if (!made(MainLayer) && _properties[Used] <= 0 && _properties[Color] <= 0 && _properties[ChallengeJewel] <= 0)
        return;
    const int gem = _properties[ChallengeJewel];
    const int color = _properties[Color];
    engine::SpriteFrame* picture = nullptr;
    if (gem >= 1)
        picture = Pictures::gem(gem);
    else if (color > 0)
        picture = Pictures::block(color);
    else if (_properties[Used] >= 1)
        picture = Pictures::first(MainLayer);
    engine::Sprite* image = sprite(MainLayer, picture);
    if (!image) return;
    image->setVisible(_properties[Used] > 0);
    if (gem < 1 && color > 0) {
        // Only the six colours have pictures; any other colour shows nothing.
        if (!IsKnownColor(color)) {
            image->setVisible(false);
            return;
        }
        _lastColor = color;
    }
    showFrame(image, picture);
}

void ObjJewel::updateShellSprite() {
    // An unmade overlay has no level to break and none to hide.
    if (!_chain && _properties[Shell] <= 0) return;
    if (!chainSpine()) return;
    const std::string& level = _chain->getName();
    const char* dying = nullptr;
    if (level == kChainLevel2 && _properties[Shell] != 2)
        dying = "chains_2_dead";
    else if (level == kChainLevel1 && _properties[Shell] != 1)
        dying = "chains_1_dead";
    if (!dying) return showShellStand();
    _chain->setAnimation(0, dying, false);
    kx::Spine* chain = _chain;
    _chain->setCompleteListener(
        [this, chain](auto&&...) {
            // Deferred: runs only while the overlay (and so this cell) exists.
            showShellStand();
            chain->setCompleteListener({}, {});
        },
        {});
}

void ObjJewel::showShellStand() {
    if (!_chain && _properties[Shell] <= 0) return;
    if (!chainSpine()) return;
    const int level = _properties[Shell];
    if (level <= 0) {
        _chain->setName("");
        _chain->setVisible(false);
    } else if (level == 1 && _chain->getName() != kChainLevel1) {
        _chain->setName(kChainLevel1);
        _chain->setAnimation(0, "chains_1_stand", true);
        _chain->setVisible(true);
    } else if (level == 2 && _chain->getName() != kChainLevel2) {
        _chain->setName(kChainLevel2);
        _chain->setAnimation(0, "chains_2_stand", true);
        _chain->setVisible(true);
    }
}

void ObjJewel::setShadowVisible(bool visible, int id) {
    if (!visible && !made(ShadowLayer)) return notifyBoard();
    const int gem = (id >> kShift[ChallengeJewel]) & kMask[ChallengeJewel];
    const int color = ConvertIdToColor(id);
    // The look: a gem, else a colour (none for a colour without a picture),
    // else a plain occupied block; an id with none of them keeps the picture.
    engine::SpriteFrame* picture = nullptr;
    int opacity = -1;
    if (!visible) {
    } else if (gem != 0) {
        picture = Pictures::gem(gem);
        opacity = kPreviewOpacity;
    } else if (color != 0) {
        if (IsKnownColor(color)) {
            picture = Pictures::block(color);
            opacity = kPreviewOpacity;
        }
    } else if (id & 1) {
        picture = Pictures::first(ShadowLayer);
        opacity = 255;
    }
    engine::Sprite* shadow = sprite(ShadowLayer, picture);
    if (!shadow) return;
    shadow->setVisible(visible);
    showFrame(shadow, picture);
    if (opacity >= 0) shadow->setOpacity(static_cast<uint8_t>(opacity));
    notifyBoard();
}

bool ObjJewel::isShadowVisible() const { return shown(made(ShadowLayer)); }

void ObjJewel::setHighlightVisible(bool visible, int color) {
    if (isChallengeJewel() || (!visible && !made(HighlightLayer))) return;
    const bool coloured = visible && _properties[Color] >= 1;
    engine::SpriteFrame* picture = coloured ? Pictures::highlight(color) : nullptr;
    engine::Sprite* highlight = sprite(HighlightLayer, picture);
    if (!highlight) return;
    if (coloured) {
        if (!IsKnownColor(color)) {
            // No highlight picture for this colour: show none.
            highlight->setVisible(false);
            return;
        }
        _lastColor = color;
        showFrame(highlight, picture);
    }
    highlight->setVisible(visible);
}

bool ObjJewel::isHighlightVisible() const { return shown(made(HighlightLayer)); }

void ObjJewel::setHintVisible(bool visible) { showLayer(HintLayer, visible); }

bool ObjJewel::isHintVisible() const { return shown(made(HintLayer)); }

void ObjJewel::setGuideHintVisible(bool visible) { showLayer(GuideHintLayer, visible); }

void ObjJewel::setGreyVisible(bool visible) {
    // A layer never made is hidden at full opacity with no fade running.
    if (!visible && !made(GreyLayer)) return;
    engine::Sprite* grey = sprite(GreyLayer);
    if (!grey) return;
    grey->stopAllActions();
    grey->setOpacity(255);
    grey->setVisible(visible && !isChallengeJewel());
}

bool ObjJewel::isGreyVisible() const { return shown(made(GreyLayer)); }

void ObjJewel::showGreyFadeIn(float seconds) {
    engine::Sprite* grey = sprite(GreyLayer);
    if (!grey) return;
    grey->stopAllActions();
    grey->setVisible(!isChallengeJewel());
    grey->setOpacity(0);
    grey->runAction(engine::FadeIn::create(seconds));
}

void ObjJewel::showGreyFadeOut(float seconds) {
    // Every way of showing the layer sets its opacity: fading out one never
    // shown changes nothing that can be seen.
    engine::Sprite* grey = made(GreyLayer);
    if (!grey) return;
    grey->stopAllActions();
    grey->runAction(engine::Sequence::create({engine::FadeOut::create(seconds), engine::Hide::create()}));
}

void ObjJewel::justDie() {
    if (!isUsed()) return;
    int properties[4] = {0, 0, 0, 0};
    if (_properties[Shell] >= 1) {
        for (int p = 0; p < 4; ++p) properties[p] = _properties[p];
        properties[Shell] -= 1;
    }
    storeProperties(properties);
}

void ObjJewel::hideClearedLayers() {
    // The guide hint and the idle shine are left as they are.
    for (Layer layer : {MainLayer, ShadowLayer, HighlightLayer, HintLayer, GreyLayer}) setShown(made(layer), false);
    setShown(_chain, false);
    notifyBoard();
}

void ObjJewel::dieChained(float /*delay*/) {
    // A chain absorbs the clear at once: one level less, still occupied.
    const int oldLevel = _properties[Shell];
    setProperty(Shell, oldLevel - 1);
    if (!chainSpine()) return;
    _chain->setAnimation(0, "chains_" + std::to_string(oldLevel) + "_dead", false);
    kx::Spine* chain = _chain;
    _chain->setCompleteListener(
        [chain, oldLevel](auto&&...) {
            if (oldLevel == 2) {
                chain->setAnimation(0, "chains_1_stand", true);
                chain->setVisible(true);
            } else {
                chain->setVisible(false);
            }
            chain->setCompleteListener({}, {});
        },
        {});
}

void ObjJewel::die(float delay) {
    if (!isUsed()) return;
    if (_properties[Shell] >= 1) return dieChained(delay);
    hideClearedLayers();
    const int saved[4] = {_properties[0], _properties[1], _properties[2], _properties[3]};
    const int savedLastColor = _lastColor;
    const int cleared[4] = {0, 0, 0, 0};
    storeProperties(cleared);
    if (!getParent()) return;
    ObjJewel* ghost = makeGhost(saved, savedLastColor);
    if (ghost) getParent()->addChild(ghost);
    breakAfter(delay, saved[ChallengeJewel], savedLastColor, ghost, false);
}

ObjJewel* ObjJewel::makeGhost(const int saved[4], int savedLastColor) const {
    ObjJewel* ghost = ObjJewel::create();
    if (!ghost) return nullptr;
    // The saved cell given its last colour, refreshed once: the same pictures
    // and last colour as refreshing the saved cell and then again with the
    // colour (a chained cell never leaves a ghost, so no chain is involved).
    int properties[4] = {saved[0], saved[1], saved[2], saved[3]};
    properties[Color] = savedLastColor;
    ghost->storeProperties(properties);
    ghost->updateUI();
    ghost->setPosition(getPosition());
    ghost->setHighlightVisible(true, savedLastColor);
    return ghost;
}

void ObjJewel::breakAfter(float delay, int gemKind, int color, engine::Node* ghost, bool hideSelfFirst) {
    engine::Node* parent = getParent();
    const engine::Vec2 where = getPosition();
    engine::RefPtr<engine::Node> heldGhost(ghost);
    engine::RefPtr<ObjJewel> self(hideSelfFirst ? this : nullptr);
    // Runs as an action of the parent, so the parent is alive when it runs.
    auto brk = [heldGhost, self, parent, gemKind, color, where]() {
        if (heldGhost) heldGhost->removeFromParent();
        if (self) self->hideClearedLayers();
        // A gem flies to its target instead (the mode plays that).
        if (gemKind >= 1) return;
        kx::Spine* spine = kx::Spine::create(kBreakSkeleton, "");
        if (!spine) return;
        spine->setSkin(ColorSkinName(color));
        spine->setAnimation(0, "dead_" + std::to_string(std::rand() % 3 + 1), false);
        spine->setPosition(where);
        parent->addChild(spine, kBreakZOrder);
        spine->setCompleteListener([spine](auto&&...) { spine->removeFromParent(); }, {});
    };
    parent->runAction(
        engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create(brk)}));
}

void ObjJewel::die_back(float delay) {
    if (!isUsed()) return;
    if (_properties[Shell] >= 1) return dieChained(delay);
    setProperty(Color, _lastColor);
    const int gemKind = _properties[ChallengeJewel];
    const int color = _lastColor;
    const int cleared[4] = {0, 0, 0, 0};
    storeProperties(cleared);
    if (!getParent()) return;
    // This variant keeps showing the block until the break.
    breakAfter(delay, gemKind, color, nullptr, true);
}

void ObjJewel::playLightEffect() {
    if (!shineSpine()) return;
    _shine->setVisible(true);
    _shine->setSkin(ColorSkinName(_lastColor));
    _shine->setAnimation(0, "stand", false);
    kx::Spine* shine = _shine;
    _shine->setCompleteListener([shine](auto&&...) { shine->setVisible(false); }, {});
}
