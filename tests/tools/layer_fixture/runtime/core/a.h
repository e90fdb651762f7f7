#pragma once
#include "game/x/b.h"  // up: the engine must not know the game
