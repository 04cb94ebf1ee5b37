// The variables a module keeps in its own file, beside the game's own list
// (state/game_state.h), each with its lifetime, and their resets made from
// the lists. A file lists its variables once, a row each, as game/pause.cpp
// does: `#define PAUSE_STATE(X) X(bool, paused, run, false) ...` then
// `BRICKFALL_MODULE_STATE(PAUSE_STATE)`.
//
// X(type, name, lifetime, start value): the definitions come from the list,
// and so does the file's reset, registered as the program starts, so a new
// variable is one row and resetModuleState puts it back. A type with a comma
// in it takes a `using` name first. tests/module_state_lists.cmake fails the
// build's tests when a module keeps a variable outside a list.
#pragma once

// How long a module variable keeps its value, and what puts it back.
enum class ModuleLifetime {
    program, // set as the program or its device starts and kept to the end: never put back
    run,     // what one run of the program changes: resetModuleState(run), the editing with it
    editing, // one editing of a set: put back as the editor opens a set, and with the run
    device,  // the input state a device fills: put back with the device (resetInputState)
};

// Every listed variable of the lifetime back to its start value, in every
// module linked into the program. run puts back the editing too.
void resetModuleState(ModuleLifetime lifetime);

// One file's reset, registered by BRICKFALL_MODULE_STATE before main runs.
struct ModuleStateReset {
    explicit ModuleStateReset(void (*reset)(ModuleLifetime));
    void (*reset)(ModuleLifetime);
    const ModuleStateReset* next;
};

#define BRICKFALL_DEFINE_MODULE_VARIABLE(type, name, lifetime, start) type name = start;
// A lifetime's name picks its reset: a misspelt one does not build.
#define BRICKFALL_RESET_MODULE_VARIABLE(type, name, lifetime, start)                               \
    BRICKFALL_RESET_WHEN_##lifetime(name, start)
#define BRICKFALL_RESET_WHEN_program(name, start)
#define BRICKFALL_RESET_WHEN_run(name, start)                                                      \
    if (which == ModuleLifetime::run)                                                              \
        name = start;
#define BRICKFALL_RESET_WHEN_editing(name, start)                                                  \
    if (which == ModuleLifetime::editing)                                                          \
        name = start;
#define BRICKFALL_RESET_WHEN_device(name, start)                                                   \
    if (which == ModuleLifetime::device)                                                           \
        name = start;

// The variables of LIST, defined where the macro stands, and the file's
// reset of them; used once a file, with no semicolon after it.
#define BRICKFALL_MODULE_STATE(LIST)                                                               \
    LIST(BRICKFALL_DEFINE_MODULE_VARIABLE)                                                         \
    namespace {                                                                                    \
    void resetListedVariables([[maybe_unused]] ModuleLifetime which) {                             \
        LIST(BRICKFALL_RESET_MODULE_VARIABLE)                                                      \
    }                                                                                              \
    const ModuleStateReset moduleStateReset{resetListedVariables};                                 \
    }
