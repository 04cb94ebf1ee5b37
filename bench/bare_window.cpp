// The floor: a bare SDL + OpenGL program that opens the same window as the
// game, clears it and swaps once, then waits to be killed (start-up and
// memory, bench/startup.cpp and bench/peer.cpp). With --loop it clears and
// swaps at 60 Hz as the game paces its frames, sleeping to absolute
// deadlines: the CPU floor of a game that draws nothing. With --textured
// every frame shown, the first included, also draws one alpha-tested,
// linearly filtered textured quad, as the game draws its images: the memory
// floor of a game that draws any picture on a software renderer, and the
// floor of its first frame. The first textured draw has Mesa's llvmpipe
// compile a shader with LLVM, which a clear does not need.
#include <SDL.h>
#include <SDL_opengl.h>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr long frameNanos = 1'000'000'000 / 60;

// One 32 x 32 picture, opaque, set up as the game sets up its drawing.
void prepareTexturedQuad() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 768, 768, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 128.0f / 255.0f);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    std::vector<unsigned char> white(32 * 32 * 4, 255);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
}

void drawTexturedQuad() {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(368, 368);
    glTexCoord2f(1, 0);
    glVertex2f(400, 368);
    glTexCoord2f(1, 1);
    glVertex2f(400, 400);
    glTexCoord2f(0, 1);
    glVertex2f(368, 400);
    glEnd();
}

void sleepUntilNext(timespec& deadline) {
    deadline.tv_nsec += frameNanos;
    if (deadline.tv_nsec >= 1'000'000'000) {
        deadline.tv_nsec -= 1'000'000'000;
        ++deadline.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr); // the frame slot
}

} // namespace

int main(int argc, char** argv) {
    bool loop = false, textured = false;
    for (int i = 1; i < argc; ++i) {
        loop = loop || std::strcmp(argv[i], "--loop") == 0;
        textured = textured || std::strcmp(argv[i], "--textured") == 0;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_Window* window = SDL_CreateWindow("Brickfall", 32, 32, 768, 768,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!window || !context)
        return 1;
    SDL_GL_SetSwapInterval(0);
    if (textured)
        prepareTexturedQuad();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (textured) // the first frame too: the floor of a first frame with a picture
        drawTexturedQuad();
    SDL_GL_SwapWindow(window);
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        if (!loop) {
            SDL_Delay(10); // idle until killed: only the start is measured
            continue;
        }
        glClear(GL_COLOR_BUFFER_BIT);
        if (textured)
            drawTexturedQuad();
        glFinish();
        sleepUntilNext(deadline); // paced as the game paces, which is what is measured
        SDL_GL_SwapWindow(window);
    }
}
