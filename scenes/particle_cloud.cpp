/*
 * Turns the metaball field into squares facing the camera and draws them in one of two ways: as GL
 * quads, or on the processor into a copy of the target that is read back and uploaded again.
 * prepareCloudDrawing reads the sprite and picks the way; before it has run, GL quads are used. In
 * a frame, cloudSquares makes the list in eye space and drawCloud passes it to the chosen way,
 * which relies on the blending, fog and sprite binding set by the caller.
 */
#include "scenes/particle_cloud.h"

#include "assets/demo_assets.h"
#include "gl/gl_extensions.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <optional>

namespace {

std::optional<GreySprite> cloudSprite; // made by prepareCloudDrawing when the processor can draw
// May be processor only while cloudSprite holds a sprite, because drawOnProcessor dereferences it
// without a check.
CloudDrawing drawing = CloudDrawing::glQuads;
// Kept between calls. Only the area read back in the current call is up to date; pixels outside it
// may be left from earlier frames.
std::vector<uint8_t> canvas; // the target's copy, RGBA, bottom row first

GLint boundTextureParameter(GLenum name)
{
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// The bound texture as drawFacingSquares filters it: linear, repeating, grey.
std::optional<GreySprite> readBoundSprite()
{
    // Any other filter or wrap would look different from what drawFacingSquares makes, so the
    // result is empty and prepareCloudDrawing falls back to GL quads.
    if (boundTextureParameter(GL_TEXTURE_MIN_FILTER) != GL_LINEAR ||
        boundTextureParameter(GL_TEXTURE_MAG_FILTER) != GL_LINEAR ||
        boundTextureParameter(GL_TEXTURE_WRAP_S) != GL_REPEAT || boundTextureParameter(GL_TEXTURE_WRAP_T) != GL_REPEAT)
        return std::nullopt;
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    if (width <= 0 || height <= 0)
        return std::nullopt;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return makeGreySprite(width, height, rgba);
}

// Projection, viewport, fog and shading as GL holds them now.
CloudCamera currentCamera()
{
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // A symmetric perspective projection, as gluPerspective makes.
    assert(projection[8] == 0.0f && projection[9] == 0.0f && projection[11] == -1.0f && projection[15] == 0.0f);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Canvas rows and columns serve directly as window coordinates in drawOnProcessor, so the
    // viewport must start at the corner.
    assert(viewport[0] == 0 && viewport[1] == 0);
    CloudCamera camera{};
    // These four entries are all such a projection needs: clip x is xScale * x, clip y is yScale *
    // y, clip z is zScale * z + zOffset, and w is -z.
    camera.xScale = projection[0];
    camera.yScale = projection[5];
    camera.zScale = projection[10];
    camera.zOffset = projection[14];
    camera.width = viewport[2];
    camera.height = viewport[3];
    camera.fog = glIsEnabled(GL_FOG);
    GLint shading = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shading);
    camera.smoothShading = shading == GL_SMOOTH;
    glGetFloatv(GL_FOG_START, &camera.fogStart);
    glGetFloatv(GL_FOG_END, &camera.fogEnd);
    GLfloat fogColour[4];
    glGetFloatv(GL_FOG_COLOR, fogColour);
    camera.fogRed = fogColour[0];
    camera.fogGreen = fogColour[1];
    camera.fogBlue = fogColour[2];
    return camera;
}

void drawQuads(std::span<const FacingSquare> squares)
{
    // The squares are already in eye space, so the view must not be applied again. This expects
    // GL_MODELVIEW to be the current matrix mode.
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_QUADS);
    for (const FacingSquare& s : squares) {
        glColor4f(s.red, s.green, s.blue, s.alpha);
        glTexCoord2f(0, 0);
        glVertex3f(s.x - s.halfSize, s.y + s.halfSize, s.z);
        glTexCoord2f(1, 0);
        glVertex3f(s.x + s.halfSize, s.y + s.halfSize, s.z);
        glTexCoord2f(1, 1);
        glVertex3f(s.x + s.halfSize, s.y - s.halfSize, s.z);
        glTexCoord2f(0, 1);
        glVertex3f(s.x - s.halfSize, s.y - s.halfSize, s.z);
    }
    glEnd();
    glPopMatrix();
}

