#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "modes/BaseGameMode.h"

// Fill-the-shape, game mode 2: a small shape of open cells on an empty board,
// pieces go only onto its open cells, nothing ever clears, a tap on a placed
// piece's cell takes the whole piece back into its slot, and the game is won
// when every open cell is filled. It deals nothing, keeps no score and stores
// nothing; no screen selects it.
class JigsawGameMode : public BaseGameMode {
public:
    struct PostionExtraData {
        uint8_t hasCell = 0;  // the cell belongs to the shape (it gets a tile)
        uint8_t canDrop = 0;  // a piece block may go there
    };

    // One placed piece.
    struct ModeFillData {
        int modeIndex = -1;
        int modeType = -1;
        int jewelColor = 1;
        std::vector<std::pair<int, int>> cells;  // (x, y), in placing order, each once

        ModeFillData() = default;
        // Reads the text form: numbers each followed by "&", first
        // modeIndex x 4096 + modeType x 16 + jewelColor, then x x 16 + y per
        // cell. Pieces that are not numbers read as 0; nothing fails.
        explicit ModeFillData(const std::string& text);
        std::string toString() const;
    };

    void init(GameLayer* layer) override;
    void initBoardAndBlockMap() override;
    bool isGameOver() override { return false; }
    bool isGameWin() override;
    void saveGameData(bool) override {}
    void createMode(bool) override {}
    bool isCanDownXY(int x, int y) override;
    bool isCanDestroyXY(int, int) override { return false; }
    bool hasCustomFillToMap() override { return true; }
    void fillToMap() override;
    void onModeToMapSetBlock(int x, int y, int slot) override;
    void onBlockTouchBegan(int x, int y) override;
    void onBlockTouchEnded(int x, int y) override;

    // The cell's flags as 16 bits (hasCell low, canDrop high); 0 off the board.
    uint16_t at(int x, int y) const;
    // Takes one placed piece back into its slot (the record stays).
    void popModeFromMap(const ModeFillData& data);

    std::vector<std::vector<PostionExtraData>> extraDatas;  // [row][column]
    std::vector<ModeFillData> fillDatas;
    int touchBeganX = -1;
    int touchBeganY = -1;

private:
    const PostionExtraData* cell(int x, int y) const;
};
