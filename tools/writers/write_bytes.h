// Saving what the writers encode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Creates or replaces the file; throws std::runtime_error naming it when it
// cannot be written whole, so a tool or test never goes on with a short file.
void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
