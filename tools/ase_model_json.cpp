/*
 * Writes a summary of an ASE model as JSON text: the picture name of each material, then for each
 * object its counts, the first and last entry of each list, and its placement. Small helpers each
 * return a finished piece of text, which the callers join, so commas are placed by whoever loops
 * over the values.
 */
#include "tools/ase_model_json.h"

#include <cmath>
#include <cstdio>

namespace {

std::string number(float value)
{
    // JSON has no spelling for NaN or infinity.
    if (!std::isfinite(value))
        return "null";
    char text[32];
    // Nine significant digits are enough to read back the same float.
    std::snprintf(text, sizeof text, "%.9g", double(value));
    return text;
}

std::string number(int32_t value)
{
    return std::to_string(value);
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

template <typename Value, size_t N>
std::string array(const std::array<Value, N>& values)
{
    std::string out = "[";
    for (size_t i = 0; i < N; ++i)
        out += (i ? ", " : "") + number(values[i]);
    return out + "]";
}

// "firstX": [...], "lastX": [...], or null for an empty list.
template <typename Entry>
std::string ends(const char* name, const std::vector<Entry>& entries)
{
    // Tests for an empty list before front() or back(), which are undefined on one. A list with a
    // single entry shows it as both first and last.
    const auto entry = [&](bool first) {
        if (entries.empty())
            return std::string("null");
        return array(first ? entries.front() : entries.back());
    };
    return "\"first" + std::string(name) + "\": " + entry(true) + ", \"last" + name + "\": " + entry(false);
}

std::string objectJson(const AseObject& object)
{
    // The counts are the object's own fields, not the sizes of the lists, so the output can show
    // where the two disagree.
    return "{\"vertexCount\": " + std::to_string(object.vertexCount) +
           ", \"faceCount\": " + std::to_string(object.faceCount) +
           ", \"tvertexCount\": " + std::to_string(object.tvertexCount) +
           ", \"tfaceCount\": " + std::to_string(object.tfaceCount) + ",\n  " +
           ends("Vertex", object.vertices) + ", " + ends("Face", object.faces) + ",\n  " +
           ends("TVertex", object.tvertices) + ", " + ends("TFace", object.tfaces) + ",\n  " +
           "\"position\": " + array(object.position) + ", \"rotationAxis\": " + array(object.rotationAxis) +
           ", \"rotationAngle\": " + number(object.rotationAngle) +
           ", \"materialRef\": " + number(object.materialRef) + "}";
}

} // namespace

std::string aseModelJson(const AseModel& model)
{
    std::string out = "{\"materials\": [";
    for (size_t i = 0; i < model.materials.size(); ++i)
        out += (i ? ", " : "") + quoted(model.materials[i].picture);
    out += "],\n \"objects\": [";
    for (size_t i = 0; i < model.objects.size(); ++i)
        out += (i ? ",\n " : "") + objectJson(model.objects[i]);
    return out + "]}\n";
}
