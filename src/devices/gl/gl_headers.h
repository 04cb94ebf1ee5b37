// OpenGL's own header for this folder: WebGL 1's (OpenGL ES 2.0) in the
// browser, the system's OpenGL on the desktop. The code here calls only what
// the two have in common.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES2/gl2.h>
#else
#include <GL/gl.h>
#endif

#ifndef __EMSCRIPTEN__
// An entry point of OpenGL 2.1 or an extension, which a GL library need not
// export, looked up through `procAddress` (SDL's on the desktop); false when
// the driver lacks it.
template <typename Function>
bool lookUpGlCall(void* (*procAddress)(const char*), Function& function, const char* name) {
    function = reinterpret_cast<Function>(procAddress(name));
    return function != nullptr;
}
#endif
