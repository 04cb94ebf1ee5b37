// The game reads and writes the player's settings under XDG_CONFIG_HOME (and
// its data under XDG_DATA_HOME): every benchmark that starts the program
// points both at an empty folder of its own, so a developer's kept window
// scale, full screen or muted sound never changes a figure.
#pragma once

#include <filesystem>
#include <string>

// An empty folder for one run of the program, made anew at each call
// (`name` tells the benchmarks' folders apart). Called before fork.
std::filesystem::path freshScratchHome(const std::string& name);

// In the child, before exec: the settings and data folders inside `home`.
void useScratchHome(const std::filesystem::path& home);
