#include "editor/editor.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "editor/edited_set.h"
#include "editor/editor_controls.h"
#include "editor/level_trial.h"
#include "game/player_settings.h"
#include "game/start_up.h"
#include "lib/module_state.h"
#include "lib/printable_text.h"

namespace {

#define EDITOR_STATE(X)                                                                            \
    X(std::string, shownTitle, editing, {}) /* the title last given to the window */
BRICKFALL_MODULE_STATE(EDITOR_STATE)

// The level's file, marked while anything in the set is unsaved, and
// read-only while another editor has the folder.
void titleTheEditor() {
    std::string title = "Brickfall editor \xE2\x80\x94 " + currentLevel().name + ".txt" +
                        (editedSet.readOnly ? " (read-only)" : "") + (setUnsaved() ? " *" : "");
    if (title == shownTitle)
        return;
    shownTitle = title;
    setWindowTitle(title);
}

void say(const std::string& line) {
    std::fprintf(stderr, "brickfall: %s\n", printableText(line).c_str());
}

// A folder as a shell takes it back: as it is when every byte is one a shell
// leaves alone, else in single quotes.
std::string shellWord(const std::string& text) {
    bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) ||
               (c != '\0' && std::strchr("_./-+,=:@%", c));
    });
    if (plain)
        return text;
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// As the editor quits, on standard output: how to play what was made, once
// there is a set list on disk to play.
void sayHowToPlay(const std::string& shown) {
    if (editedSet.savedSetList.empty())
        return;
    std::printf("brickfall --levels %s\n", shellWord(shown).c_str());
    std::fflush(stdout);
}

} // namespace

int runEditor(const std::string& folder, const std::string& shown) {
    resetModuleState(ModuleLifetime::editing);
    std::vector<std::string> notices;
    openEditedSet(folder, shown, notices);
    for (const std::string& notice : notices)
        say(notice);
    std::fflush(stderr);
    openGameWindow();
    loadEditorArt();
    showPointer();
    EditorScreen screen;
    if (!notices.empty())
        screen.notice = notices.back();
    for (;;) {
        EditorRequest request = readEditorControls(screen);
        if (request == EditorRequest::quit) {
            sayHowToPlay(shown);
            return 0;
        }
        if (request == EditorRequest::tryLevel) {
            tryLevel(currentLevel(), shownLevelPath(currentLevel()));
            shownTitle.clear();
            forgetEditorPicture(); // the window shows the trial's last frame
        }
        titleTheEditor();
        drawEditor(screen);
        keepPlayerSettings();
    }
}
