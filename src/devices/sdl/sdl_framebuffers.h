// Framebuffer objects, for drawing into a texture: the offscreen picture
// (sdl_picture.cpp) and the kept layer (sdl_kept_layer.cpp). They are core
// from OpenGL 3.0 and an extension before it; the context is 2.1, so the
// entry points are looked up once the context exists.
#pragma once

#include <SDL_opengl.h>

namespace framebuffers {

using Gen = void(APIENTRY*)(GLsizei, GLuint*);
using Bind = void(APIENTRY*)(GLenum, GLuint);
using Texture2D = void(APIENTRY*)(GLenum, GLenum, GLenum, GLuint, GLint);
using CheckStatus = GLenum(APIENTRY*)(GLenum);
using Blit = void(APIENTRY*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield,
                             GLenum);

extern Gen gen;
extern Bind bind;
extern Texture2D texture2D;
extern CheckStatus checkStatus;
extern Blit blit;

// True when every call above was found; they stay null otherwise.
bool lookUp();
bool available();

// A framebuffer drawing into a new RGBA texture of width x height, filtered
// by `filter`; 0 when the driver cannot draw into one. The texture bound for
// drawing images is left bound.
GLuint makeTextureTarget(int width, int height, GLint filter, GLuint& texture);

// Copies `from`'s picture of width x height to `to`, at (toX, toY) scaled to
// toWidth x toHeight; `to` is bound for drawing after it.
void copyPicture(GLuint from, int width, int height, GLuint to, int toX, int toY, int toWidth,
                 int toHeight, GLenum filter);

} // namespace framebuffers
