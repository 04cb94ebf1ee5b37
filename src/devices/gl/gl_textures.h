// What both drawing devices (OpenGL on the desktop, WebGL in the browser)
// share: each frame of an image becomes a texture the first time it is
// drawn, and a texture is bound only when it is not bound already, as a
// frame draws the same block or ball picture many times in a row.
#pragma once

#include "platform/platform.h"

// Binds the texture of `frame` of `image`, uploading it first if it has none.
void bindFrameTexture(const Image& image, const ImageFrame& frame);
