// Built only by the layering test, which expects it not to build: the board part sits below the
// game part, so the game's header is not there to include.
#include "game.h"
