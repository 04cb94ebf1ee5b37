#include "lib/module_state.h"

namespace {

// The registered resets, newest first. Constant-initialised, so it is empty
// before any file's registration runs, whatever the order of files; filled
// before main and never changed after (the one module variable outside a list).
const ModuleStateReset* registeredResets = nullptr;

} // namespace

ModuleStateReset::ModuleStateReset(void (*reset)(ModuleLifetime))
    : reset(reset), next(registeredResets) {
    registeredResets = this;
}

void resetModuleState(ModuleLifetime lifetime) {
    for (const ModuleStateReset* file = registeredResets; file; file = file->next) {
        file->reset(lifetime);
        if (lifetime == ModuleLifetime::run)
            file->reset(ModuleLifetime::editing);
    }
}
