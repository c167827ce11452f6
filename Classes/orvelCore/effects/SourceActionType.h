#pragma once

#include <string>
#include <vector>

namespace kx {

// One entry of the action type table of "gameaction.bin"; its position in the
// table is its action type number.
struct SourceActionType {
    // Value kind of one parameter: what the file holds and which pool keeps it.
    enum BaseElementType : int {
        ValueInt32 = 1,      // int32 -> ints
        ValueInt16 = 2,      // int16 -> ints
        ValueFixed = 3,      // int32 hundredths -> floats
        ValueVec2 = 4,       // int32 x, y -> points
        ValueVec2Fixed = 5,  // int32 hundredths x, y -> points
        ValueVec3 = 6,       // int32 x, y, z -> 3-vectors
        ValueString = 7,     // string -> strings
    };

    static bool isValueKind(int kind) { return kind >= ValueInt32 && kind <= ValueString; }

    // Kept as read; nothing uses it.
    std::string name;
    // The kinds of the parameter positions, in order (as stored, so a number
    // outside the kinds above may appear: such a position holds nothing).
    std::vector<int> elementTypes;
};

}  // namespace kx
