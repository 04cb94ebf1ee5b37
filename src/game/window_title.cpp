#include "game/window_title.h"

#include "lib/module_state.h"
#include "lib/printable_text.h"
#include "state/game_state.h"

namespace {

// clang-format off
#define WINDOW_TITLE_STATE(X)                                                                      \
    X(std::string, replayName, run, {}) /* "" unless a replay plays */                             \
    X(int, titledLevel, run, -1)        /* the level the title shows; -1 before the first */       \
    X(bool, replayTitled, run, false)
// clang-format on
BRICKFALL_MODULE_STATE(WINDOW_TITLE_STATE)

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isWordBreak(char c) {
    return c == '-' || c == '_' || c == ' ' || c == '\t';
}

} // namespace

std::string levelTitleName(const std::string& setListName) {
    // The file's own name: a set list may name a level in a folder of its own.
    std::size_t slash = setListName.find_last_of("/\\");
    std::string name = slash == std::string::npos ? setListName : setListName.substr(slash + 1);
    // The number that orders the set ("02-"), when words follow it.
    std::size_t digits = 0;
    while (digits < name.size() && isAsciiDigit(name[digits]))
        ++digits;
    if (digits > 0 && (digits == name.size() || isWordBreak(name[digits])))
        name.erase(0, digits);
    std::string shown;
    bool wordStarts = true;
    for (char c : name) {
        if (isWordBreak(c)) {
            wordStarts = true;
            continue;
        }
        if (wordStarts && !shown.empty())
            shown += ' ';
        shown += wordStarts && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        wordStarts = false;
    }
    return echoed(printableText(shown));
}

void titleReplayOf(const std::string& fileName) {
    replayName = fileName;
    replayTitled = false;
}

void titleTheWindow() {
    if (!replayName.empty()) {
        if (!replayTitled)
            setWindowTitle("Brickfall \u2014 replay of " + replayName);
        replayTitled = true;
        return;
    }
    if (level == titledLevel)
        return;
    titledLevel = level;
    std::string name =
        level >= 0 && level < setList.count() ? levelTitleName(setList.item(level)) : "";
    setWindowTitle("Brickfall \u2014 level " + std::to_string(level + 1) + " of " +
                   std::to_string(setList.count()) + (name.empty() ? "" : ": " + name));
}
