// Any bytes as "UI/uiform.bin", then the layout lookups over what was read.
#include <cstddef>
#include <cstdint>

#include "orvelCore/core/InputStream.h"
#include "orvelCore/ui/UIManager.h"

// Forms and blocks are looked up both by number and by name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::InputStream s(data, size);
    kx::UIManager m;
    m.initUIData(s);
    for (int id = -1; id <= static_cast<int>(m.getUIAniFileList().size()); ++id)
        (void)m.getAniFileNameByUIAniID(id).size();
    // Forms stop at the count read, but elements run from -1 to 15 whatever the form holds, and t
    // includes -1 and kFormDataCount, one step outside the types on either side.
    for (int f = -1; f <= m.getFormCount() && f < 16; ++f)
        for (int e = -1; e < 16; ++e)
            for (int t = -1; t <= kx::UIManager::kFormDataCount; ++t) (void)m.getBlockDataByType(f, e, t);
    // Twelve fixed name pairs, tried whether or not the input defines them.
    for (const char* form : {"", "a", "cover"}) {
        for (const char* element : {"", "a", "b", "bt1"}) {
            (void)m.getBlockDataByType(form, element, kx::UIManager::Ani3Frame);
            (void)m.getBlockRect(form, element);
            (void)m.getBlockFatherName(form, element).size();
            (void)m.getUIDataIndexByName(form, element).formIndex;
            (void)m.getBlockTreeDataByName(form, element);
        }
    }
    return 0;
}
