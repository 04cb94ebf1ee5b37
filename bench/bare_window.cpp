// The floor: a bare SDL + OpenGL program that opens the same window as the
// game, clears it and swaps once, then waits to be killed (start-up and
// memory, bench/startup.cpp and bench/peer.cpp). With --loop it clears and
// swaps at 60 Hz as the game paces its frames, sleeping to absolute
// deadlines: the CPU floor of a game that draws nothing. With --textured its
// first swap shows one image drawn as the game draws its images (a texture
// uploaded, filtered, alpha-tested): the floor of a first game frame, as a
// software renderer builds its shader for that quad at the first draw.
#include <SDL.h>
#include <SDL_opengl.h>
#include <cstring>
#include <ctime>

namespace {

constexpr long frameNanos = 1'000'000'000 / 60;

void sleepUntilNext(timespec& deadline) {
    deadline.tv_nsec += frameNanos;
    if (deadline.tv_nsec >= 1'000'000'000) {
        deadline.tv_nsec -= 1'000'000'000;
        ++deadline.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr); // the frame slot
}

} // namespace

// A 64 x 16 picture, opaque, drawn at the top left as the game draws its
// images (devices/gl/gl_textures.cpp, devices/sdl/sdl_draw.cpp).
void drawOneImage() {
    static unsigned char pixels[64 * 16 * 4];
    std::memset(pixels, 255, sizeof pixels);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 64, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 768, 768, 0, -1, 1);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, 128.0f / 255.0f);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(64, 0);
    glTexCoord2f(1, 1);
    glVertex2f(64, 16);
    glTexCoord2f(0, 1);
    glVertex2f(0, 16);
    glEnd();
}

int main(int argc, char** argv) {
    bool loop = argc > 1 && std::strcmp(argv[1], "--loop") == 0;
    bool textured = argc > 1 && std::strcmp(argv[1], "--textured") == 0;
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
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (textured)
        drawOneImage();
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
        glFinish();
        sleepUntilNext(deadline); // paced as the game paces, which is what is measured
        SDL_GL_SwapWindow(window);
    }
}
