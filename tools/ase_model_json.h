// What the model reader read, as one JSON object for other tools: the
// materials' picture names and, per object, its counts, the first and last
// entry of each list, and its transform.
#pragma once

#include "assets/ase_model.h"

#include <string>

// Floats have enough digits to read back the same 32-bit value; NaN and
// infinities, which JSON cannot hold, are null, as is the first or last entry
// of an empty list.
std::string aseModelJson(const AseModel& model);
