// Models as ASCII scene export text: the tree of starred keywords and braces that the
// model reader takes apart line by line.
#pragma once

#include <array>
#include <string>
#include <vector>

struct AseMesh {
    std::string name;
    std::array<float, 3> position{};             // node position, model units
    std::vector<std::array<float, 3>> vertices;  // x, y, z
    std::vector<std::array<int, 3>> faces;       // vertex indices, counter-clockwise from outside
    std::vector<std::array<float, 2>> tvertices; // u, v; v = 0 is the picture's bottom row
    std::vector<std::array<int, 3>> tfaces;      // texture-vertex indices, one triple per face
    int materialRef = 0;                         // index into AseScene::bitmaps
};

struct AseScene {
    std::string sceneName;             // the file name the scene claims to come from
    std::vector<std::string> bitmaps;  // one material per picture name, e.g. "tile.jpg"
    std::vector<AseMesh> meshes;
};

// Folder that bitmap paths are written under; the reader keeps only the file name.
inline constexpr const char* kBitmapFolder = "C:\\stillbloom\\textures\\";

std::string aseText(const AseScene& scene);
