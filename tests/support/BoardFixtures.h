#pragma once
// Board set-ups for tests of the board, the checker, the generator and the
// modes: the uiData board geometry, a shape table from JSON text, sprite
// frames for the cell pictures, and boards written as text.

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/RowColData.h"
#include "modes/BaseGameMode.h"

namespace testsupport {

class MemoryAssets;

// A mode that only answers the rule questions a test overrides: the abstract
// operations do nothing (no game over, no deal).
struct RulesOnlyMode : BaseGameMode {
    void initBoardAndBlockMap() override {}
    bool isGameOver() override { return false; }
    bool isGameWin() override { return false; }
    void saveGameData(bool) override {}
    void createMode(bool) override {}
};

// Sets the uiData board and tray sizes and geometry for the lifetime of the
// object, and puts the previous values back afterwards.
class BoardGeometryScope {
public:
    explicit BoardGeometryScope(int rows = 10, int cols = 10, int spaceW = 64, int spaceH = 64, int starX = 72,
                                int starY = 900, int modeCount = 3);
    ~BoardGeometryScope();
    BoardGeometryScope(const BoardGeometryScope&) = delete;
    BoardGeometryScope& operator=(const BoardGeometryScope&) = delete;

private:
    int _saved[9];
};

// Replaces uiData's shape table with the shapes of a "data/puz.json" text
// (one [type, n, x0, y0, ...] per shape) and restores the old table after.
class ShapeTableScope {
public:
    explicit ShapeTableScope(const std::string& puzJson);
    ~ShapeTableScope();
    ShapeTableScope(const ShapeTableScope&) = delete;
    ShapeTableScope& operator=(const ShapeTableScope&) = delete;

private:
    std::map<int, std::vector<RowColData>> _saved;
};

// Makes the endless generator's pools (one strategy for every score and
// board value) from module rows of three id lists, in the run-data manager;
// the first module's first list is the base pool. The designer tables stay
// to the end of the test program (the run data point into them).
void useStrategyPools(const std::vector<std::array<std::string, 3>>& modules);

// Adds a plain 2 x 2 sprite frame under each name to the sprite-frame cache
// (those already there are kept); the board's pictures when a test does not
// load the sample pack.
void addPlainSpriteFrames(const std::vector<std::string>& names);
// Every sprite frame the cells, pieces and tiles name.
void addBoardSpriteFrames();

// The two skeletons the cells play, small and in memory: "chains_dead"
// (chains_1_stand, chains_2_stand: 1 s; chains_1_dead, chains_2_dead: 0.3 s)
// and "block_dead" (a skin per colour name; dead_1, dead_2, dead_3: 0.4 s;
// stand: 0.5 s), with their atlases and pages. The skeleton caches are
// emptied first, so the cells load these.
void addBoardSkeletons(MemoryAssets& assets);
// A skeleton of one 60 x 60 slot under "EFFECT/<name>.json" with its atlas
// and page, with the skins (besides "default") and the animations of those
// lengths in seconds.
void addPlainSkeleton(MemoryAssets& assets, const std::string& name, const std::vector<std::string>& skins,
                      const std::vector<std::pair<std::string, float>>& animations);
// Empties the skeleton and clip-animation caches.
void clearAnimationCaches();

// A board as text, one row a line from the top, cells separated by spaces:
//   .        empty (0)
//   B G P R S Y  a plain block of colour 1 to 6 (2c + 1); a digit after the
//           letter is its chain level ("R2")
//   *K       a gem of kind K ("*3")
//   #N       the packed id N
// Returns the ids as [y][x]; a malformed token fails the test and reads 0.
std::vector<std::vector<int>> boardFromText(const std::string& text);

}  // namespace testsupport
