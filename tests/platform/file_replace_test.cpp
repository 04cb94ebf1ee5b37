// Replacing a file atomically: a process killed just before the rename
// leaves the old file whole, and a replaced file keeps its mode.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "lib/module_state.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

class FileReplace : public ::testing::Test {
  protected:
    fs::path scratch =
        fs::temp_directory_path() / ("brickfall-replace-" + std::to_string(getpid()));
    fs::path file = scratch / "level1.txt";

    void SetUp() override {
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    void TearDown() override {
        resetModuleState(ModuleLifetime::run); // the hook a test set, with the rest
        fs::remove_all(scratch);
    }

    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

[[noreturn]] void killSelf(const std::string&) {
    raise(SIGKILL);
    _exit(3); // not reached
}

TEST_F(FileReplace, KilledBetweenWriteAndRenameLeavesTheOldFileWhole) {
    const std::string oldBytes(800, '1'), newBytes(800, '2');
    write(file, oldBytes);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        beforeFileRenamed = killSelf;
        replaceFileAtomically(file.string(), newBytes, 0777);
        _exit(0); // the kill did not happen
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    EXPECT_EQ(contents(file), oldBytes);
    // The new bytes were whole on disk beside it, under another name, when the kill came.
    int temporaries = 0;
    for (const auto& entry : fs::directory_iterator(scratch))
        if (entry.path() != file) {
            ++temporaries;
            EXPECT_EQ(contents(entry.path()), newBytes);
        }
    EXPECT_EQ(temporaries, 1);
}

TEST_F(FileReplace, ReplacesWholeAndKeepsTheOldMode) {
    write(file, "old");
    chmod(file.c_str(), 0640);
    EXPECT_EQ(replaceFileAtomically(file.string(), "new bytes\n", 0777), "");
    EXPECT_EQ(contents(file), "new bytes\n");
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 1);
}

TEST_F(FileReplace, MakesMissingFoldersAndSaysWhyItCannotWrite) {
    fs::path deep = scratch / "a" / "b" / "level.txt";
    EXPECT_EQ(replaceFileAtomically(deep.string(), "x", 0777), "");
    EXPECT_EQ(contents(deep), "x");
    // A regular file where a folder should be fails even for root.
    write(scratch / "plain", "not a folder");
    std::string why = replaceFileAtomically((scratch / "plain" / "level.txt").string(), "y", 0777);
    EXPECT_NE(why.find("Not a directory"), std::string::npos) << why;
    EXPECT_EQ(contents(deep), "x");
}

} // namespace
