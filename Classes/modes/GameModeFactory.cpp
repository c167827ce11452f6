/*
 * Turns a game-mode number into a new heap object of the matching class; callers get a raw base
 * pointer and have to expect null for other numbers.
 */
#include "modes/GameModeFactory.h"

#include "modes/BaseGameMode.h"
#include "modes/ChallengeGameMode.h"
#include "modes/GuideChallengeGameMode.h"
#include "modes/GuideGameMode.h"
#include "modes/JigsawGameMode.h"
#include "modes/NormalGameMode.h"

BaseGameMode* createGameMode(int mode) {
    switch (mode) {
        case 0: return new NormalGameMode();
        case 1: return new ChallengeGameMode();
        case 2: return new JigsawGameMode();
        case 3: return new GuideGameMode();
        case 4: return new GuideChallengeGameMode();
        default: return nullptr;
    }
}
