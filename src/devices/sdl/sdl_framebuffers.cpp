/*
 * Finds the framebuffer calls at run time, then uses them to make targets that draw into a texture
 * and to copy one picture onto another. The pointers start null, so lookUp has to succeed, with a
 * context current, before either is used; available repeats its last answer.
 */
#include "devices/sdl/sdl_framebuffers.h"

#include <SDL.h>

namespace framebuffers {

Gen gen = nullptr;
Bind bind = nullptr;
Texture2D texture2D = nullptr;
CheckStatus checkStatus = nullptr;
Blit blit = nullptr;

namespace {

bool found = false;

template <typename Function> bool lookUpOne(Function& function, const char* name) {
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    return function != nullptr;
}

} // namespace

bool lookUp() {
    // The search stops at the first name not found, so some pointers may be set and others not:
    // only the combined answer counts.
    found = lookUpOne(gen, "glGenFramebuffers") && lookUpOne(bind, "glBindFramebuffer") &&
            lookUpOne(texture2D, "glFramebufferTexture2D") &&
            lookUpOne(checkStatus, "glCheckFramebufferStatus") &&
            lookUpOne(blit, "glBlitFramebuffer");
    return found;
}

bool available() {
    return found;
}

GLuint makeTextureTarget(int width, int height, GLint filter, GLuint& texture) {
    // The drawing code remembers which image texture is bound; leave it so.
    GLint imageTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &imageTexture);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter needs mipmaps, and only level 0 is made here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(imageTexture));
    GLuint framebuffer = 0;
    gen(1, &framebuffer);
    bind(GL_FRAMEBUFFER, framebuffer);
    texture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // On success the new framebuffer stays bound, so drawing goes into it until another is bound.
    if (checkStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        return framebuffer;
    bind(GL_FRAMEBUFFER, 0);
    return 0;
}

void copyPicture(GLuint from, int width, int height, GLuint to, int toX, int toY, int toWidth,
                 int toHeight, GLenum filter) {
    bind(GL_READ_FRAMEBUFFER, from);
    bind(GL_DRAW_FRAMEBUFFER, to);
    // Blit takes corners, not sizes: a width of 100 at toX 20 ends at 120.
    blit(0, 0, width, height, toX, toY, toX + toWidth, toY + toHeight, GL_COLOR_BUFFER_BIT, filter);
}

} // namespace framebuffers
