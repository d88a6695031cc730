// The libraries SDL drives print their own complaints on stderr before SDL
// hands the same failure back to us, which we report in a line of our own:
// ALSA's without a sound card, Wayland's client library's without a display.
#pragma once

// Turns their printing off; call before SDL starts its video or audio.
void silenceSdlLibraries();
