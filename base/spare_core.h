// Whether work handed to a thread of its own can run beside this one. With
// one core, or no threads at all (a browser build without them), work runs
// on the thread that needs it, when it needs it.
#pragma once

bool hasSpareCore();

// Lets the threads that draw the show go first: for work on a thread of its
// own that can wait, such as decoding what is not needed yet.
void yieldToTheShow();
