// Stored reference pictures of the show's frames, to notice when a change
// alters what a scene draws.
//
// A reference is the frame reduced 4x4 to 256x192 (box average), as a PNG in
// tests/reference/. A frame matches when the reduced pictures differ by at
// most kReferenceMeanTolerance levels on average and no reduced pixel's channel
// by more than kReferenceMaxTolerance: room for another build of the software
// renderer, none for a moved or recoloured object.
//
// When a change to a scene is intended, regenerate them with
// tools/update-references (which sets DEMO_UPDATE_REFERENCES=1 for the tests).
#pragma once

#include "tests/support/picture_difference.h"

#include <cstdint>
#include <string>
#include <vector>

// Checks a 1024x768 RGB screen against tests/reference/<name>.png, or writes
// that file when DEMO_UPDATE_REFERENCES is set.
void expectMatchesReference(const std::vector<uint8_t>& screen, const std::string& name);
