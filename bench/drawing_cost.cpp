// Wall and CPU time per frame of the real drawing: the real window, the real
// assets and OpenGL (Mesa's llvmpipe under Xvfb), for a few game states.
//
//   cmake --build build --target drawing_cost_bench
//   tests/with_xvfb.sh build/bench/drawing_cost_bench [frames per case, 600 [scale, 1
//   [sharp|whole]]] (a scale of 2 needs XVFB_SCREEN=1600x1600x24; sharp or whole is full screen,
//   fitted that way, e.g. under XVFB_SCREEN=1920x1080x24, granted by the tests' small window
//   manager)
//
// A frame is clearScreen, drawFrame, the whole picture drawn (as in a frame
// where everything changed; the program draws only the changed parts, which
// peer_bench's steady play measures), put on the window, glFinish and the
// swap: what the program
// does each frame apart from the game's steps and the pacing sleep (the frame
// is finished before the sleep, so the swap only presents). The CPU time is
// the whole process's (CLOCK_PROCESS_CPUTIME_ID), so llvmpipe's rasteriser
// threads count too; the X server's copy of the picture is not ours and does
// not. The sound device stays closed unless SDL_AUDIODRIVER names one, so its
// mixing thread is not counted as drawing. "lit pixels" counts what one
// frame of the case put on the screen, so a table of empty pictures shows;
// "allocs/frame" counts the C++ heap allocations of the timed frames (the
// driver's malloc is not seen).
#include <SDL_opengl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_scenes.h"
#include "counting_allocator.h"
#include "desktop_frame_now.h"
#include "devices/sdl/sdl_device.h"
#include "full_screen_granter.h"
#include "game/start_up.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "presentation/draw_frame.h"
#include "state/game_state.h"

namespace {

constexpr int warmUpFrames = 60; // textures uploaded, llvmpipe's shaders compiled

double millisOn(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void drawOneFrame() {
    clearScreen();
    drawFrame();
    drawDesktopFrameNow(); // all of it: a frame in which everything changed
    showPicture();         // the offscreen picture onto the window, scaled
    glFinish();
    SDL_GL_SwapWindow(deviceWindow());
}

// The window manager's grant comes as a window event, which the device takes
// as it reads input: read until the drawable is the screen's, a few seconds at most.
bool waitForFullScreen() {
    SDL_DisplayMode screen{};
    SDL_GetDesktopDisplayMode(0, &screen);
    double start = millisOn(CLOCK_MONOTONIC);
    double deadline = start + 5000; // a deadline, not a wait: the grant comes far sooner
    while (millisOn(CLOCK_MONOTONIC) < deadline) {
        mouseX(); // the device's events: the resize refits the picture
        drawOneFrame();
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(deviceWindow(), &width, &height);
        if (width == screen.w && height == screen.h)
            return true;
    }
    return false;
}

struct Spread {
    double median = 0; // milliseconds
    double p99 = 0;    // milliseconds
};

Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return {values[n / 2], values[(n * 99 + 99) / 100 - 1]};
}

// Pixels of the drawn picture that are not black: proof that the frames
// measured hold the picture, read back once before a swap.
long litPixels() {
    clearScreen();
    drawFrame();
    drawDesktopFrameNow();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(deviceWindow(), &width, &height);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    SDL_GL_SwapWindow(deviceWindow());
    long lit = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        lit += (rgba[i] | rgba[i + 1] | rgba[i + 2]) != 0;
    return lit;
}

struct Row {
    std::string name;
    int quads = 0;                  // drawImage calls per frame
    long lit = 0;                   // pixels not black
    double allocationsPerFrame = 0; // C++ heap allocations; the driver's own malloc is not seen
    Spread wall;
    Spread cpu;
};

// What drawFrame draws for a scene entered with enterScene: the blocks, the
// paddle, the balls, the bolts and the life icons.
int quadsFor(const Scene& scene) {
    return blockCount(scene) + 1 + static_cast<int>(scene.balls.size() + scene.bolts.size()) +
           scene.lives;
}

Row measure(const std::string& name, const Scene& scene, int frames) {
    enterScene(scene);
    for (int i = 0; i < warmUpFrames; ++i) {
        drawOneFrame();
        SDL_PumpEvents();
    }
    std::vector<double> wall, cpu;
    wall.reserve(static_cast<std::size_t>(frames));
    cpu.reserve(static_cast<std::size_t>(frames));
    std::int64_t allocationsBefore = allocations::counted();
    for (int i = 0; i < frames; ++i) {
        SDL_PumpEvents(); // the window system's messages, outside the timing
        double wallStart = millisOn(CLOCK_MONOTONIC);
        double cpuStart = millisOn(CLOCK_PROCESS_CPUTIME_ID);
        allocations::startCounting();
        drawOneFrame();
        allocations::stopCounting();
        cpu.push_back(millisOn(CLOCK_PROCESS_CPUTIME_ID) - cpuStart);
        wall.push_back(millisOn(CLOCK_MONOTONIC) - wallStart);
    }
    auto allocated = static_cast<double>(allocations::counted() - allocationsBefore);
    return {name, quadsFor(scene), litPixels(), allocated / frames, spreadOf(wall), spreadOf(cpu)};
}

std::string cpuModel() {
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);)
        if (line.rfind("model name", 0) == 0)
            return line.substr(line.find(':') + 2);
    return "unknown";
}

