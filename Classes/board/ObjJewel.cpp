#include "board/ObjJewel.h"

#include <cstdlib>
#include <initializer_list>

#include "board/BlockMap.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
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

engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

// Shows a sprite frame of the pack on a layer; nothing when either is missing.
void showFrame(engine::Sprite* layer, const std::string& frameName) {
    if (!layer) return;
    if (engine::SpriteFrame* frame = frameNamed(frameName)) layer->setSpriteFrame(frame);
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

engine::Sprite* ObjJewel::sprite(Layer which) {
    const uint8_t bit = static_cast<uint8_t>(1u << which);
    if (_spritesTried & bit) return _sprites[which];
    _spritesTried |= bit;
    engine::Sprite* layer = engine::Sprite::createWithSpriteFrameName(kFirstPicture[which]);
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

void ObjJewel::setProperty(Property property, int value) { setProperty({{property, value}}); }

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
    engine::Sprite* image = sprite(MainLayer);
    if (!image) return;
    image->setVisible(_properties[Used] > 0);
    if (_properties[ChallengeJewel] >= 1) {
        showFrame(image, GetChallengeImageName(_properties[ChallengeJewel]));
    } else if (_properties[Color] > 0) {
        // Only the six colours have pictures; any other colour shows nothing.
        auto it = JewelColorSourceName.find(_properties[Color]);
        if (it == JewelColorSourceName.end()) {
            image->setVisible(false);
            return;
        }
        _lastColor = _properties[Color];
        showFrame(image, "img/" + it->second);
    } else if (_properties[Used] >= 1) {
        showFrame(image, "img/block.png");
    }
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
    engine::Sprite* shadow = sprite(ShadowLayer);
    if (!shadow) return;
    shadow->setVisible(visible);
    if (visible) {
        const int gem = (id >> kShift[ChallengeJewel]) & kMask[ChallengeJewel];
        const int color = ConvertIdToColor(id);
        if (gem != 0) {
            showFrame(shadow, GetChallengeImageName(gem));
            shadow->setOpacity(kPreviewOpacity);
        } else if (color != 0) {
            auto it = JewelColorSourceName.find(color);
            if (it != JewelColorSourceName.end()) {
                showFrame(shadow, "img/" + it->second);
                shadow->setOpacity(kPreviewOpacity);
            }
        } else if (id & 1) {
            showFrame(shadow, "img/0.png");
            shadow->setOpacity(255);
        }
    }
    notifyBoard();
}

bool ObjJewel::isShadowVisible() const { return shown(made(ShadowLayer)); }

void ObjJewel::setHighlightVisible(bool visible, int color) {
    if (isChallengeJewel() || (!visible && !made(HighlightLayer))) return;
    engine::Sprite* highlight = sprite(HighlightLayer);
    if (!highlight) return;
    if (visible && _properties[Color] >= 1) {
        auto it = JewelHighLightColorSourceName.find(color);
        if (it == JewelHighLightColorSourceName.end()) {
            // No highlight picture for this colour: show none.
            highlight->setVisible(false);
            return;
        }
        _lastColor = color;
        showFrame(highlight, it->second);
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
    ghost->setId(PropertyToId(saved));
    ghost->setProperty(Color, savedLastColor);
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
