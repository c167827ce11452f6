/*
 * Lays out a small shape and keeps one record per placed piece, keyed by its tray slot. Blocks set
 * on the board are gathered into these records by onModeToMapSetBlock; a tap that begins and ends
 * on the same cell finds the record holding that cell, drops it and deals the piece back. The
 * flags in extraDatas decide where tiles are drawn, where blocks may go and which cells count for
 * the win, so init must run before the other calls.
 */
#include "modes/JigsawGameMode.h"

#include <algorithm>

#include "board/BlockMap.h"
#include "board/ObjJewel.h"
#include "board/ObjMode.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "foundation/Tools.h"
#include "orvelCore/core/Tools.h"
#include "foundation/uiData.h"
#include "modes/GameLayer.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"

// The head packs three fields: 8275 = 2 x 4096 + 5 x 16 + 3 gives slot 2, type 5, colour 3. A cell
// number 67 = 4 x 16 + 3 gives (4, 3).
JigsawGameMode::ModeFillData::ModeFillData(const std::string& text) {
    const std::vector<std::string> pieces = Tools::split(text, "&");
    if (pieces.empty()) return;
    const int head = kx::Tools::toInt(pieces[0]);
    modeIndex = head >> 12;
    modeType = (head >> 4) & 255;
    jewelColor = head & 15;
    for (size_t i = 1; i < pieces.size(); ++i) {
        const int v = kx::Tools::toInt(pieces[i]);
        cells.emplace_back(v >> 4, v & 15);
    }
}

std::string JigsawGameMode::ModeFillData::toString() const {
    // Reads back unchanged only while the type is 0 to 255 and the colour and y are 0 to 15; a
    // larger value would spill into the field above it.
    std::string text = std::to_string(modeIndex * 4096 + modeType * 16 + jewelColor) + "&";
    for (const auto& [x, y] : cells) text += std::to_string(x * 16 + y) + "&";
    return text;
}

void JigsawGameMode::init(GameLayer* layer) {
    BaseGameMode::init(layer);
    // Sized as [row][column], so y is always the first index. Negative dimensions count as 0 and
    // leave the grid empty.
    extraDatas.assign(static_cast<size_t>(std::max(uiData::engineRow, 0)),
                      std::vector<PostionExtraData>(static_cast<size_t>(std::max(uiData::engineCol, 0))));
    // The 3 x 3 square of rows and columns 3 to 5, corners (3, 3) and (5, 5)
    // closed: seven open cells. Marked only where it lies on the board.
    for (int y = 3; y <= 5; ++y)
        for (int x = 3; x <= 5; ++x) {
            if (y >= static_cast<int>(extraDatas.size()) || x >= static_cast<int>(extraDatas[static_cast<size_t>(y)].size()))
                continue;
            PostionExtraData& c = extraDatas[static_cast<size_t>(y)][static_cast<size_t>(x)];
            c.hasCell = 1;
            c.canDrop = !((x == 3 && y == 3) || (x == 5 && y == 5));
        }
}

// The one place that checks the bounds; the flag queries go through it and treat null as a cell
// outside the shape.
const JigsawGameMode::PostionExtraData* JigsawGameMode::cell(int x, int y) const {
    if (y < 0 || y >= static_cast<int>(extraDatas.size())) return nullptr;
    const auto& row = extraDatas[static_cast<size_t>(y)];
    if (x < 0 || x >= static_cast<int>(row.size())) return nullptr;
    return &row[static_cast<size_t>(x)];
}

void JigsawGameMode::initBoardAndBlockMap() {
    BlockMap::ForeachMap([this](int x, int y) {
        const PostionExtraData* c = cell(x, y);
        if (!c || !c->hasCell) return;
        // For the square 3 to 5 both quotients are 1, so all of its tiles get block_di_1.
        const char* frame = ((x / 3) % 2) != ((y / 3) % 2) ? "img/block_di_2.png" : "img/block_di_1.png";
        const engine::Vec2 at = BlockMap::ToPosWithBlockXY(x, y);
        if (engine::Sprite* tile = engine::Sprite::createWithSpriteFrameName(frame)) {
            tile->setPosition(at);
            gameLayer->addChild(tile, 0);
        }
        // The cover is added one z order above the tile, so a closed cell shows both.
        if (!c->canDrop)
            if (engine::Sprite* closed = engine::Sprite::createWithSpriteFrameName("img/gray.png")) {
                closed->setPosition(at);
                gameLayer->addChild(closed, 1);
            }
    });
}

