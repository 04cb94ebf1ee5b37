// golden.txt: each recorded game and the end state it must reach, read the
// same way by the in-process and the real-program replays.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct GoldenGame {
    std::string file;     // in tests/replays/
    std::string endState; // the line `brickfall --replay FILE --headless` prints
};

inline std::vector<GoldenGame> readGoldenGames(const std::filesystem::path& replays) {
    std::vector<GoldenGame> games;
    std::ifstream golden(replays / "golden.txt");
    std::string line;
    while (std::getline(golden, line))
        if (!line.empty() && line[0] != '#')
            games.push_back({line.substr(0, line.find('\t')), line.substr(line.find('\t') + 1)});
    return games;
}
