// The frame function of every part of the show.
#pragma once

void logoFrame();
void lineTreeFrame();
void ribbonsFrame();
void poppingBallsFrame();
void tileWallFrame();
void metaballFrame();
void fountainFrame();
