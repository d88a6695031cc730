#include "assets/ase_model.h"

#include "assets/ase_lines.h"
#include "assets/ase_picture_name.h"
#include "assets/picture_name.h"

#include <algorithm>
#include <cassert>

namespace {

// Lines are split into five tokens, those of the face and texture lists into eight.
constexpr size_t kKeywordTokens = 5;
constexpr size_t kListTokens = 8;

constexpr std::string_view kGeomObject = "*GEOMOBJECT";

// One pass over the text after the objects have been counted.
struct Reader {
    Reader(std::string_view text, AseModel& filled) : lines(text), model(filled) {}

    AseLineReader lines;
    AseModel& model;
    AseLoadResult result;

    // The object being read, and which of its count lines have come.
    AseObject* object = nullptr;
    struct {
        bool vertices = false;
        bool faces = false;
        bool tvertices = false;
        bool tfaces = false;
    } countsRead;
    bool objectComplete = false;
    // What the count lines of the whole model may still allocate.
    int32_t entriesLeft = kAseMaxEntries;

    void note(AseFault fault, uint32_t line, std::string detail = {})
    {
        if (result.problems.size() < kAseMaxProblems)
            result.problems.push_back({fault, line, std::move(detail)});
    }

    int32_t integer(size_t token) const { return aseInteger(lines.token(token)); }
    float number(size_t token) const { return aseFloat(lines.token(token)); }
    std::array<float, 3> numbers3(size_t first) const
    {
        return {number(first), number(first + 1), number(first + 2)};
    }

    // A count line: the array gets exactly that many zero entries.
    template <typename Entry>
    void allocate(uint32_t& count, std::vector<Entry>& entries, bool& countRead)
    {
        const int32_t written = integer(2);
        count = 0;
        if (written < 0 || written > entriesLeft)
            note(AseFault::countOutOfRange, lines.lineNumber(), std::string(lines.token(2)));
        else
            count = uint32_t(written);
        entriesLeft -= int32_t(count);
        entries.assign(count, Entry{});
        countRead = true;
    }

    // The next entries.size() lines, taken by position: neither their keyword
    // nor their number is looked at.
    template <typename Entry, typename EntryOfLine>
    void readList(bool countRead, std::vector<Entry>& entries, size_t maxTokens, EntryOfLine entryOfLine)
    {
        const uint32_t listLine = lines.lineNumber();
        const std::string keyword(lines.token(1));
        if (!countRead) {
            note(AseFault::listBeforeCount, listLine, keyword);
            return;
        }
        for (Entry& entry : entries) {
            if (!lines.next(maxTokens)) {
                note(AseFault::listShort, listLine, keyword);
                return;
            }
            entry = entryOfLine();
        }
    }

