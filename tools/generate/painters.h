// One function per picture of the show. Sizes are in pixels; every picture is square.
// Pictures used as alpha are grey: white where the show draws, black where it leaves the
// background.
#pragma once

#include "tools/generate/canvas.h"
#include "tools/generate/text_face.h"

inline constexpr const char* kShowTitle = "STILLBLOOM";

// The title with the lotus emblem, opaque, on white.
Canvas paintLogo(const Fonts& fonts, int size);
// A seated figure before a halo and a mandala, dark and calm: the floor and the overlay.
Canvas paintBuddha(int size);

// A soft round glow.
Mask paintParticle(int size);
// A glow with four long and four short rays.
Mask paintSparkle(int size);
// The ball's alpha: a disc with a soft edge and a highlight towards the upper left.
Mask paintBallAlpha(int size);
// Plain white, the ball's colour.
Canvas paintWhite(int size);

// Greeting number index (0..7), the credits and the closing picture: white text on black.
inline constexpr int kGreetingCount = 8;
Mask paintGreeting(const Fonts& fonts, int size, int index);
Mask paintCredits(const Fonts& fonts, int size);
Mask paintFin(const Fonts& fonts, int size);

// The live overlay's font (assets/overlay_font.h): white characters on black.
Mask paintOverlayFont(const Fonts& fonts, int size);

// Textures of the two models.
Canvas paintTileTexture(int size);
Canvas paintTunnelTexture(int size);
