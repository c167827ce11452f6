// Any bytes as "UI/uicontrol.bin", then every definition's parameters read
// through the pools of every kind.
#include <cstddef>
#include <cstdint>

#include "orvelCore/core/InputStream.h"
#include "orvelCore/ui/UIManager.h"

// The definitions found under a few fixed form names supply the pool indices, so the lookups use
// whatever indices the input produced.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::InputStream s(data, size);
    kx::UIManager m;
    m.initUIControlData(s);
    for (const char* form : {"", "a", "cover"}) {
        const kx::UIManager::FormControlDatas* datas = m.getFormControlDatas(form);
        if (!datas) continue;
        for (const auto& [name, definition] : *datas) {
            // Looks the entry up again by its two names, although the loop already holds it, so
            // that the by-name path runs on a name known to exist.
            const kx::UISourceControlData& same = m.getUISourceControlData(form, name);
            for (int index : same.dataIndices) {
                (void)m.getControlIntDataByFindIndex(index);
                (void)m.getControlUIntDataByFindIndex(index);
                (void)m.getControlFloatDataByFindIndex(index);
                (void)m.getControlStringDataByFindIndex(index).size();
            }
            (void)definition.controlType;
        }
    }
    // Runs even when no form matched: a negative index, the first two, and 1048576 as a large one.
    for (int index : {-1, 0, 1, 1 << 20}) (void)m.getControlStringDataByFindIndex(index);
    return 0;
}
