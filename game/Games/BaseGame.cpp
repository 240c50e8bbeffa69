#include "game/Games/BaseGame.h"

// The base keeps only fields; its construction leaves IsGameFinished true.
