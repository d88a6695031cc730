// Start-up touches a few hundred megabytes for the first time: textures,
// render targets, decoded pictures and music. Page by page that is tens of
// thousands of page faults, which on a virtual machine cost more than the
// work itself. This reserves the heap once and has its pages backed in one
// go, beside the thread that goes on to open the GL context; the memory
// stays with the program, so later frames do not fault either.
#pragma once

// Call first thing in main, before any other thread starts.
void reserveHeap();
