// Start-up of the real program, from exec to its window, its context, its
// sound device, its first swap and its first game frame on screen, side by
// side with a bare SDL + OpenGL program that opens the same window and swaps
// once, and the same program drawing one image before that swap (the floor
// of a first game frame); how long SDL took to start the gamepad subsystem; and where the time
// between the window shown black and the first game frame goes. Stamped
// from outside by the preloaded shim; medians of the runs.
//
//   cmake --build build --target startup_bench swap_stamps bare_window
//   tests/with_xvfb.sh build/bench/startup_bench [--runs 15] "LABEL=PROGRAM [ARGUMENT...]" ...
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "stamp_run.h"

int main(int argc, char** argv) {
    int runs = 15;
    std::vector<ProgramLine> programs = {
        {"bare SDL + OpenGL", BRICKFALL_BARE_WINDOW, {}},
        {"bare, one image drawn", BRICKFALL_BARE_WINDOW, {"--textured"}}};
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (std::strchr(argv[i], '='))
            programs.push_back(programLineFrom(argv[i]));
        else {
            std::fprintf(stderr, "usage: startup_bench [--runs R] LABEL=PROGRAM...\n");
            return 2;
        }
    }
    const char* events[] = {"window-created", "context-created", "audio-opened", "swap1-return",
                            "swap3-return"};
    std::vector<std::vector<std::vector<double>>> millis(
        programs.size(), std::vector<std::vector<double>>(std::size(events)));
    std::vector<std::vector<double>> gamepadMillis(programs.size());
    // The steps from the window shown black (its second swap) to the first
    // game frame shown, each from the stamp before it.
    const char* steps[] = {"swap2-return", "texture-first-upload", "first-quad-flushed",
                           "preparation-finished", "swap3-return"};
    std::vector<std::vector<std::vector<double>>> stepMillis(
        programs.size(), std::vector<std::vector<double>>(std::size(steps) - 1));
    // When the last picture was decoded, from the window shown black: below
    // 0 when the decoding was done while the window opened.
    std::vector<std::vector<double>> decodedMillis(programs.size());
    // What the program starts before its window: SDL's subsystems and the
    // sound device, each from its asking to its end.
    const std::pair<const char*, const char*> subsystems[] = {{"video-asked", "video-started"},
                                                              {"audio-asked", "audio-opened"},
                                                              {"video-started", "window-created"}};
    std::vector<std::vector<std::vector<double>>> subsystemMillis(
        programs.size(), std::vector<std::vector<double>>(std::size(subsystems)));
    for (int run = 0; run < runs; ++run) {
        // Each run starts with the next program, as a program started just
        // after another's window closed meets a busier X server.
        for (std::size_t turn = 0; turn < programs.size(); ++turn) {
            std::size_t p = (turn + static_cast<std::size_t>(run)) % programs.size();
            // Long enough for the first frames; only the start is measured.
            Stamps stamps = runStamped(programs[p], BRICKFALL_SWAP_STAMPS, 1500, true);
            for (std::size_t e = 0; e < std::size(events); ++e)
                if (auto found = stamps.events.find(events[e]); found != stamps.events.end())
                    millis[p][e].push_back((found->second - stamps.launched) / 1e6);
            auto asked = stamps.events.find("gamepads-asked");
            auto started = stamps.events.find("gamepads-started");
            if (asked != stamps.events.end() && started != stamps.events.end())
                gamepadMillis[p].push_back((started->second - asked->second) / 1e6);
            for (std::size_t s = 0; s < std::size(subsystems); ++s) {
                auto from = stamps.events.find(subsystems[s].first);
                auto to = stamps.events.find(subsystems[s].second);
                if (from != stamps.events.end() && to != stamps.events.end())
                    subsystemMillis[p][s].push_back((to->second - from->second) / 1e6);
            }
            auto black = stamps.events.find("swap2-return");
            auto decoded = stamps.events.find("png-last-decoded");
            if (black != stamps.events.end() && decoded != stamps.events.end() &&
                decoded->second > 0)
                decodedMillis[p].push_back((decoded->second - black->second) / 1e6);
            for (std::size_t s = 0; s + 1 < std::size(steps); ++s) {
                auto from = stamps.events.find(steps[s]);
                auto to = stamps.events.find(steps[s + 1]);
                if (from != stamps.events.end() && to != stamps.events.end())
                    stepMillis[p][s].push_back((to->second - from->second) / 1e6);
            }
        }
    }
    std::printf("Milliseconds from exec, medians of %d runs (the game swaps twice to show black "
                "before its first frame).\n\n",
                runs);
    std::printf(
        "| program | window created | GL context | sound device open | first swap | "
        "first game frame shown | gamepad subsystem's start |\n|---|---|---|---|---|---|---|\n");
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::printf("| %s", programs[p].label.c_str());
        for (std::size_t e = 0; e < std::size(events); ++e) {
            if (millis[p][e].empty())
                std::printf(" | –");
            else
                std::printf(" | %.1f", median(millis[p][e]));
        }
        if (gamepadMillis[p].empty())
            std::printf(" | – |\n");
        else
            std::printf(" | %.2f |\n", median(gamepadMillis[p]));
    }
    std::printf("\nBefore the window, milliseconds, medians of %d runs:\n\n| program | SDL's "
                "video | the sound device, its subsystem and opening | from the video to the "
                "window created |\n|---|---|---|---|\n",
                runs);
    for (std::size_t p = 0; p < programs.size(); ++p) {
        if (subsystemMillis[p][0].empty())
            continue; // the bare program starts them all in one SDL_Init
        std::printf("| %s", programs[p].label.c_str());
        for (const std::vector<double>& span : subsystemMillis[p])
            std::printf(span.empty() ? " | –" : " | %.1f", span.empty() ? 0.0 : median(span));
        std::printf(" |\n");
    }
    std::printf("\nFrom the window shown black to the first game frame, milliseconds, medians "
                "of %d runs:\n\n| program | to the first upload (loading the pictures and "
                "sounds) | first upload and quad | the other uploads and quads | the first "
                "frame drawn, paced and shown | the last picture decoded, from the window shown "
                "black |\n|---|---|---|---|---|---|\n",
                runs);
    for (std::size_t p = 0; p < programs.size(); ++p) {
        if (stepMillis[p][0].empty())
            continue; // the bare program has no steps
        std::printf("| %s", programs[p].label.c_str());
        for (const std::vector<double>& step : stepMillis[p])
            std::printf(step.empty() ? " | –" : " | %.1f", step.empty() ? 0.0 : median(step));
        if (decodedMillis[p].empty())
            std::printf(" | – |\n");
        else
            std::printf(" | %.1f |\n", median(decodedMillis[p]));
    }
    return 0;
}
