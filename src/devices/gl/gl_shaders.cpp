/*
 * Compiles a vertex and a fragment shader and links them into one program, turning a driver's
 * refusal into a PlatformError that carries its log. The GL calls go through file-level names:
 * constants under Emscripten, elsewhere pointers that lookUpShaderCalls fills. There the lookup
 * has to succeed before buildShaderProgram runs, since the pointers start out null.
 */
#include "devices/gl/gl_shaders.h"

#include <string>

#include "lib/platform_error.h"

namespace {

#ifdef __EMSCRIPTEN__
// WebGL 1 has every call below under its own name.
constexpr auto createShader = &glCreateShader;
constexpr auto shaderSource = &glShaderSource;
constexpr auto compileShader = &glCompileShader;
constexpr auto getShaderiv = &glGetShaderiv;
constexpr auto getShaderInfoLog = &glGetShaderInfoLog;
constexpr auto createProgram = &glCreateProgram;
constexpr auto attachShader = &glAttachShader;
constexpr auto bindAttribLocation = &glBindAttribLocation;
constexpr auto linkProgram = &glLinkProgram;
constexpr auto getProgramiv = &glGetProgramiv;
constexpr auto getProgramInfoLog = &glGetProgramInfoLog;
#else
PFNGLCREATESHADERPROC createShader = nullptr;
PFNGLSHADERSOURCEPROC shaderSource = nullptr;
PFNGLCOMPILESHADERPROC compileShader = nullptr;
PFNGLGETSHADERIVPROC getShaderiv = nullptr;
PFNGLGETSHADERINFOLOGPROC getShaderInfoLog = nullptr;
PFNGLCREATEPROGRAMPROC createProgram = nullptr;
PFNGLATTACHSHADERPROC attachShader = nullptr;
PFNGLBINDATTRIBLOCATIONPROC bindAttribLocation = nullptr;
PFNGLLINKPROGRAMPROC linkProgram = nullptr;
PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
PFNGLGETPROGRAMINFOLOGPROC getProgramInfoLog = nullptr;
#endif

// `source` after the first lines, `opening`.
GLuint compiledShader(GLenum kind, const char* opening, const char* source, const char* refusedBy) {
    GLuint shader = createShader(kind);
    const char* parts[] = {opening, source};
    // GL joins the two strings with nothing between them, so a non-empty `opening` has to end its
    // own last line. The null lengths mean that both strings end at their terminator.
    shaderSource(shader, 2, parts, nullptr);
    compileShader(shader);
    // Compiling returns no result of its own; the status has to be asked for.
    GLint compiled = GL_FALSE;
    getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // Zeroed, so the message stays a valid string even if the driver writes no log. A longer
        // log is cut to 511 characters.
        char log[512] = {};
        getShaderInfoLog(shader, sizeof log, nullptr, log);
        throw PlatformError(std::string(refusedBy) + " refused a shader: " + log);
    }
    return shader;
}

} // namespace

GLuint buildShaderProgram(const ShaderSources& sources) {
    // The vertex source gets no opening, so it has to bring any first lines it needs itself.
    GLuint vertex = compiledShader(GL_VERTEX_SHADER, "", sources.vertex, sources.refusedBy);
    GLuint fragment = compiledShader(GL_FRAGMENT_SHADER, sources.fragmentOpening, sources.fragment,
                                     sources.refusedBy);
    GLuint program = createProgram();
    attachShader(program, vertex);
    attachShader(program, fragment);
    // Slots bound here take effect at the next link, so this has to come before linkProgram.
    for (const ShaderAttribute& attribute : sources.attributes)
        bindAttribLocation(program, attribute.slot, attribute.name);
    linkProgram(program);
    // Two shaders that compile can still fail to link, for example when a varying has a different
    // type in each.
    GLint linked = GL_FALSE;
    getProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[512] = {};
        getProgramInfoLog(program, sizeof log, nullptr, log);
        throw PlatformError(std::string(sources.refusedBy) +
                            " refused to link a shader program: " + log);
    }
    return program;
}

#ifndef __EMSCRIPTEN__
// Stops at the first call the driver lacks, leaving the pointers after it as they were.
bool lookUpShaderCalls(void* (*procAddress)(const char*)) {
    return lookUpGlCall(procAddress, createShader, "glCreateShader") &&
           lookUpGlCall(procAddress, shaderSource, "glShaderSource") &&
           lookUpGlCall(procAddress, compileShader, "glCompileShader") &&
           lookUpGlCall(procAddress, getShaderiv, "glGetShaderiv") &&
           lookUpGlCall(procAddress, getShaderInfoLog, "glGetShaderInfoLog") &&
           lookUpGlCall(procAddress, createProgram, "glCreateProgram") &&
           lookUpGlCall(procAddress, attachShader, "glAttachShader") &&
           lookUpGlCall(procAddress, bindAttribLocation, "glBindAttribLocation") &&
           lookUpGlCall(procAddress, linkProgram, "glLinkProgram") &&
           lookUpGlCall(procAddress, getProgramiv, "glGetProgramiv") &&
           lookUpGlCall(procAddress, getProgramInfoLog, "glGetProgramInfoLog");
}
#endif