bool JigsawGameMode::isCanDownXY(int x, int y) {
    const PostionExtraData* c = cell(x, y);
    return c && c->hasCell && c->canDrop;
}

uint16_t JigsawGameMode::at(int x, int y) const {
    const PostionExtraData* c = cell(x, y);
    // An open cell gives 1 + 256 = 257, a closed one 1.
    return c ? static_cast<uint16_t>(c->hasCell | (c->canDrop << 8)) : 0;
}

// Closed cells and cells outside the shape do not count. The first open cell without a block makes
// the result false; with no open cell on the board it stays true.
bool JigsawGameMode::isGameWin() {
    bool won = true;
    gameLayer->blockMap.foreachMapCanBreak([&](int x, int y, ObjJewel* c) {
        if (isCanDownXY(x, y) && !gameLayer->blockMap.isFullWithBlock(c)) won = false;
        return won;
    });
    return won;
}

void JigsawGameMode::fillToMap() {
    // Must come before removeMode: the record made in onModeToMapSetBlock reads type and colour
    // from the piece still in its slot.
    gameLayer->setModeToMap();
    kx::SingletonT<kx::SoundManager>::getInstance()->playSound("sounds/block_putdown.mp3", false, 1.0f, nullptr);
    gameLayer->removeMode(gameLayer->touchedModeIndex);
    gameLayer->saveGameData(false);
    isGameWin();  // nothing acts on it
}

// Called once per block. The first block of a slot opens the record and takes type and colour from
// the piece; later ones only add their cell, and a repeated cell is ignored.
void JigsawGameMode::onModeToMapSetBlock(int x, int y, int slot) {
    auto it = std::find_if(fillDatas.begin(), fillDatas.end(), [slot](const ModeFillData& d) { return d.modeIndex == slot; });
    if (it == fillDatas.end()) {
        ModeFillData d;
        d.modeIndex = slot;
        if (ObjMode* piece = gameLayer->modeManager.at(slot)) {
            d.modeType = piece->getModeType();
            d.jewelColor = piece->getJewelColor();
        }
        d.cells.emplace_back(x, y);
        fillDatas.push_back(std::move(d));
        return;
    }
    if (std::find(it->cells.begin(), it->cells.end(), std::make_pair(x, y)) == it->cells.end()) it->cells.emplace_back(x, y);
}

void JigsawGameMode::onBlockTouchBegan(int x, int y) {
    // The cell is kept so that the end of the touch can tell a tap from a drag.
    engine::log("onBlockTouchBegan %d,%d", x, y);
    touchBeganX = x;
    touchBeganY = y;
}

void JigsawGameMode::popModeFromMap(const ModeFillData& data) {
    // The piece is dealt again from the recorded type and colour, since the slot was emptied when
    // it was placed.
    gameLayer->produceNewMode(data.modeIndex, data.modeType, false, static_cast<ObjJewel::JewelColor>(data.jewelColor));
    for (const auto& [cx, cy] : data.cells)
        if (ObjJewel* c = gameLayer->blockMap.at(cx, cy)) c->setId(0);  // a cell off the board is skipped
}

void JigsawGameMode::onBlockTouchEnded(int x, int y) {
    engine::log("onBlockTouchEnded %d,%d", x, y);
    // A touch that ends on another cell is no tap and takes nothing back.
    if (x != touchBeganX || y != touchBeganY) return;
    auto it = std::find_if(fillDatas.begin(), fillDatas.end(), [&](const ModeFillData& d) {
        return std::find(d.cells.begin(), d.cells.end(), std::make_pair(x, y)) != d.cells.end();
    });
    if (it == fillDatas.end()) return;
    // Copied first, because erasing the record invalidates the iterator while its data is still
    // needed below.
    const ModeFillData data = *it;
    fillDatas.erase(it);
    popModeFromMap(data);
}
