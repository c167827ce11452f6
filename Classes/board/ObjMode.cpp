/*
 * Builds one piece from the shape table and answers questions about its spans, block ids, world
 * position and gems. Both create calls prepare a list of ids and hand it to build, which fills the
 * cell, block and shadow lists in step, so that one index means the same cell in all three. The
 * queries by column and row turn the cell into that index first and then read the block. The drag
 * effects are split in two: one pair of calls scales the blocks, the other fades, scales and
 * shifts the shadows.
 */
#include "board/ObjMode.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <cstdlib>

#include "board/ObjJewel.h"
#include "board/PieceTypes.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/CachedSpriteFrame.h"
#include "engine/render/Sprite.h"
#include "foundation/STools.h"
#include "foundation/uiData.h"
#include "orvelCore/core/SingletonT.h"

namespace {

constexpr float kMovingBlockScale = 0.93f;
constexpr float kMovingShadowScale = 0.9f;
constexpr uint8_t kMovingShadowOpacity = 128;
constexpr float kShadowMoveTime = 0.1f;

// Every dealt piece shows these; looked up by name only when the cache changed.
engine::CachedSpriteFrame shadowFrame("img/shadow.png");
engine::CachedSpriteFrame badgeFrame("img/ad.png");

// "%d_%d" with (col, row), written without a format pass.
std::string blockName(int col, int row) {
    // An int takes at most 11 characters with its sign, so the two numbers and the underscore need
    // at most 23 of the 32.
    char text[32];
    char* end = std::to_chars(text, text + 15, col).ptr;
    *end++ = '_';
    end = std::to_chars(end, text + sizeof text, row).ptr;
    return std::string(text, end);
}

}  // namespace

ObjMode* ObjMode::create(int type, int color) {
    auto* piece = new ObjMode();
    if (!piece->Node::init()) return engine::autoreleaseIfInited(piece, false);
    piece->_color = color;
    // The parentheses matter: this is a count and a value, one equal id per cell. Colour 3 gives
    // every block the id 7.
    const std::vector<int> ids(kx::SingletonT<uiData>::getInstance()->getShape(type).size(), 2 * color + 1);
    return engine::autoreleaseIfInited(piece, piece->build(type, color, ids));
}

// Only type, colour and block ids carry over. Grey state, moving state and badge visibility start
// afresh in the copy.
ObjMode* ObjMode::create(const ObjMode* source) {
    if (!source) return nullptr;
    auto* piece = new ObjMode();
    if (!piece->Node::init()) return engine::autoreleaseIfInited(piece, false);
    std::vector<int> ids;
    for (const ObjJewel* block : source->_blocks) ids.push_back(block->getId());
    return engine::autoreleaseIfInited(piece, piece->build(source->_type, source->_color, ids));
}

ObjMode::~ObjMode() = default;

std::vector<RowColData> ObjMode::GetRowColDatas(int type) {
    return kx::SingletonT<uiData>::getInstance()->getShape(type);
}

// Meant to run once per piece, since it appends to the block and shadow lists without clearing
// them.
bool ObjMode::build(int type, int color, const std::vector<int>& ids) {
    _type = type;
    _color = color;
    _cells = kx::SingletonT<uiData>::getInstance()->getShape(type);
    _blocksNode = engine::Node::create();
    _shadowsNode = engine::Node::create();
    if (!_blocksNode || !_shadowsNode) return false;
    addChild(_blocksNode);
    // The negative order draws the shadows below the blocks although they are added later.
    addChild(_shadowsNode, -1);
    // Starting from 0 keeps the origin cell inside the spans even if the shape has no cell there:
    // columns 1 to 2 give a column span of 3.
    int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
    for (size_t i = 0; i < _cells.size(); ++i) {
        const RowColData& c = _cells[i];
        ObjJewel* block = ObjJewel::create();
        if (!block) return false;
        block->setId(i < ids.size() ? ids[i] : 0);
        // The row is subtracted, so a higher row number stands lower on the screen.
        const engine::Vec2 at((c.xOffset + static_cast<float>(c.col)) * static_cast<float>(uiData::engineSpaceW),
                              (c.yOffset - static_cast<float>(c.row)) * static_cast<float>(uiData::engineSpaceH));
        block->setPosition(at);
        block->setName(blockName(c.col, c.row));
        _blocksNode->addChild(block);
        _blocks.push_back(block);
        engine::SpriteFrame* shadowPicture = shadowFrame.get();
        engine::Sprite* shadow = shadowPicture ? engine::Sprite::createWithSpriteFrame(shadowPicture) : nullptr;
        // A blank sprite stands in when the picture is missing, which keeps the shadow list as
        // long as the block list.
        if (!shadow) shadow = engine::Sprite::create();
        shadow->setPosition(at);
        _shadowsNode->addChild(shadow);
        _shadows.push_back(shadow);
        minRow = std::min(minRow, c.row);
        maxRow = std::max(maxRow, c.row);
        minCol = std::min(minCol, c.col);
        maxCol = std::max(maxCol, c.col);
    }
    if (_cells.empty()) {
        engine::log("mode is empty, type:%d", type);
        _rowSpan = _colSpan = 1;
    } else {
        // Rows -1 to 1 give 1 + 1 + 1 = 3.
        _rowSpan = maxRow + 1 + std::abs(minRow);
        _colSpan = maxCol + 1 + std::abs(minCol);
    }
    engine::SpriteFrame* badgePicture = badgeFrame.get();
    _videoBadge = badgePicture ? engine::Sprite::createWithSpriteFrame(badgePicture) : nullptr;
    if (_videoBadge) {
        _videoBadge->setVisible(false);
        addChild(_videoBadge);
    }
    return true;
}

