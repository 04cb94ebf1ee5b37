#include "editor/editor.h"

#include <cstdio>
#include <vector>

#include "editor/edited_set.h"
#include "editor/editor_controls.h"
#include "editor/level_trial.h"
#include "game/player_settings.h"
#include "game/start_up.h"
#include "lib/printable_text.h"

namespace {

std::string shownTitle; // the title last given to the window

// The level's file, marked while anything in the set is unsaved.
void titleTheEditor() {
    std::string title = "Brickfall editor \xE2\x80\x94 " + currentLevel().name + ".txt" +
                        (setUnsaved() ? " *" : "");
    if (title == shownTitle)
        return;
    shownTitle = title;
    setWindowTitle(title);
}

void say(const std::string& line) {
    std::fprintf(stderr, "brickfall: %s\n", printableText(line).c_str());
}

} // namespace

void resetEditor() {
    editedSet = EditedSet{};
    shownTitle.clear();
    resetEditorControls();
}

int runEditor(const std::string& folder, const std::string& shown) {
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
        if (request == EditorRequest::quit)
            return 0;
        if (request == EditorRequest::tryLevel) {
            tryLevel(currentLevel(), shownLevelPath(currentLevel()));
            shownTitle.clear();
        }
        titleTheEditor();
        drawEditor(screen);
        keepPlayerSettings();
    }
}
