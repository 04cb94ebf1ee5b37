// OpenGL's own header for this folder: WebGL 1's (OpenGL ES 2.0) in the
// browser, the system's OpenGL on the desktop. The code here calls only what
// the two have in common.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES2/gl2.h>
#else
#include <GL/gl.h>
#endif
