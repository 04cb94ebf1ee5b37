// Whole-file reads for the loaders, and the reason of the last failed load.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Backslashes count as "/" on every system.
std::string normalisePath(const std::string& path);
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& reason);
void setLoadFailureReason(const std::string& reason);
