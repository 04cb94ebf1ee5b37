/*
 * Writes a buffer to disk in one go, closing before the check so that a failed final flush also
 * throws.
 */
#include "write_bytes.h"

#include <fstream>
#include <stdexcept>

void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file)
        throw std::runtime_error("cannot write " + path);
}
