#include "modes/GameModeFactory.h"

#include "modes/BaseGameMode.h"
#include "modes/JigsawGameMode.h"

BaseGameMode* createGameMode(int mode) {
    switch (mode) {
        case 2: return new JigsawGameMode();
        default: return nullptr;
    }
}
