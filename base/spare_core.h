// Whether work handed to a thread of its own can run beside this one. With
// one core, or no threads at all (a browser build without them), work runs
// on the thread that needs it, when it needs it.
#pragma once

#include <functional>

bool hasSpareCore();

// Runs `other` on a helper thread kept for the whole run while this thread
// runs `own`, and returns when both are done. False, having run neither, when
// no core is spare, no thread can be had, or the helper is busy already (a
// call from inside `own` or from another thread): the caller then does all
// the work itself.
bool runBeside(const std::function<void()>& other, const std::function<void()>& own);

// Lets the threads that draw the show go first: for work on a thread of its
// own that can wait, such as decoding what is not needed yet.
void yieldToTheShow();
