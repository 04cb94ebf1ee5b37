// Remakes the pictures in docs/ from the game's own drawing: the real program,
// run under an X server with real input, read back from the screen.
//
//   make_pictures DIR   writes DIR/screenshot.png (the game in play) and
//                       DIR/levels.png (the first frame of every level of the
//                       set list, numbered in the order of play)
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "contact_sheet.h"
#include "in_play_picture.h"
#include "png_writer.h"
#include "program_under_test.h"
#include "write_bytes.h"

namespace fs = std::filesystem;

namespace {

constexpr int pictureLevel = 13; // the smile: its bottom row drops capsules early
constexpr double playSeconds = 180;

// As the game counts the set list: its own level checker says how many.
int levelsInTheSetList() {
    std::string command = "'" + builtProgram() + "' --check-levels";
    std::unique_ptr<FILE, int (*)(FILE*)> report(popen(command.c_str(), "r"), pclose);
    if (!report)
        throw std::runtime_error("cannot run " + command);
    char line[512];
    int levels = 0;
    while (std::fgets(line, sizeof line, report.get()))
        std::sscanf(line, "%d level", &levels); // the last line: "N levels, M with a problem"
    if (levels <= 0)
        throw std::runtime_error(command + " named no level");
    return levels;
}

Screenshot firstFrameOf(int level) {
    ProgramUnderTest game(builtProgram(), "/", "", {"--level", std::to_string(level), "--mute"});
    if (!game.waitForWindow(10000))
        throw std::runtime_error("level " + std::to_string(level) +
                                 ": no window: " + game.standardError());
    Screenshot shot = game.screenshot(); // the serve pause holds the first frame for 2.5 s
    game.pressEscape();
    game.waitForExit(5000);
    return shot;
}

void writePicture(const fs::path& path, const Screenshot& shot) {
    std::vector<std::uint32_t> rgba(shot.rgb.size());
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = shot.rgb[i] << 8 | 0xFF;
    writeBytes(path.string(), encodeSimplePng(shot.width, shot.height, rgba, false));
    std::printf("%s: %d x %d\n", path.string().c_str(), shot.width, shot.height);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures DIR (run under an X server, e.g. "
                             "tests/with_xvfb.sh build/tests/e2e/make_pictures docs)\n");
        return 2;
    }
    try {
        fs::path folder = argv[1];
        fs::create_directories(folder);
        writePicture(folder / "screenshot.png", pictureInPlay(pictureLevel, playSeconds));
        std::vector<Screenshot> firstFrames;
        for (int level = 1, levels = levelsInTheSetList(); level <= levels; ++level)
            firstFrames.push_back(firstFrameOf(level));
        writePicture(folder / "levels.png", contactSheet(firstFrames));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
