// Drawing on the page's canvas with WebGL 1: the same pictures as the
// desktop's OpenGL. One texture per frame of an image, bilinear, drawn at its
// position in game pixels; a texel of alpha under 128 leaves what is below
// (the desktop's alpha test), and nothing is blended but the dimming.
#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include "devices/gl/gl_textures.h"
#include "devices/web/web_device.h"
#include "platform/image_pixels.h"

namespace {

constexpr const char* canvasSelector = "#canvas";

// clang-format off
const char* const imageVertexShader = R"(
attribute vec2 position; // game pixels
attribute vec2 corner;   // the texture's corner
uniform vec2 pixelScale; // 2 / the canvas's size
varying vec2 texturePoint;
void main() {
    texturePoint = corner;
    gl_Position = vec4(position.x * pixelScale.x - 1.0, 1.0 - position.y * pixelScale.y, 0.0, 1.0);
})";
const char* const imageFragmentShader = R"(
precision highp float;
uniform sampler2D picture;
varying vec2 texturePoint;
void main() {
    vec4 texel = texture2D(picture, texturePoint);
    if (texel.a < 128.0 / 255.0)
        discard;
    gl_FragColor = vec4(texel.rgb, 1.0);
})";
const char* const dimVertexShader = R"(
attribute vec2 position; // game pixels
uniform vec2 pixelScale;
void main() {
    gl_Position = vec4(position.x * pixelScale.x - 1.0, 1.0 - position.y * pixelScale.y, 0.0, 1.0);
})";
const char* const dimFragmentShader = R"(
precision mediump float;
void main() {
    gl_FragColor = vec4(0.0, 0.0, 0.0, 0.5);
})";
// clang-format on

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
GLuint imageProgram = 0, dimProgram = 0;
GLuint quadBuffer = 0;
constexpr GLuint positionSlot = 0, cornerSlot = 1; // vertex attributes
int canvasWidth = 0, canvasHeight = 0;

GLuint compiledShader(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw PlatformError(std::string("The browser's WebGL refused a shader: ") + log);
    }
    return shader;
}

GLuint linkedProgram(const char* vertex, const char* fragment) {
    GLuint program = glCreateProgram();
    glAttachShader(program, compiledShader(GL_VERTEX_SHADER, vertex));
    glAttachShader(program, compiledShader(GL_FRAGMENT_SHADER, fragment));
    // The same slots in both programs, so switching keeps the arrays' state.
    glBindAttribLocation(program, positionSlot, "position");
    glBindAttribLocation(program, cornerSlot, "corner");
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked)
        throw PlatformError("The browser's WebGL refused to link a shader program");
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "pixelScale"), 2.0f / static_cast<float>(canvasWidth),
                2.0f / static_cast<float>(canvasHeight));
    return program;
}

// Position x, y and texture corner u, v of each of the quad's four corners.
void fillQuad(float left, float top, float right, float bottom) {
    const GLfloat corners[] = {left, top,    0, 0, right, top,    1, 0,
                               left, bottom, 0, 1, right, bottom, 1, 1};
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof corners, corners);
}

void useImageProgram() {
    glUseProgram(imageProgram);
    glEnableVertexAttribArray(cornerSlot);
}

} // namespace

void openWebCanvas(int width, int height) {
    canvasWidth = width;
    canvasHeight = height;
    emscripten_set_canvas_element_size(canvasSelector, width, height);
    EmscriptenWebGLContextAttributes wanted;
    emscripten_webgl_init_context_attributes(&wanted);
    wanted.alpha = EM_FALSE; // the page never shows through
    wanted.depth = EM_FALSE;
    wanted.stencil = EM_FALSE;
    wanted.antialias = EM_FALSE; // edges as the desktop draws them
    wanted.premultipliedAlpha = EM_FALSE;
    wanted.majorVersion = 1;
    context = emscripten_webgl_create_context(canvasSelector, &wanted);
    if (context <= 0)
        throw PlatformError("This browser gives the page no WebGL, which the game draws with");
    emscripten_webgl_make_context_current(context);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    glGenBuffers(1, &quadBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, 16 * sizeof(GLfloat), nullptr, GL_DYNAMIC_DRAW);
    glVertexAttribPointer(positionSlot, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat), nullptr);
    glVertexAttribPointer(cornerSlot, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat),
                          reinterpret_cast<void*>(2 * sizeof(GLfloat)));
    glEnableVertexAttribArray(positionSlot);
    dimProgram = linkedProgram(dimVertexShader, dimFragmentShader);
    imageProgram = linkedProgram(imageVertexShader, imageFragmentShader);
    glUniform1i(glGetUniformLocation(imageProgram, "picture"), 0);
    useImageProgram();
}

void drawWebImage(const Image* image, float x, float y, int frame) {
    if (!image || frame < 0 || frame >= static_cast<int>(image->frames.size()))
        return;
    const ImageFrame& picture = image->frames[static_cast<std::size_t>(frame)];
    bindFrameTexture(*image, picture);
    fillQuad(x, y, x + static_cast<float>(image->width), y + static_cast<float>(image->height));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void dimWebScreen() {
    // Half of black over the whole picture: the only drawing mixed by alpha.
    glUseProgram(dimProgram);
    glDisableVertexAttribArray(cornerSlot);
    fillQuad(0, 0, static_cast<float>(canvasWidth), static_cast<float>(canvasHeight));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisable(GL_BLEND);
    useImageProgram();
}

void clearWebScreen() {
    glClear(GL_COLOR_BUFFER_BIT);
}

void prepareWebDrawing() {
    // Every frame's texture goes up now, so the first frame shown pays for none.
    for (const Image& image : loadedImageList())
        for (int frame = 0; frame < static_cast<int>(image.frames.size()); ++frame)
            drawWebImage(&image, 0, 0, frame);
    glClear(GL_COLOR_BUFFER_BIT);
}

void finishWebFrame() {
    // The browser shows what was drawn once the animation frame's callback returns.
}
