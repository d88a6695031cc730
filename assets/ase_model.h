// Models from ASCII scene export (ASE) text: a pure reader over text in memory.
// It does not parse the file's tree of braces: it reads line by line and reacts
// to a fixed set of keywords in each line's first token. Geometry is kept as
// written: no axis swap, no unit change, no derived data, indices not checked
// against the arrays they point into (nothing here draws them).
#pragma once

#include "assets/texture_store.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Counts come from the file, so they are bounded before anything is allocated:
// all count lines of a model together allocate at most this many entries
// (about 16 MB), however many objects and count lines a file has. An array
// counted again takes from the limit again, so a file cannot make the reader
// fill the same array over and over.
inline constexpr int32_t kAseMaxEntries = 1'000'000;
// A broken file could otherwise give a problem on every line.
inline constexpr size_t kAseMaxProblems = 100;

struct AseMaterial {
    std::string picture;                // name in the Textures folder; "" when refused
    TextureHandle texture = kNoTexture; // set by loadAseTextures
};

// Counts and arrays are those of the last count line read; an array has
// exactly its count of entries, zero where its list had no line.
struct AseObject {
    int32_t materialRef = 0;                     // index into AseModel::materials, as written
    std::array<float, 3> position{};             // *TM_POS, model units
    std::array<float, 3> rotationAxis{};         // *TM_ROTAXIS
    float rotationAngle = 0.0f;                  // *TM_ROTANGLE, as written
    uint32_t tvertexCount = 0;
    uint32_t tfaceCount = 0;
    std::vector<std::array<int32_t, 3>> faces;   // vertex indices
    std::vector<std::array<int32_t, 3>> tfaces;  // texture-vertex indices
    std::vector<std::array<float, 3>> vertices;  // x, y, z
    std::vector<std::array<float, 2>> tvertices; // u, v as written
    uint32_t vertexCount = 0;
    uint32_t faceCount = 0;
};

// Ways a model file differs from what the reader expects. None stops it: it
// notes the fault and reads on.
enum class AseFault {
    cannotOpen,          // the file could not be read; the model stays empty
    missingBitmaps,      // the text ended before *MATERIAL_COUNT bitmap lines were found
    pictureLeavesFolder, // the material gets no picture
    noPictureName,       // the bitmap path ends in a backslash; the material gets no picture
    objectRunsOn,        // a *GEOMOBJECT came before *MATERIAL_REF and was read into the same object
    objectUnfinished,    // the text ended before the object's *MATERIAL_REF
    listBeforeCount,     // the list was skipped
    listShort,           // the text ended inside the list; its last entries stay zero
    countOutOfRange,     // negative or above what is left of kAseMaxEntries; taken as 0
};

// One line saying what the fault means for the model.
const char* aseFaultReason(AseFault fault);

struct AseProblem {
    AseFault fault;
    uint32_t line = 0;  // 1-based line of the text where it was met; 0 for the whole file
    std::string detail; // the token at fault (a count, a picture name), or ""
};

struct AseLoadResult {
    std::vector<AseProblem> problems; // the first kAseMaxProblems, in the order met

    bool ok() const { return problems.empty(); }
};

struct AseModel {
    std::vector<AseObject> objects;     // in file order
    std::vector<AseMaterial> materials; // in the order of their *BITMAP lines

    // Fills an empty model from ASE text. What was read stays in the model
    // whatever the problems.
    AseLoadResult load(std::string_view text);
};
