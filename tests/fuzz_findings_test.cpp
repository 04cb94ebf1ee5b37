// Every input a fuzzer ever found a fault with, run again through the same
// entry on every build, with and without the sanitizers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz_entries.h"

namespace fs = std::filesystem;

TEST(FuzzFindings, EveryKeptInputRunsCleanThroughItsReader) {
    struct Target {
        const char* folder;
        void (*entry)(const std::uint8_t*, std::size_t);
    };
    const Target targets[] = {{"level_file", fuzzLevelFile},
                              {"set_list", fuzzSetList},
                              {"wav", fuzzWav},
                              {"png", fuzzPng},
                              {"replay", fuzzReplay}};
    for (const Target& target : targets) {
        for (const char* kind : {"findings", "corpus"}) {
            fs::path folder = fs::path(BRICKFALL_FUZZ_FOLDER) / kind / target.folder;
            ASSERT_TRUE(fs::is_directory(folder)) << folder;
            for (const auto& file : fs::directory_iterator(folder)) {
                if (file.path().filename() == ".keep")
                    continue;
                SCOPED_TRACE(file.path().string());
                std::ifstream in(file.path(), std::ios::binary);
                std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                                std::istreambuf_iterator<char>());
                target.entry(bytes.data(), bytes.size()); // aborts on a broken promise
            }
        }
    }
}
