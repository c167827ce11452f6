// Any bytes as "Scene/scene.config".
#include <cstddef>
#include <cstdint>

#include "orvelCore/core/InputStream.h"
#include "orvelCore/core/SceneCommonDataManager.h"

// Reads the input into a fresh manager, then looks up class ids from -1 through the count itself,
// one beyond each end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::InputStream s(data, size);
    kx::SceneCommonDataManager m;
    m.init(s);
    for (int id = -1; id <= m.getActorClassCount(); ++id) (void)m.getAniFileNameByClassID(id);
    (void)m.getFlaggedClassID(0);
    (void)m.isImageNeedBlendAdditive("vfs/a");
    return 0;
}
