#include "devices/gl/gl_textures.h"

#ifdef __EMSCRIPTEN__
#include <GLES2/gl2.h>
#else
#include <GL/gl.h>
#endif

namespace {

GLuint boundTexture = 0;

// Bilinear and clamped at the edges, so an image drawn at a fraction of a
// pixel blends with nothing beyond its border. The internal format is the
// unsized GL_RGBA that WebGL 1 requires; desktop drivers store it as 8 bits
// a channel, as the pixels are given.
GLuint uploadFrame(const Image& image, const ImageFrame& frame) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 frame.rgba.data());
    return texture;
}

} // namespace

void bindFrameTexture(const Image& image, const ImageFrame& frame) {
    if (frame.deviceTexture == 0) {
        frame.deviceTexture = uploadFrame(image, frame);
        boundTexture = frame.deviceTexture;
    }
    if (boundTexture != frame.deviceTexture) {
        glBindTexture(GL_TEXTURE_2D, frame.deviceTexture);
        boundTexture = frame.deviceTexture;
    }
}
