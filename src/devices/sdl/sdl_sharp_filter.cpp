// Full screen's sharp bilinear scaling in one pass, by the shader both
// drawing devices share (devices/gl/sharp_filter_shader.h). Doing it in two blits (nearest into a
// texture of 1536 x 1536, then linear to the screen) cost about 28 ms a frame on a software
// renderer at 1920 x 1080, against about 6 ms for this.
#include <SDL_opengl.h>

#include "devices/gl/gl_headers.h"
#include "devices/gl/gl_shaders.h"
#include "devices/gl/sharp_filter_shader.h"
#include "devices/sdl/sdl_device.h"
#include "lib/platform_error.h"

namespace {

const char* const vertexShader = R"(#version 110
varying vec2 pictureTexel;
void main() {
    gl_Position = gl_Vertex;
    pictureTexel = gl_MultiTexCoord0.xy;
}
)";

// The drawing's calls; building the program looks up its own (gl_shaders.h).
PFNGLUSEPROGRAMPROC useProgram = nullptr;
PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
PFNGLUNIFORM1IPROC uniform1i = nullptr;
PFNGLUNIFORM1FPROC uniform1f = nullptr;
PFNGLUNIFORM2FPROC uniform2f = nullptr;

GLuint program = 0;
bool tried = false; // made once; a driver without shaders is not asked again

bool lookUpCalls() {
    return lookUpShaderCalls(SDL_GL_GetProcAddress) &&
           lookUpGlCall(SDL_GL_GetProcAddress, useProgram, "glUseProgram") &&
           lookUpGlCall(SDL_GL_GetProcAddress, getUniformLocation, "glGetUniformLocation") &&
           lookUpGlCall(SDL_GL_GetProcAddress, uniform1i, "glUniform1i") &&
           lookUpGlCall(SDL_GL_GetProcAddress, uniform1f, "glUniform1f") &&
           lookUpGlCall(SDL_GL_GetProcAddress, uniform2f, "glUniform2f");
}

// A driver that refuses the shaders leaves the full screen to plain linear
// filtering (showPicture), as one without shaders at all does.
GLuint linkedProgram() {
    try {
        return buildShaderProgram({.vertex = vertexShader,
                                   .fragmentOpening = "#version 110\n",
                                   .fragment = sharpFilterFragmentShader});
    } catch (const PlatformError&) {
        return 0;
    }
}

} // namespace

bool sharpFilterAvailable() {
    if (!tried) {
        tried = true;
        program = lookUpCalls() ? linkedProgram() : 0;
    }
    return program != 0;
}

void drawSharpPicture(const SharpPicture& picture) {
    GLint boundTexture = 0; // the image drawing remembers which texture it left bound
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glViewport(0, 0, picture.drawableWidth, picture.drawableHeight);
    glDisable(GL_ALPHA_TEST);
    useProgram(program);
    uniform1i(getUniformLocation(program, "picture"), 0);
    uniform2f(getUniformLocation(program, "texelSize"), 1.0f / static_cast<float>(picture.width),
              1.0f / static_cast<float>(picture.height));
    uniform1f(getUniformLocation(program, "wholeFactor"), static_cast<float>(picture.wholeFactor));
    uniform1f(getUniformLocation(program, "perWhole"),
              1.0f / static_cast<float>(picture.wholeFactor));
    glBindTexture(GL_TEXTURE_2D, picture.texture);
    // The quad in the drawable's -1..1, the picture's texels across it, both
    // counted from the bottom as OpenGL counts.
    auto across = [](int at, int size) { return 2.0f * static_cast<float>(at) / size - 1; };
    float left = across(picture.x, picture.drawableWidth);
    float right = across(picture.x + picture.shownWidth, picture.drawableWidth);
    float bottom = across(picture.y, picture.drawableHeight);
    float top = across(picture.y + picture.shownHeight, picture.drawableHeight);
    auto width = static_cast<float>(picture.width), height = static_cast<float>(picture.height);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(left, bottom);
    glTexCoord2f(width, 0);
    glVertex2f(right, bottom);
    glTexCoord2f(width, height);
    glVertex2f(right, top);
    glTexCoord2f(0, height);
    glVertex2f(left, top);
    glEnd();
    useProgram(0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    glEnable(GL_ALPHA_TEST);
    glViewport(0, 0, picture.width, picture.height);
}
