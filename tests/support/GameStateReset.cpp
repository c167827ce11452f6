#include "support/GameStateReset.h"

#include <memory>

#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/ParticleDataManager.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "screens/UIFormCover.h"
#include "support/BoardFixtures.h"

namespace testsupport {

void resetGameState() {
    // The next title form of the run is the first one again (it plays the
    // loading animation with its buttons hidden).
    UIFormCover::resetFirstEnterCover();

    // A fresh sound manager: the director's reset dropped its per-frame reset
    // of the start counts, the loading scene turned the per-frame limit on,
    // and the current music path would keep the next test's title music
    // from starting. Rebuilt in place, as the singleton cannot be replaced.
    kx::SoundManager* sound = kx::SingletonT<kx::SoundManager>::getInstance();
    std::destroy_at(sound);
    std::construct_at(sound);

    // Reading an action table appends to the one read before: a test's own
    // table (or the sample pack's) would otherwise sit behind an earlier
    // test's ids and prototypes.
    kx::SingletonT<kx::VantaActionDataManager>::getInstance()->clear();

    // Skeletons, atlases and plist particle maps are kept by file name; the
    // next test's files of the same names may hold something else, or be
    // missing.
    clearAnimationCaches();
    *kx::SingletonT<kx::ParticleDataManager>::getInstance() = kx::ParticleDataManager();
}

}  // namespace testsupport
