// Every part of the show: a frame function that draws the whole frame, and
// for scenes that carry state from frame to frame, a skip function that
// advances that state as a frame would, without drawing.
#pragma once

void logoFrame();
void logoSkipFrame();
void lineTreeFrame();
void ribbonsFrame();
void poppingBallsFrame();
void tileWallFrame();
void metaballFrame();
void fountainFrame();
