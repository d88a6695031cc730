// The files the show loads from its assets folder, named once for the loaders
// and for `demo-assets check`.
#pragma once

#include <array>

// One picture handle of DemoAssets: its file in "Textures/" and, for a
// texture with transparency, the picture whose grey level gives its alpha.
struct ShowPicture {
    const char* colour;
    const char* alpha; // nullptr for an opaque picture
};

// In the order the show loads them, which is the order of DemoAssets' fields:
// buddha, particle, particle2, ball, logo, greet[0..7], credits, fin.
inline constexpr std::array<ShowPicture, 15> kShowPictures = {{
    {"buddha.jpg", nullptr},
    {"particle.jpg", "particle.jpg"},
    {"particle2.jpg", "particle2.jpg"},
    {"white.jpg", "pallo.jpg"},
    {"logo.jpg", nullptr},
    {"greet1.jpg", "greet1.jpg"},
    {"greet2.jpg", "greet2.jpg"},
    {"greet3.jpg", "greet3.jpg"},
    {"greet4.jpg", "greet4.jpg"},
    {"greet5.jpg", "greet5.jpg"},
    {"greet6.jpg", "greet6.jpg"},
    {"greet7.jpg", "greet7.jpg"},
    {"greet8.jpg", "greet8.jpg"},
    {"credits.jpg", "credits.jpg"},
    {"fin.jpg", "fin.jpg"},
}};

// Models in "Models/": one read at start-up, one by the fountain scene's set-up.
inline constexpr const char* kStartupModelFile = "test.ASE";
inline constexpr const char* kTunnelModelFile = "tunneli.ASE";
inline constexpr std::array<const char*, 2> kShowModelFiles = {kStartupModelFile, kTunnelModelFile};

inline constexpr const char* kMusicFile = "demo.ogg";
