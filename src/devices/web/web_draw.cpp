// Drawing on the page's canvas with WebGL 1: the same pictures as the
// desktop's OpenGL. One texture per frame of an image, bilinear, drawn at its
// position in game pixels; a texel of alpha under 128 leaves what is below
// (the desktop's alpha test), and nothing is blended but the dimming.
//
// The canvas's size is the page's to choose (page.js), in the screen's own
// pixels. At the game's own size the game draws on it directly. At any other
// it draws at its own size into a texture, and each frame shown puts that
// picture on the canvas: at a whole number of screen pixels per game pixel
// with nearest filtering, every game pixel an exact square; at any other
// scale (a phone's width is rarely a multiple of 768) it is filtered
// the sharp bilinear way, as the desktop's full screen is
// (devices/gl/sharp_filter_shader.h): as if scaled by the whole factor just
// above the scale with nearest filtering, then linearly to the canvas, so
// only the screen pixels on a seam between two game pixels mix them.
//
// A frame is drawn where it changed (devices/gl/changed_parts.h). The
// offscreen picture keeps its pixels from frame to frame, so only its
// changed parts are drawn again, and it is put on the canvas only when
// something changed or the canvas was sized anew. The canvas keeps no pixels
// once the browser has shown them, so a frame drawn on it directly is drawn
// whole when anything changed; a frame that changed nothing is not drawn at
// all, and the browser goes on showing the last one, as it does for a pause.
#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include "devices/gl/changed_parts.h"
#include "devices/gl/gl_shaders.h"
#include "devices/gl/gl_textures.h"
#include "devices/gl/sharp_filter_shader.h"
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
const char* const presentVertexShader = R"(
attribute vec2 position; // game pixels, the whole picture
attribute vec2 corner;
uniform vec2 pixelScale;
uniform vec2 texelSize; // 1 / the picture's size in texels
varying vec2 pictureTexel; // where this point falls on the picture, in texels
void main() {
    // The texture's rows count from the bottom, as the picture was drawn into it.
    pictureTexel = vec2(corner.x, 1.0 - corner.y) / texelSize;
    gl_Position = vec4(position.x * pixelScale.x - 1.0, 1.0 - position.y * pixelScale.y, 0.0, 1.0);
})";
// The sharp filter (devices/gl/sharp_filter_shader.h) comes after this.
// Texel positions reach 768 x 3 with fractions, which half floats would
// blur: a phone without high precision here gets medium, and softer seams.
const char* const presentFragmentPrecision = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
)";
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
GLuint imageProgram = 0, dimProgram = 0, presentProgram = 0;
GLuint quadBuffer = 0;
constexpr GLuint positionSlot = 0, cornerSlot = 1; // vertex attributes
int gameWidth = 0, gameHeight = 0;                 // the picture's size in game pixels
GLuint pictureFramebuffer = 0, pictureTexture = 0;
bool drawingOffscreen = false;       // frames go into pictureTexture, not the canvas
int shownWidth = 0, shownHeight = 0; // the canvas's size when a frame was last shown on it

// The same slots in every program, so switching keeps the arrays' state.
constexpr ShaderAttribute quadAttributes[] = {{positionSlot, "position"}, {cornerSlot, "corner"}};

GLuint linkedProgram(const char* vertex, const char* fragment, const char* fragmentOpening = "") {
    GLuint program = buildShaderProgram({.vertex = vertex,
                                         .fragmentOpening = fragmentOpening,
                                         .fragment = fragment,
                                         .attributes = quadAttributes,
                                         .refusedBy = "The browser's WebGL"});
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "pixelScale"), 2.0f / static_cast<float>(gameWidth),
                2.0f / static_cast<float>(gameHeight));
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

// The texture every frame is drawn into, at the game's size.
void makePictureTarget() {
    // showPicture sets its filter each time, by the canvas's scale.
    pictureTexture = makeTexture({.width = gameWidth, .height = gameHeight});
    glGenFramebuffers(1, &pictureFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, pictureFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureTexture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw PlatformError("The browser's WebGL cannot draw into a texture of the game's size");
    glBindTexture(GL_TEXTURE_2D, 0);
}

void canvasSize(int& width, int& height) {
    emscripten_get_canvas_element_size(canvasSelector, &width, &height);
}

// The frame drawn into the texture, put on the canvas at the size the page gave it.
void showPicture() {
    GLint boundTexture = 0; // the image drawing remembers which texture it left bound
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, shownWidth, shownHeight);
    glUseProgram(presentProgram);
    glBindTexture(GL_TEXTURE_2D, pictureTexture);
    int whole = (shownWidth + gameWidth - 1) / gameWidth; // the factor just above the scale
    bool exact = shownWidth == whole * gameWidth && shownHeight == whole * gameHeight;
    GLint filter = exact ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glUniform1f(glGetUniformLocation(presentProgram, "wholeFactor"), static_cast<float>(whole));
    glUniform1f(glGetUniformLocation(presentProgram, "perWhole"), 1.0f / static_cast<float>(whole));
    fillQuad(0, 0, static_cast<float>(gameWidth), static_cast<float>(gameHeight));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    useImageProgram();
}

} // namespace

