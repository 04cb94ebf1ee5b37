// The floor: a bare SDL + OpenGL program that opens the same window as the
// game, clears it and swaps once, then waits to be killed (start-up and
// memory, bench/startup.cpp and bench/peer.cpp). With --loop it clears and
// swaps at 60 Hz as the game paces its frames, sleeping to absolute
// deadlines: the CPU floor of a game that draws nothing.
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

int main(int argc, char** argv) {
    bool loop = argc > 1 && std::strcmp(argv[1], "--loop") == 0;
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
