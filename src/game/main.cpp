// The program: the platform's start-up, the game's, then frames until Escape.
#include <cstdio>
#include <exception>
#include <string>

#include "frame_loop.h"
#include "platform.h"
#include "start_up.h"

namespace {

// A message may carry a level name read from a file; its control bytes are
// shown as \xNN so a crafted set list cannot drive the user's terminal.
std::string printable(const char* message) {
    std::string shown;
    for (const char* c = message; *c; ++c) {
        auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += *c;
        }
    }
    return shown;
}

} // namespace

int main() {
    try {
        startPlatform();
        startGame();
        while (runFrameUnlessEscape()) {
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", printable(error.what()).c_str());
        return 255;
    }
    return 0;
}
