// What the web front end tells its page (web/site/page.js), and what it
// reads from it: the start position and mode that the page's address asks for.
#pragma once

#include <cstdint>

// #t=MS in the address: the music position to start at, ms, 0..127900.
uint32_t pageStartMs();
// #t=MS&paused: that one frame, still, until a click or a key goes on.
bool pageWantsStill();

void pageSaysNoWebGl();
void pageSaysUnsupported(const char* why);
void pageReadyToStart(); // the start button
void pageShowsStill();   // the still frame is on the canvas
void pageShowEnded();    // the end message with its button to play again
// How long one live frame kept the main thread, ms, WebGL calls included.
void pageFrameWork(double ms);
