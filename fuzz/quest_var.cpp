// Any bytes as "Scene/questvar.bin", then the variable operations.
#include <cstddef>
#include <cstdint>

#include "orvelCore/core/EditorDataManager.h"
#include "orvelCore/core/InputStream.h"

// Reads the variables from the input, then changes, sets and reads each by index before the two
// resets.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::InputStream s(data, size);
    kx::EditorDataManager m;
    m.initSystemVariatesAndQuestVar(s);
    const int n = m.getSystemVariateCount();
    // Both ends are out of range: with two variables, i takes -1, 0, 1 and 2.
    for (int i = -1; i <= n && i < 300; ++i) {
        m.changeSystemVariateValue(i, 40000);
        m.setSystemVariateValue(i, m.getSystemVariateValue(i) + 1);
        (void)m.getSystemVariateScope(i);
    }
    m.resetLocalLSystemVariates();
    m.clearAllSystemVariates();
    return 0;
}
