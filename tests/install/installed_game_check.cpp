// The installed game, as a player starts it: a window opens, shows the first
// frame of level 1 (so the program found its resources wherever the install
// put them), and Escape ends it with status 0.
//
//   installed_game_check PROGRAM     (under an X server: tests/with_xvfb.sh)
#include <cstdio>
#include <filesystem>
#include <string>

#include "program_under_test.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: installed_game_check PROGRAM\n");
        return 2;
    }
    // Started from the root folder, as a menu starts it.
    std::string program = std::filesystem::absolute(argv[1]).string();
    ProgramUnderTest game(program, "/", "", {"--mute"});
    if (!game.waitForWindow(15000)) {
        std::fprintf(stderr, "%s: no window: %s\n", argv[1], game.standardError().c_str());
        return 1;
    }
    // The blocks of level 1 and the paddle: lit pixels, far more than none.
    Screenshot first = game.screenshot();
    int lit = 0;
    for (std::uint32_t pixel : first.rgb)
        lit += pixel != 0;
    game.pressEscape();
    int status = game.waitForExit(5000);
    std::printf("%s: a window, %d lit pixels in its first frame, Escape ends it with status %d\n",
                argv[1], lit, status);
    return lit > 10000 && status == 0 ? 0 : 1;
}
