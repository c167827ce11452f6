/*
 * Keeps one sprite per background cell in a map from row to column and reveals them as a wave.
 * setBoard() fills the map, and playWaveAnimation() hides those tiles and gives each its own
 * delayed fade. The fade in a row's last column also carries that row's callback.
 */
#include "board/BoardMap.h"

#include "board/BlockMap.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "foundation/uiData.h"
#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"

BoardMap::BoardMap() = default;
BoardMap::~BoardMap() = default;

void BoardMap::setBoard(int x, int y, const std::string& frameName) {
    engine::Sprite* tile = engine::Sprite::createWithSpriteFrameName(frameName);
    // Leaves before the slot below is created, so every entry in _tiles holds a sprite and the
    // wave can use it without a null check.
    if (!tile) return;
    tile->setPosition(BlockMap::ToPosWithBlockXY(x, y));
    auto& slot = _tiles[y][x];
    if (slot) slot->removeFromParent();
    slot = engine::RefPtr<engine::Sprite>(tile);
    if (_root) _root->addChild(tile, kTileZOrder);
}

// Searches with find() because operator[] would add empty entries for cells without a tile.
engine::Sprite* BoardMap::getTile(int x, int y) const {
    auto row = _tiles.find(y);
    if (row == _tiles.end()) return nullptr;
    auto tile = row->second.find(x);
    return tile == row->second.end() ? nullptr : tile->second.get();
}

void BoardMap::playWaveAnimation(std::function<void(int row)> step, std::function<void()> end) {
    kx::SingletonT<kx::SoundManager>::getInstance()->playSound("sounds/refresh.mp3", false, 1.0f, nullptr);
    for (auto& [row, cols] : _tiles)
        for (auto& [col, tile] : cols) tile->setOpacity(0);
    const int rows = uiData::engineRow, cols = uiData::engineCol;
    for (int i = 0; i < rows; ++i) {
        // Row 8 waits 0.1 + 0.05 * 8 = 0.5 s and is fully visible at 0.6 s.
        const float wait = 0.1f + 0.05f * static_cast<float>(i);
        auto rowDone = [step, end, i, rows]() {
            if (step) step(i);
            if (i == rows - 1 && end) end();
        };
        for (int j = 0; j < cols; ++j) {
            engine::Sprite* tile = getTile(j, i);
            // Tiles of a row finish together, so one of them is enough to run the row's callback
            // once.
            const bool last = j == cols - 1;
            if (!tile) {
                if (last && _root)
                    _root->runAction(engine::Sequence::create(
                        {engine::DelayTime::create(wait + 0.1f), engine::CallFunc::create(rowDone)}));
                continue;
            }
            if (last)
                tile->runAction(engine::Sequence::create(
                    {engine::DelayTime::create(wait), engine::FadeIn::create(0.1f), engine::CallFunc::create(rowDone)}));
            else
                tile->runAction(engine::Sequence::create({engine::DelayTime::create(wait), engine::FadeIn::create(0.1f)}));
        }
    }
}
