/*
 * Defines the static object behind the rotate tool's stored use count.
 */
#include "board/ModeRotate.h"

ModeRotate::UserGameData ModeRotate::UserData;
