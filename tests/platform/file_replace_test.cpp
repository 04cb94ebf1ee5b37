// Replacing a file atomically: a process killed just before the rename
// leaves the old file whole, and its temporary goes once its process is gone
// (never a file of the user's); a replaced file keeps its mode, a link stays a
// link, and a write past the file-size limit fails instead of killing.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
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

    // The user's own backups beside it look like temporaries to a careless
    // eye; a live process's temporary is its to finish.
    const char* users[] = {"level1.txt.backup", "level1.txt.orig12", "level1.txt.XXXXXX",
                           "level1.txt.brickfall-tmp-x-abcdef"};
    for (const char* name : users)
        write(scratch / name, "mine");
    std::string live = temporaryTemplate(file.string());
    write(live, "being written");
    EXPECT_EQ(removeLeftTemporaries(scratch.string()), 1);
    EXPECT_EQ(contents(file), oldBytes);
    for (const char* name : users)
        EXPECT_EQ(contents(scratch / name), "mine") << name;
    EXPECT_EQ(contents(live), "being written");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 6);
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

TEST_F(FileReplace, ALinkStaysALinkAndItsFileIsReplaced) {
    fs::create_directories(scratch / "dotfiles");
    write(scratch / "dotfiles" / "settings.txt", "old");
    fs::create_symlink("dotfiles/settings.txt", scratch / "settings.txt"); // relative
    fs::create_symlink(scratch / "settings.txt", scratch / "second-link");
    EXPECT_EQ(replaceFileAtomically((scratch / "second-link").string(), "new", 0700), "");
    EXPECT_TRUE(fs::is_symlink(scratch / "settings.txt"));
    EXPECT_TRUE(fs::is_symlink(scratch / "second-link"));
    EXPECT_EQ(contents(scratch / "dotfiles" / "settings.txt"), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch / "dotfiles"), fs::directory_iterator()),
              1);

    fs::create_symlink("loop-b", scratch / "loop-a");
    fs::create_symlink("loop-a", scratch / "loop-b");
    std::string why = replaceFileAtomically((scratch / "loop-a").string(), "x", 0700);
    EXPECT_NE(why.find("links"), std::string::npos) << why;
    EXPECT_TRUE(fs::is_symlink(scratch / "loop-a"));
}

// In a child: the limit applies to the whole process, and without the
// program's own handling the system kills it at the first byte past it.
TEST_F(FileReplace, AWritePastTheFileSizeLimitFailsAndLeavesTheOldFileWhole) {
    write(file, "old");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        makeOverLimitWritesFail();
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string why = replaceFileAtomically(file.string(), std::string(800, '2'), 0777);
        _exit(why.find("File too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the reason did not say the file was too large";
    EXPECT_EQ(contents(file), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch), fs::directory_iterator()), 1);
}

} // namespace
