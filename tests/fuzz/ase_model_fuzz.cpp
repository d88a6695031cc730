// libFuzzer entry for the model reader: whatever the text, it must end, stay
// inside its arrays and hand back a model that keeps its own rules.
#include "assets/ase_model.h"
#include "assets/picture_name.h"
#include "tests/fuzz/fuzz_require.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AseModel model;
    const AseLoadResult result = model.load({reinterpret_cast<const char*>(data), size});
    fuzzRequire(result.problems.size() <= kAseMaxProblems);
    for (const AseObject& object : model.objects) {
        fuzzRequire(object.vertices.size() == object.vertexCount);
        fuzzRequire(object.faces.size() == object.faceCount);
        fuzzRequire(object.tvertices.size() == object.tvertexCount);
        fuzzRequire(object.tfaces.size() == object.tfaceCount);
    }
    for (const AseMaterial& material : model.materials)
        fuzzRequire(!pictureNameLeavesFolder(material.picture));
    return 0;
}
