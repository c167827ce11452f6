#include "support/GameStateReset.h"

#include "orvelCore/core/SingletonT.h"
#include "orvelCore/effects/SoundManager.h"
#include "orvelCore/effects/VantaActionDataManager.h"
#include "screens/UIFormCover.h"

namespace testsupport {

void resetGameState() {
    // The next title form of the run is the first one again (it plays the
    // loading animation with its buttons hidden).
    UIFormCover::resetFirstEnterCover();

    // The director's reset dropped the per-frame reset of the start counts;
    // the loading scene turned the per-frame limit on.
    auto* sound = kx::SingletonT<kx::SoundManager>::getInstance();
    sound->scheduleFrameUpdate();
    sound->update(0.f);
    sound->setAudioCountPerFrame(5);
    sound->setLimitAudioCountPerFrame(false);

    // Reading an action table appends to the one read before: a test's own
    // table (or the sample pack's) would otherwise sit behind an earlier
    // test's ids and prototypes.
    kx::SingletonT<kx::VantaActionDataManager>::getInstance()->clear();
}

}  // namespace testsupport
