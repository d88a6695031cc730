// Whether work handed to a thread of its own can run beside this one. With
// one core, or no threads at all (a browser build without them), work runs
// on the thread that needs it, when it needs it.
#pragma once

bool hasSpareCore();