bool ObjMode::isLongLine() const { return PieceTypes::isLongLine(_type); }

float ObjMode::getModeScale() const { return isBigSize() ? 0.45f : 0.6f; }

bool ObjMode::isBigSize() const { return _rowSpan > 4 || _colSpan > 4; }

// A single cell has both spans 1 and is no line. The test looks at spans only, not at how many
// cells fill them.
bool ObjMode::isLine() const { return (_rowSpan == 1 && _colSpan > 1) || (_rowSpan >= 2 && _colSpan == 1); }

engine::Vec2 ObjMode::getJewelPositionNoOffset() const {
    // Without a parent there is nothing to convert through, so the local position is returned.
    if (_blocks.empty()) return getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    return _blocks.front()->convertToWorldSpace(engine::Vec2::ZERO);
}

engine::Vec2 ObjMode::getJewelPosition() const {
    if (_blocks.empty()) return getJewelPositionNoOffset();
    const engine::Size& size = _blocks.front()->getContentSize();
    const engine::Vec2 p = _blocks.front()->getParent()->convertToWorldSpace(_blocks.front()->getPosition());
    return engine::Vec2(p.x + size.width / 2, p.y + size.height / 2);
}

int ObjMode::indexOf(int col, int row) const {
    // Stopping at the shorter list means that a returned index is valid for both cells and blocks.
    for (size_t i = 0; i < _cells.size() && i < _blocks.size(); ++i)
        if (_cells[i].col == col && _cells[i].row == row) return static_cast<int>(i);
    return -1;
}

ObjJewel* ObjMode::getBlock(int index) const {
    // The -1 of indexOf ends here as nullptr, so callers can chain the two without a check between
    // them.
    return index >= 0 && index < static_cast<int>(_blocks.size()) ? _blocks[static_cast<size_t>(index)] : nullptr;
}

int ObjMode::getId(int col, int row) const {
    const ObjJewel* block = getBlock(indexOf(col, row));
    return block ? block->getId() : 0;
}

int ObjMode::getId() const {
    if (const ObjJewel* block = getBlock(indexOf(0, 0))) return block->getId();
    return _blocks.empty() ? 0 : _blocks.front()->getId();
}

void ObjMode::setId(int col, int row, int id) {
    if (ObjJewel* block = getBlock(indexOf(col, row))) block->setId(id);
}

void ObjMode::attach(int value) {
    // Blocks that already carry a gem are passed over, and the first one without takes it. If all
    // have one, nothing changes.
    for (int i : STools::RandomToVector(static_cast<int>(_blocks.size()))) {
        ObjJewel* block = _blocks[static_cast<size_t>(i)];
        if (block->isChallengeJewel()) continue;
        // The lowest bit is dropped, so the values 4 and 5 both give kind 2.
        block->setProperty(ObjJewel::ChallengeJewel, value >> 1);
        return;
    }
}

bool ObjMode::canAttach() const {
    if (_blocks.empty()) return true;
    const auto gems = std::count_if(_blocks.begin(), _blocks.end(), [](ObjJewel* b) { return b->isChallengeJewel(); });
    // With three blocks this holds for 0 or 1 gems; a single block gives 0 < 0 and can never take
    // one.
    return gems < static_cast<long>(_blocks.size()) - 1;
}

void ObjMode::setGrey(bool grey) {
    for (ObjJewel* block : _blocks) block->setGreyVisible(grey);
}

// The first block speaks for all, because setGrey changes them together.
bool ObjMode::isGrey() const { return !_blocks.empty() && _blocks.front()->isGreyVisible(); }

void ObjMode::setMovingState() {
    for (ObjJewel* block : _blocks) block->setScale(kMovingBlockScale);
    _moving = true;
}

void ObjMode::resetMovingState() {
    for (ObjJewel* block : _blocks) block->setScale(1.f);
    _moving = false;
}

void ObjMode::runShadowAction() {
    for (engine::Sprite* shadow : _shadows) {
        shadow->setScale(kMovingShadowScale);
        shadow->setOpacity(kMovingShadowOpacity);
    }
    // A move still running from the opposite call would otherwise pull the container towards its
    // old target.
    _shadowsNode->stopAllActions();
    // The container moves, not the sprites, so each shadow keeps its cell position. The target is
    // absolute, so repeated calls don't add up.
    _shadowsNode->runAction(engine::MoveTo::create(kShadowMoveTime, engine::Vec2(4.f, -4.f)));
}

void ObjMode::resetShadowAction() {
    for (engine::Sprite* shadow : _shadows) {
        shadow->setScale(1.f);
        shadow->setOpacity(255);
    }
    _shadowsNode->stopAllActions();
    _shadowsNode->runAction(engine::MoveTo::create(kShadowMoveTime, engine::Vec2::ZERO));
}

void ObjMode::clearJewelHighLight() {
    for (ObjJewel* block : _blocks) block->setHighlightVisible(false, 0);
}

void ObjMode::setJewelHighLight(int, int, bool) {}

// The badge's own visibility is the state; without a badge sprite the answer is false.
bool ObjMode::hasVideo() const { return _videoBadge && _videoBadge->isVisible(); }
