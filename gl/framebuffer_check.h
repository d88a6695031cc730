#pragma once

// Checks the bound framebuffer object; an incomplete one is reported with
// `what` and its status, and gives false.
bool requireCompleteFramebuffer(const char* what);
