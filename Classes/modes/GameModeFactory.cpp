#include "modes/GameModeFactory.h"

#include "modes/BaseGameMode.h"

BaseGameMode* createGameMode(int mode) {
    switch (mode) {
        default: return nullptr;
    }
}
