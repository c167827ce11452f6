// Any bytes as "gamedata.bin", then every getter over what was read.
#include <cstddef>
#include <cstdint>

#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/InputStream.h"

// Loads the input into a local manager and walks types, rows, cells and links, using the counts
// the manager itself reports and stepping outside them on both sides.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::InputStream s(data, size);
    kx::EditorDataManager m;
    m.initGameData(s);
    // The cap of 64 keeps a huge count in the input from stalling the run.
    for (int t = -1; t <= m.getTypeCount() && t < 64; ++t) {
        const int rows = m.getDataCountByType(t);
        const int cells = m.getElementCountByType(t);
        for (int r = -1; r <= rows && r < 64; ++r) {
            // Goes two past the last cell: 3 cells give -1 to 4.
            for (int c = -1; c <= cells + 1 && c < 64; ++c) {
                (void)m.getValue<int>(t, r, c);
                (void)m.getString(t, r, c).size();
                (void)m.getVector<int>(t, r, c).size();
                (void)m.getData(t, r, c);
            }
            const int links = m.getLinkDataCount(t, r);
            for (int l = -1; l <= links && l < 64; ++l) {
                (void)m.getLinkDataType(t, r, l);
                (void)m.getLinkDataValue2(t, r, l);
            }
        }
    }
    return 0;
}
