// Any bytes as "teachData.bin", then every getter over the steps read.
#include <cstddef>
#include <cstdint>

#include "orvelCore/core/InputStream.h"
#include "orvelCore/ui/TeachDataManager.h"

// Asks for indices from -1 to one past each reported count, so both edges of the getters' ranges
// are tried: with 2 entries, t takes -1, 0, 1 and 2. The caps of 8, 8 and 32 bound the work when
// the data yields large counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::InputStream s(data, size);
    kx::TeachDataManager m;
    m.init(s);
    for (int t = -1; t <= m.getTeachDataCount() && t < 8; ++t) {
        // Asked for the out-of-range t values too; a result of 0 still lets i take -1 and 0.
        const int steps = m.getTeachDataCountByIndex(t);
        for (int i = -1; i <= steps && i < 8; ++i) {
            (void)m.getTeachDataSourceTypeByIndex(t, i);
            const int positions = static_cast<int>(m.getTeachDataByIndex(t, i).indices.size());
            for (int p = -1; p <= positions && p < 32; ++p) {
                (void)m.checkIndexVaild(t, i, p);
                (void)m.getTeachIntDataBy(t, i, p);
                (void)m.getTeachStringDataBy(t, i, p).size();
                (void)m.getTeachFloatDataBy(t, i, p);
                (void)m.getTeachRectDataBy(t, i, p).size.width;
                (void)m.getTeachVec2DataBy(t, i, p).x;
                (void)m.getTeachListDataBy(t, i, p);
                (void)m.getTeachActionDataBy(t, i, p);
                (void)m.getTeachAniDataBy(t, i, p).size();
            }
        }
    }
    return 0;
}
