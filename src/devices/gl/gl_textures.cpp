/*
 * Creates textures and gives each image frame its own on first use, remembering the last one bound
 * for a frame so that repeated draws skip the bind.
 */
#include "devices/gl/gl_textures.h"

namespace {

GLuint boundTexture = 0;

} // namespace

GLuint makeTexture(const TextureShape& shape) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, shape.storedAs, shape.width, shape.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, shape.rgba);
    return texture;
}

void bindFrameTexture(const Image& image, const ImageFrame& frame) {
    // glGenTextures never gives out 0, so 0 marks a frame not uploaded yet.
    if (frame.deviceTexture == 0) {
        frame.deviceTexture =
            makeTexture({.width = image.width, .height = image.height, .rgba = frame.rgba.data()});
        // makeTexture leaves the new texture bound; noting that here spares a second bind below.
        boundTexture = frame.deviceTexture;
    }
    if (boundTexture != frame.deviceTexture) {
        glBindTexture(GL_TEXTURE_2D, frame.deviceTexture);
        boundTexture = frame.deviceTexture;
    }
}
