// Which of the ten closing pictures (greet[0..7], credits, fin) the last part
// shows: the next one on every beat from 108000 ms of music.
#pragma once

inline constexpr int kClosingPictureCount = 10;

// 0..9 for DemoAssets::closingPicture, from musicTimeMs; before the first of
// those beats 0, after the last 9, whatever the clock says.
int closingPictureIndex();
