/*
 * Translates the key code of an SDL event, which follows the keyboard layout, into a player key:
 * two digit ranges by arithmetic, the rest by a switch. Modifiers matter only for Enter.
 */
#include "app/sdl_keys.h"

#include <SDL.h>

std::optional<PlayerKey> playerKeyOf(const SDL_KeyboardEvent& key)
{
    const SDL_Keycode code = key.keysym.sym;
    // Relies on SDL's codes and PlayerKey's digits both being consecutive: SDLK_3 is SDLK_1 + 2
    // and so gives Digit1 + 2.
    if (code >= SDLK_1 && code <= SDLK_7)
        return static_cast<PlayerKey>(static_cast<int>(PlayerKey::Digit1) + (code - SDLK_1));
    if (code >= SDLK_KP_1 && code <= SDLK_KP_7)
        return static_cast<PlayerKey>(static_cast<int>(PlayerKey::Digit1) + (code - SDLK_KP_1));
    switch (code) {
    case SDLK_ESCAPE: return PlayerKey::Escape;
    case SDLK_SPACE: return PlayerKey::Space;
    case SDLK_LEFT: return PlayerKey::Left;
    case SDLK_RIGHT: return PlayerKey::Right;
    case SDLK_HOME: return PlayerKey::Home;
    case SDLK_PERIOD: return PlayerKey::Period;
    case SDLK_COMMA: return PlayerKey::Comma;
    case SDLK_p: return PlayerKey::P;
    case SDLK_s: return PlayerKey::S;
    case SDLK_m: return PlayerKey::M;
    case SDLK_TAB: return PlayerKey::Tab;
    case SDLK_f: return PlayerKey::F;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        // Either Alt key counts; Enter alone is no player key.
        if (key.keysym.mod & KMOD_ALT)
            return PlayerKey::AltEnter;
        return std::nullopt;
    default: return std::nullopt;
    }
}
