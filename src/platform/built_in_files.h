// The files the program carries inside itself: the art of its own interface
// (the font, the signs, the level editor's marks, the window's icon). Each
// stands in for a file of the same path that is not there, so resources/
// needs only what the game's rules read, and a file put there re-skins the
// interface. Made from built_in_art/ at build time (embed_files.cmake).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

struct BuiltInFile {
    const char* path; // as the game reads it: "resources/font.png"
    std::span<const std::uint8_t> bytes;
};

extern const BuiltInFile builtInFiles[];
extern const std::size_t builtInFileCount;

// The bytes carried for `path`; empty when the program carries none.
std::span<const std::uint8_t> builtInFile(const std::string& path);