// Reads from the bound framebuffer but writes to targetTexture, so the two must be the same image.
// The sprite must be the bound texture only for the GL way; here its texels come from cloudSprite.
void drawOnProcessor(std::span<const FacingSquare> squares, GLuint targetTexture)
{
    // The state drawFacingSquares repeats.
    GLint environment = 0, fogMode = 0, source = 0, destination = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &environment);
    glGetIntegerv(GL_FOG_MODE, &fogMode);
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    // The processor repeats just this state; under any other, its picture would differ from the
    // one GL quads give.
    assert(environment == GL_MODULATE && (fogMode == GL_LINEAR || !glIsEnabled(GL_FOG)) && glIsEnabled(GL_BLEND) &&
           source == GL_SRC_ALPHA && destination == GL_ONE_MINUS_SRC_ALPHA && !glIsEnabled(GL_DEPTH_TEST));
    const CloudCamera camera = currentCamera();
    // Only the rows and columns the squares reach go to and from the target.
    const PlacedSquares placed(camera, squares);
    const CanvasArea area = placed.coveredArea();
    if (area.empty())
        return;
    canvas.resize(static_cast<size_t>(camera.width) * static_cast<size_t>(camera.height) * 4);
    // Byte offset of the area's first pixel in the full-size canvas: at width 1024, row 2 and
    // column 10 it is (2 * 1024 + 10) * 4 = 8232.
    const size_t areaStart = (static_cast<size_t>(area.firstRow) * camera.width + area.firstColumn) * 4;
    const GLsizei areaWidth = area.endColumn - area.firstColumn, areaHeight = area.endRow - area.firstRow;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Makes GL step a whole canvas row from one area row to the next, so the narrower area lands
    // in its place.
    glPixelStorei(GL_PACK_ROW_LENGTH, camera.width);
    glReadPixels(area.firstColumn, area.firstRow, areaWidth, areaHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                 canvas.data() + areaStart);
    // Pixel store settings are global; left at the canvas width, this would skew later read-backs
    // such as readBoundSprite's.
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    drawFacingSquares(canvas, camera, *cloudSprite, placed);
    // The upload needs the target bound, so the caller's binding is noted here and put back at the
    // end.
    GLint sprite = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &sprite);
    glBindTexture(GL_TEXTURE_2D, targetTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, camera.width);
    glTexSubImage2D(GL_TEXTURE_2D, 0, area.firstColumn, area.firstRow, areaWidth, areaHeight, GL_RGBA,
                    GL_UNSIGNED_BYTE, canvas.data() + areaStart);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(sprite));
}

} // namespace

// Squares come out in grid order, not sorted by depth. With blending on and no depth test, that
// order decides what covers what.
std::vector<FacingSquare> cloudSquares(const MetaballField& field, const GLfloat (&view)[16], float fade)
{
    // A square faces the camera when its model-view matrix is the view with
    // the rotation replaced by the identity, which leaves its centre at the
    // grid point's eye-space position, worked out here as GL would.
    std::vector<FacingSquare> squares;
    // Moves in step with the loops, which run in the field's own order with x fastest. It advances
    // in the loop header so that skipped points count too.
    const float* value = field.data();
    for (int z = kGridMin; z < kGridMin + kGridSide; ++z)
        for (int y = kGridMin; y < kGridMin + kGridSide; ++y)
            for (int x = kGridMin; x < kGridMin + kGridSide; ++x, ++value) {
                // Source 0 alone, of weight 2, reaches 0.5 at a squared distance of 3.9, as 2 /
                // (3.9 + 0.1) = 0.5; only points with a stronger field get a square.
                if (*value <= 0.5f)
                    continue;
                const float v = std::min(*value, 1.0f);
                const float fx = static_cast<float>(x), fy = static_cast<float>(y), fz = static_cast<float>(z);
                // v lies above 0.5 and at most 1, so 1.5 - 0.8 v falls from about 1.1 to 0.7 while
                // 0.5 v + 0.3 rises from about 0.55 to 0.8.
                squares.push_back({view[0] * fx + view[4] * fy + view[8] * fz + view[12],
                                   view[1] * fx + view[5] * fy + view[9] * fz + view[13],
                                   view[2] * fx + view[6] * fy + view[10] * fz + view[14], v, 1.5f - 0.8f * v, 0.15f,
                                   0.5f * v + 0.3f, v * fade});
            }
    return squares;
}

void prepareCloudDrawing(TextureHandle sprite)
{
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const GLboolean texturing = glIsEnabled(GL_TEXTURE_2D);
    bindTexture(sprite);
    // llvmpipe is Mesa's software rasteriser, where GL's own drawing runs on the processor as
    // well. On other renderers the sprite is not read and GL draws the quads.
    cloudSprite = glIsLlvmpipe() ? readBoundSprite() : std::nullopt;
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    if (!texturing)
        glDisable(GL_TEXTURE_2D);
    // Replaces any earlier choice made through setCloudDrawing.
    drawing = cloudSprite ? CloudDrawing::processor : CloudDrawing::glQuads;
}

CloudDrawing cloudDrawing()
{
    return drawing;
}

// Choosing the processor requires that prepareCloudDrawing has obtained a sprite; GL quads can be
// chosen at any time.
void setCloudDrawing(CloudDrawing how)
{
    assert(how == CloudDrawing::glQuads || cloudSprite);
    drawing = how;
}

// targetTexture matters only to the processor way; quads go to whatever framebuffer is bound.
void drawCloud(std::span<const FacingSquare> squares, GLuint targetTexture)
{
    if (drawing == CloudDrawing::processor)
        drawOnProcessor(squares, targetTexture);
    else
        drawQuads(squares);
}
