/*
 * Defines the storage for the bomb tool's shared, statically declared use counter.
 */
#include "board/ModeBomb.h"

ModeBomb::UserGameData ModeBomb::UserData;