const char* glText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "unknown";
}

void printMachine(int frames) {
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("CPU: %s, %ld online\n", cpuModel().c_str(), sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("GL: %s / %s / %s; SDL video driver %s; LP_NUM_THREADS %s\n", glText(GL_VENDOR),
                glText(GL_RENDERER), glText(GL_VERSION), SDL_GetCurrentVideoDriver(),
                threads ? threads : "unset");
    std::printf("%d frames per case after %d to warm up\n\n", frames, warmUpFrames);
}

void printTable(const std::vector<Row>& rows) {
    std::printf("| case | quads | lit pixels | allocs/frame | wall median ms | wall p99 ms | CPU "
                "median ms | CPU p99 ms |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Row& row : rows)
        std::printf("| %s | %d | %ld | %.2f | %.3f | %.3f | %.3f | %.3f |\n", row.name.c_str(),
                    row.quads, row.lit, row.allocationsPerFrame, row.wall.median, row.wall.p99,
                    row.cpu.median, row.cpu.p99);
}

} // namespace

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    int scale = argc > 2 ? std::atoi(argv[2]) : 1;
    std::string fit = argc > 3 ? argv[3] : "";
    if (frames < 1 || scale < 1 || scale > 4 ||
        (!fit.empty() && fit != "sharp" && fit != "whole")) {
        std::fprintf(stderr,
                     "usage: drawing_cost_bench [frames per case [scale 1 to 4 [sharp|whole]]]\n");
        return 2;
    }
    std::unique_ptr<FullScreenGranter> windowManager;
    if (!fit.empty())
        windowManager = std::make_unique<FullScreenGranter>();
    setenv("SDL_AUDIODRIVER", "none", 0); // no such driver: the game plays silently
    try {
        useDevice(desktopDevice());
        // Above 1, every frame is copied onto the window scaled.
        choosePresentation(
            Presentation{.scale = scale, .fullScreen = !fit.empty(), .fitWhole = fit == "whole"});
        startPlatform();
        // startPlatform enters the program's folder; the resources are one up, in the build folder.
        if (chdir(BRICKFALL_BUILD_DIR) != 0)
            throw PlatformError(std::string("Cannot enter ") + BRICKFALL_BUILD_DIR);
        startGame();
    } catch (const PlatformError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 255;
    }
    if (!fit.empty() && !waitForFullScreen()) {
        std::fprintf(stderr, "full screen was never granted\n");
        return 255;
    }
    printMachine(frames);
    if (!fit.empty())
        std::printf("full screen, fit %s\n\n", fit.c_str());

    Scene levelStart = currentScene(); // level 0 in its serve pause, two spare lives
    Scene empty = levelStart;
    empty.grid.assign(gridCells, 0);
    empty.balls.clear();
    empty.lives = 0;
    Scene fullGrid = levelStart;
    fillGrid(fullGrid);
    Scene crowded = levelStart;
    crowded.balls.clear();
    addFlyingBalls(crowded, 1024);

    std::vector<Row> rows;
    rows.push_back(measure("empty (paddle only)", empty, frames));
    rows.push_back(measure("first level as it starts", levelStart, frames));
    rows.push_back(measure("full grid", fullGrid, frames));
    rows.push_back(measure("1024 balls on the first level", crowded, frames));
    printTable(rows);
    return 0;
}
