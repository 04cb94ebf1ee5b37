/*
 * Finds a carried file by its exact path; no match gives an empty span.
 */
#include "platform/built_in_files.h"

std::span<const std::uint8_t> builtInFile(const std::string& path) {
    for (std::size_t i = 0; i < builtInFileCount; ++i)
        if (path == builtInFiles[i].path)
            return builtInFiles[i].bytes;
    return {};
}
