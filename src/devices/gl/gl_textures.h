// What both drawing devices (OpenGL on the desktop, WebGL in the browser)
// share: each frame of an image becomes a texture the first time it is
// drawn, and a texture is bound only when it is not bound already, as a
// frame draws the same block or ball picture many times in a row. Textures
// of every kind, the images' and the offscreen pictures', are made one way.
#pragma once

#include <cstdint>

#include "devices/gl/gl_headers.h"
#include "platform/platform.h"

// A texture to make: its size and how it is stored, and its first pixels.
struct TextureShape {
    int width = 0; // texels
    int height = 0;
    // WebGL 1 takes only the unsized GL_RGBA, which desktop drivers store as
    // 8 bits a channel; the desktop's offscreen picture asks for GL_RGBA8.
    GLint storedAs = GL_RGBA;
    const std::uint8_t* rgba = nullptr; // width * height * 4 bytes, row by row; null to draw into
};

// A new texture, left bound: bilinear and clamped at the edges, so an image
// drawn at a fraction of a pixel blends with nothing beyond its border. A
// caller that filters otherwise sets its own filter before drawing with it.
GLuint makeTexture(const TextureShape& shape);

// Binds the texture of `frame` of `image`, uploading it first if it has none.
void bindFrameTexture(const Image& image, const ImageFrame& frame);
