#pragma once

#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"
#include "foundation/RowColData.h"

namespace engine {
class Sprite;
}
class ObjJewel;

// One piece: a shape type of the shape table drawn in one colour, with one
// block (ObjJewel) per shape cell and one drop-shadow sprite under each
// block. Block i of cell (row, col, xOffset, yOffset) stands at
// ((xOffset + col) * engineSpaceW, (yOffset - row) * engineSpaceH) in the
// blocks container and is named "%d_%d" with (col, row); blocks are reached by
// index. Turning a piece turns its two containers on the screen only: its
// blocks, their names and its cell list keep the unturned layout.
class ObjMode : public engine::Node {
public:
    // A piece whose blocks all have the id 2 * colour + 1; a type the shape
    // table lacks gives an empty piece (logged).
    static ObjMode* create(int type, int color);
    // A piece of the source's type and colour whose block i takes the id of
    // the source's block i (gems and chains included).
    static ObjMode* create(const ObjMode* source);
    ObjMode* clone() const { return create(this); }

    ~ObjMode() override;

    int getModeType() const { return _type; }
    int getJewelColor() const { return _color; }
    int getBlockCount() const { return static_cast<int>(_blocks.size()); }
    std::vector<RowColData> getRowColDatas() const { return _cells; }
    // The shape table's cells of a type; empty (and nothing added to the
    // table) for a type it lacks.
    static std::vector<RowColData> GetRowColDatas(int type);
    bool isLongLine() const;
    // 0.45 when a span exceeds 4, else 0.6.
    float getModeScale() const;
    int getRowSpan() const { return _rowSpan; }
    int getColSpan() const { return _colSpan; }
    // The world position of the first block's origin; the piece's own world
    // position when it has no block.
    engine::Vec2 getJewelPositionNoOffset() const;
    // The first block's world position plus half its content size.
    engine::Vec2 getJewelPosition() const;

    // The id of the block at (col, row); 0 when there is none.
    int getId(int col, int row) const;
    // The block at (0, 0), or the first block when the shape has none there.
    int getId() const;
    void setId(int col, int row, int id);
    // Puts the gem kind value >> 1 on a random block without a gem.
    void attach(int value);
    // At least two blocks carry no gem (a piece without blocks: true).
    bool canAttach() const;

    void setGrey(bool grey);
    bool isGrey() const;
    void setMovingState();
    void resetMovingState();
    bool isMoving() const { return _moving; }
    void runShadowAction();
    void resetShadowAction();
    void clearJewelHighLight();
    void setJewelHighLight(int col, int row, bool on);
    bool hasVideo() const;
    bool isBigSize() const;
    bool isLine() const;

    ObjJewel* getBlock(int index) const;
    const std::vector<ObjJewel*>& getBlocks() const { return _blocks; }
    const std::vector<engine::Sprite*>& getShadows() const { return _shadows; }
    engine::Node* getBlocksNode() const { return _blocksNode; }
    engine::Node* getShadowsNode() const { return _shadowsNode; }

private:
    bool build(int type, int color, const std::vector<int>& ids);
    // Index of the block of cell (col, row), or -1.
    int indexOf(int col, int row) const;

    bool _moving = false;
    int _type = 0;
    engine::Node* _blocksNode = nullptr;
    engine::Node* _shadowsNode = nullptr;
    std::vector<ObjJewel*> _blocks;
    std::vector<engine::Sprite*> _shadows;
    engine::Sprite* _videoBadge = nullptr;
    int _color = 1;
    int _rowSpan = 1;
    int _colSpan = 1;
    std::vector<RowColData> _cells;
};