    void readModel();
    void readMaterials();
    void addMaterial();
    void readObject();
};

struct ObjectKeyword {
    std::string_view keyword;
    void (*apply)(Reader& reader);
};

// Tried in this order on every line of an object; a list read in between
// changes the line the later keywords are compared with.
const ObjectKeyword kObjectKeywords[] = {
    {"*MESH_NUMVERTEX",
     [](Reader& r) { r.allocate(r.object->vertexCount, r.object->vertices, r.countsRead.vertices); }},
    {"*TM_POS", [](Reader& r) { r.object->position = r.numbers3(2); }},
    {"*TM_ROTAXIS", [](Reader& r) { r.object->rotationAxis = r.numbers3(2); }},
    {"*TM_ROTANGLE", [](Reader& r) { r.object->rotationAngle = r.number(2); }},
    {"*MESH_NUMFACES", [](Reader& r) { r.allocate(r.object->faceCount, r.object->faces, r.countsRead.faces); }},
    {"*MESH_NUMTVFACES",
     [](Reader& r) { r.allocate(r.object->tfaceCount, r.object->tfaces, r.countsRead.tfaces); }},
    {"*MESH_NUMTVERTEX",
     [](Reader& r) { r.allocate(r.object->tvertexCount, r.object->tvertices, r.countsRead.tvertices); }},
    // *MESH_VERTEX number x y z
    {"*MESH_VERTEX_LIST",
     [](Reader& r) {
         r.readList(r.countsRead.vertices, r.object->vertices, kKeywordTokens, [&r] { return r.numbers3(3); });
     }},
    // *MESH_FACE number: A: a B: b C: c ...
    {"*MESH_FACE_LIST",
     [](Reader& r) {
         r.readList(r.countsRead.faces, r.object->faces, kListTokens,
                    [&r] { return std::array{r.integer(4), r.integer(6), r.integer(8)}; });
     }},
    // *MESH_TVERT number u v w; w is not used
    {"*MESH_TVERTLIST",
     [](Reader& r) {
         r.readList(r.countsRead.tvertices, r.object->tvertices, kListTokens,
                    [&r] { return std::array{r.number(3), r.number(4)}; });
     }},
    // *MESH_TFACE number a b c
    {"*MESH_TFACELIST",
     [](Reader& r) {
         r.readList(r.countsRead.tfaces, r.object->tfaces, kListTokens,
                    [&r] { return std::array{r.integer(3), r.integer(4), r.integer(5)}; });
     }},
    {"*MATERIAL_REF",
     [](Reader& r) {
         r.object->materialRef = r.integer(2);
         r.objectComplete = true;
     }},
};

void Reader::readModel()
{
    while (lines.next(kKeywordTokens)) {
        if (lines.token(1) == "*MATERIAL_COUNT")
            readMaterials();
        // Also the last line the material search read.
        if (lines.token(1) == kGeomObject)
            readObject();
    }
}

// Every line up to the count's last *BITMAP line belongs to the materials,
// whatever keyword it has.
void Reader::readMaterials()
{
    const int32_t count = integer(2);
    const uint32_t countLine = lines.lineNumber();
    int32_t found = 0;
    while (found < count) {
        if (!lines.next(kKeywordTokens)) {
            note(AseFault::missingBitmaps, countLine,
                 std::to_string(found) + " of " + std::to_string(count) + " found");
            return;
        }
        if (lines.token(1) == "*BITMAP") {
            ++found;
            addMaterial();
        }
    }
}

void Reader::addMaterial()
{
    std::string picture = asePictureName(lines.token(2));
    if (picture.empty()) {
        note(AseFault::noPictureName, lines.lineNumber(), std::string(lines.token(2)));
    } else if (pictureNameLeavesFolder(picture)) {
        note(AseFault::pictureLeavesFolder, lines.lineNumber(), picture);
        picture.clear();
    }
    model.materials.push_back({std::move(picture)});
}

void Reader::readObject()
{
    object = &model.objects.emplace_back();
    countsRead = {};
    objectComplete = false;
    while (!objectComplete && lines.next(kKeywordTokens)) {
        if (lines.supplied() > 0 && lines.token(1) == kGeomObject)
            note(AseFault::objectRunsOn, lines.lineNumber());
        for (const ObjectKeyword& entry : kObjectKeywords)
            if (lines.token(1) == entry.keyword)
                entry.apply(*this);
    }
    if (!objectComplete)
        note(AseFault::objectUnfinished, lines.lineNumber());
}

// Room for the objects before the second pass reads them.
size_t countObjects(std::string_view text)
{
    AseLineReader lines(text);
    size_t count = 0;
    while (lines.next(kKeywordTokens))
        if (lines.token(1) == kGeomObject)
            ++count;
    return std::min(count, size_t(kAseMaxEntries));
}

} // namespace

const char* aseFaultReason(AseFault fault)
{
    switch (fault) {
    case AseFault::cannotOpen: return "cannot open file";
    case AseFault::missingBitmaps: return "text ends before the *MATERIAL_COUNT bitmaps were found; every line after the count was searched";
    case AseFault::pictureLeavesFolder: return "bitmap names a picture outside the Textures folder";
    case AseFault::noPictureName: return "bitmap path ends without a picture name";
    case AseFault::objectRunsOn: return "object has no *MATERIAL_REF; the next object was read into it";
    case AseFault::objectUnfinished: return "text ends before the object's *MATERIAL_REF";
    case AseFault::listBeforeCount: return "list comes before its count line and was skipped";
    case AseFault::listShort: return "text ends inside a list; its last entries stay zero";
    case AseFault::countOutOfRange: return "count is negative or too large, taken as 0";
    }
    return "unknown fault";
}

AseLoadResult AseModel::load(std::string_view text)
{
    assert(objects.empty() && materials.empty());
    objects.reserve(countObjects(text));
    Reader reader(text, *this);
    reader.readModel();
    return std::move(reader.result);
}