void openWebCanvas(int width, int height) {
    // The canvas's own size is the page's to choose, in the screen's pixels.
    gameWidth = width;
    gameHeight = height;
    EmscriptenWebGLContextAttributes wanted;
    emscripten_webgl_init_context_attributes(&wanted);
    wanted.alpha = EM_FALSE; // the page never shows through
    wanted.depth = EM_FALSE;
    wanted.stencil = EM_FALSE;
    wanted.antialias = EM_FALSE; // edges as the desktop draws them
    wanted.premultipliedAlpha = EM_FALSE;
    wanted.majorVersion = 1;
    // Nothing drawn needs an extension, and Emscripten would otherwise ask
    // the browser for each of some thirty, one round trip to its GPU process
    // apiece: 50 to 120 ms before the first frame here.
    wanted.enableExtensionsByDefault = EM_FALSE;
    context = emscripten_webgl_create_context(canvasSelector, &wanted);
    if (context <= 0)
        throw PlatformError("This browser gives the page no WebGL, which the game draws with");
    emscripten_webgl_make_context_current(context);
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
    presentProgram =
        linkedProgram(presentVertexShader, sharpFilterFragmentShader, presentFragmentPrecision);
    glUniform1i(glGetUniformLocation(presentProgram, "picture"), 0);
    glUniform2f(glGetUniformLocation(presentProgram, "texelSize"), 1.0f / static_cast<float>(width),
                1.0f / static_cast<float>(height));
    imageProgram = linkedProgram(imageVertexShader, imageFragmentShader);
    glUniform1i(glGetUniformLocation(imageProgram, "picture"), 0);
    useImageProgram();
    makePictureTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    startChangedParts(width, height);
}

namespace {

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
    fillQuad(0, 0, static_cast<float>(gameWidth), static_cast<float>(gameHeight));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisable(GL_BLEND);
    useImageProgram();
}

const FrameDrawer webDrawer{drawWebImage, dimWebScreen};

EM_JS(void, countFrameDrawn, (), {
    // Frames that touched the canvas, beside framesShown: the page's checks
    // and benchmark tell a frame held unchanged from one drawn.
    Module.framesDrawn = (Module.framesDrawn || 0) + 1;
});

} // namespace

void prepareWebDrawing() {
    // Every frame's texture goes up now, so the first frame shown pays for none.
    for (const Image& image : loadedImageList())
        for (int frame = 0; frame < static_cast<int>(image.frames.size()); ++frame)
            drawWebImage(&image, 0, 0, frame);
    glClear(GL_COLOR_BUFFER_BIT);
    forgetHeldFrame(); // the next frame is drawn whole
}

void finishWebFrame() {
    int width = 0, height = 0;
    canvasSize(width, height);
    bool sameCanvas = width == shownWidth && height == shownHeight;
    bool offscreen = width != gameWidth || height != gameHeight;
    if (offscreen != drawingOffscreen)
        forgetHeldFrame(); // the other target holds no frame of this one's
    drawingOffscreen = offscreen;
    shownWidth = width;
    shownHeight = height;
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? pictureFramebuffer : 0);
    glViewport(0, 0, gameWidth, gameHeight);
    // The picture keeps its pixels whatever the canvas does; the canvas keeps
    // the frame it shows only at the same size, and no parts of it to draw over.
    PixelRect changed = drawChangedParts(webDrawer, offscreen || sameCanvas, offscreen);
    frameHeldByTarget(true);
    if (changed.width == 0 && sameCanvas)
        return; // nothing drawn: the canvas goes on showing the last frame
    if (offscreen)
        showPicture();
    countFrameDrawn();
}

bool webCanvasKept() {
    // A new size clears the canvas: a held frame (a pause) is drawn again.
    int width = 0, height = 0;
    canvasSize(width, height);
    return width == shownWidth && height == shownHeight;
}
