#pragma once

#include "game/GameManagerBase.h"

// The game's match flow over the game-state hub. It reaches every other service through the
// registry and owns the duel's rounds, bets and rewards as those parts of the game arrive.
class GameManager : public ZorvikSDKSlim::GameManagerV1::GameManagerBase {};
