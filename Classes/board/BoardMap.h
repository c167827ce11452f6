#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/RefPtr.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The background tiles of the board, one sprite under each cell (z order 0,
// below the cells), and the wave that reveals them row by row when a game
// starts.
class BoardMap {
public:
    static constexpr int kTileZOrder = 0;

    BoardMap();
    ~BoardMap();
    BoardMap(const BoardMap&) = delete;
    BoardMap& operator=(const BoardMap&) = delete;

    void setNodeRoot(engine::Node* root) { _root = root; }
    // A tile of the named sprite frame at the centre of cell (x, y),
    // replacing the tile there; nothing when the frame is missing.
    void setBoard(int x, int y, const std::string& frameName);
    engine::Sprite* getTile(int x, int y) const;
    // Plays "sounds/refresh.mp3" and fades the tiles in row by row: row i
    // starts after 0.1 + 0.05 * i s and takes 0.1 s, then step (i) runs, and
    // after the last row end runs. A cell without a tile is skipped; when the
    // last column's tile of a row is missing, the root runs that row's step
    // (and end) at the same moment.
    void playWaveAnimation(std::function<void(int row)> step, std::function<void()> end);

private:
    engine::Node* _root = nullptr;
    std::map<int, std::map<int, engine::RefPtr<engine::Sprite>>> _tiles;  // row -> column -> tile
};
