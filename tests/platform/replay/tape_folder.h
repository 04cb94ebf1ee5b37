// A scratch folder of a test's own for recording files, made fresh for each
// test and removed after it, and a file's bytes read back whole.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TapeFolder : public ::testing::Test {
  protected:
    std::filesystem::path folder;
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brickfall-tape-XXXXXX").string();
        folder = mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    static std::string bytesOf(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};
