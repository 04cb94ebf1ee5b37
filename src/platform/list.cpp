/*
 * Throws the PlatformError that List::item raises for a bad index.
 */
#include "platform.h"

void raiseListIndexError() {
    throw PlatformError("List index out of range");
}
