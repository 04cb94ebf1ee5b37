/*
 * Keeps the throw here, so list.h needs no PlatformError.
 */
#include "lib/list.h"

#include "lib/platform_error.h"

void raiseListIndexError() {
    throw PlatformError("List index out of range");
}
