// Any bytes as "Scene/music.bin".
#include <cstddef>
#include <cstdint>

#include "engine/io/AudioEngine.h"
#include "orvelCore/core/InputStream.h"
#include "orvelCore/effects/SoundManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::InputStream s(data, size);
    kx::SoundManager m;
    m.init(s);
    const int n = static_cast<int>(m.getSoundList().size());
    // -1 and n lie just outside the list; when it is empty, n is 0 and the indexes become -1, 0,
    // -1, 0, none of them valid.
    for (int index : {-1, 0, n - 1, n}) m.playSound(index, false);
    m.preloadAllEditorSound();
    m.unloadAllEffectFromEditor();
    engine::AudioEngine::end();  // the engine records every call
    return 0;
}
