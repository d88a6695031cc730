// SDL's key events as the player's keys.
#pragma once

#include "show/player_keys.h"

#include <optional>

struct SDL_KeyboardEvent;

// Nothing for a key the player does not use.
std::optional<PlayerKey> playerKeyOf(const SDL_KeyboardEvent& key);
