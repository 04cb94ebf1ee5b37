// Building a shader program, for both drawing devices: a vertex and a
// fragment shader compiled, the attributes bound to their slots, linked. The
// sources stay with each device, as the desktop's GLSL 1.10 and WebGL's
// GLSL ES 1.00 differ in their first lines and in what they are given.
#pragma once

#include <span>

#include "devices/gl/gl_headers.h"

// A vertex attribute and the slot it is bound to before linking.
struct ShaderAttribute {
    GLuint slot;
    const char* name;
};

struct ShaderSources {
    const char* vertex = "";
    const char* fragmentOpening = ""; // the lines before `fragment`: a version or a precision
    const char* fragment = "";
    std::span<const ShaderAttribute> attributes = {};
    const char* refusedBy = "OpenGL"; // who a refusal's message names
};

// The linked program, for the device's start-up. Throws PlatformError with
// the driver's log when a shader does not compile or the program does not link.
GLuint buildShaderProgram(const ShaderSources& sources);

#ifndef __EMSCRIPTEN__
// The desktop's context is OpenGL 2.1, whose shader calls a GL library need
// not export: they are looked up through `procAddress` (SDL's) before the
// first build. False when the driver lacks one; then nothing can be built.
bool lookUpShaderCalls(void* (*procAddress)(const char*));
#endif
