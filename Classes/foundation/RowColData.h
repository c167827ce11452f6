#pragma once

// One cell of a piece shape. Every cell of one shape carries the same two
// offsets, which centre the shape on the piece's origin.
struct RowColData {
    int row = 0;  // grows downward: the negated y of the shape file
    int col = 0;  // the x of the shape file
    float xOffset = 0.0f;
    float yOffset = 0.0f;
};
