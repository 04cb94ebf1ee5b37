// The file layer's small calls: paths taken apart, what is at a path (a
// link followed, a dangling one nothing), folders made through what is
// already there, and files removed and renamed, never a folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
  protected:
    fs::path scratch = fs::temp_directory_path() / ("brickfall-files-" + std::to_string(getpid()));

    void SetUp() override {
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    void TearDown() override { fs::remove_all(scratch); }

    std::string at(const std::string& name) const { return (scratch / name).string(); }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(scratch / name, std::ios::binary) << bytes;
    }
};

TEST(FilePaths, AreTakenApartAtTheirLastSlash) {
    struct Case {
        std::string path, folder, name;
    };
    const Case cases[] = {
        {"/home/me/levels/setlist.txt", "/home/me/levels", "setlist.txt"},
        {"/settings.txt", "/", "settings.txt"},
        {"level1.txt", ".", "level1.txt"},
        {"levels/", "levels", ""},
        {"", ".", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(folderOf(c.path), c.folder);
        EXPECT_EQ(fileNameOf(c.path), c.name);
    }
}

TEST_F(Files, AbsoluteAndCanonicalPathsStartFromTheWorkingFolder) {
    EXPECT_EQ(absolutePath("/already/whole"), "/already/whole");
    EXPECT_EQ(absolutePath("game.bfr"), (fs::current_path() / "game.bfr").string());
    fs::create_directories(scratch / "real");
    fs::create_symlink(scratch / "real", scratch / "link");
    // A link and ".." resolved; a name past the last folder that exists kept as written.
    std::string real = fs::canonical(scratch / "real").string();
    EXPECT_EQ(canonicalPath(at("link/../real")), real);
    EXPECT_EQ(canonicalPath(at("link")), real);
    EXPECT_EQ(canonicalPath(at("link/not/yet")), real + "/not/yet");
}

TEST_F(Files, SayWhatIsThereFollowingLinks) {
    write("level.txt", "x");
    write("locked.txt", "x");
    chmod(at("locked.txt").c_str(), 0444);
    fs::create_directories(scratch / "folder");
    fs::create_symlink(scratch / "level.txt", scratch / "to level");
    fs::create_symlink(scratch / "gone", scratch / "dangling");
    struct Case {
        std::string name;
        bool exists, folder, regular, readOnly;
    };
    const Case cases[] = {
        {"level.txt", true, false, true, false},
        {"locked.txt", true, false, true, true},
        {"folder", true, true, false, false},
        {"to level", true, false, true, false},
        {"dangling", false, false, false, false},
        {"missing", false, false, false, false},
        {"level.txt/under", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fileExists(at(c.name)), c.exists);
        EXPECT_EQ(isFolder(at(c.name)), c.folder);
        EXPECT_EQ(isRegularFile(at(c.name)), c.regular);
        EXPECT_EQ(isReadOnly(at(c.name)), c.readOnly);
    }
    std::vector<std::string> names = listFolder(scratch.string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"dangling", "folder", "level.txt", "locked.txt",
                                               "to level"}));
    EXPECT_TRUE(listFolder(at("missing")).empty());
}

TEST_F(Files, MakeFoldersThroughThoseThereAndSayWhichCannotBeMade) {
    std::string failedAt;
    EXPECT_EQ(makeFolders(at("a/b/c"), 0777, failedAt), "");
    EXPECT_TRUE(isFolder(at("a/b/c")));
    EXPECT_EQ(makeFolders(at("a/b"), 0777, failedAt), "") << "all there already";
    // Made with the mode less the umask.
    mode_t mask = umask(022);
    EXPECT_EQ(makeFolders(at("private/inner"), 0777, failedAt), "");
    umask(mask);
    struct stat info {};
    ASSERT_EQ(stat(at("private/inner").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
    // A file where a folder should be: left for the next step when it is the
    // last name, the folder after it cannot be made.
    write("plain", "not a folder");
    EXPECT_EQ(makeFolders(at("plain"), 0777, failedAt), "");
    EXPECT_EQ(makeFolders(at("plain/deeper/deepest"), 0777, failedAt), "Not a directory");
    EXPECT_EQ(failedAt, at("plain/deeper"));
}

TEST_F(Files, RemoveAndRenameFilesButNeverAFolder) {
    write("old.txt", "old");
    write("new.txt", "new");
    fs::create_directories(scratch / "folder");
    EXPECT_EQ(renameFile(at("new.txt"), at("old.txt")), "");
    EXPECT_FALSE(fileExists(at("new.txt")));
    std::ifstream in(scratch / "old.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new");
    EXPECT_EQ(renameFile(at("missing"), at("old.txt")), "No such file or directory");
    EXPECT_EQ(renameFile(at("old.txt"), at("folder")), "Is a directory");

    EXPECT_FALSE(removeFile(at("folder")));
    EXPECT_TRUE(isFolder(at("folder")));
    EXPECT_FALSE(removeFile(at("missing")));
    EXPECT_TRUE(removeFile(at("old.txt")));
    EXPECT_FALSE(fileExists(at("old.txt")));

    EXPECT_EQ(flushFolder(scratch.string()), "");
    EXPECT_EQ(flushFolder(at("missing")), "No such file or directory");
}

// Two copies of the program open the lock file each for itself, as two
// lockFolder calls in one process do.
TEST_F(Files, AFolderLockIsHeldByOneAtATimeAndWaitedFor) {
    FolderLock first, second;
    std::string why;
    ASSERT_EQ(lockFolder(scratch.string(), 0, first, why), LockTaken::taken) << why;
    EXPECT_TRUE(first.held());
    EXPECT_EQ(lockFolder(scratch.string(), 0, second, why), LockTaken::busy);
    EXPECT_EQ(lockFolder(scratch.string(), 30, second, why), LockTaken::busy);
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_EQ(lockFolder(scratch.string(), 0, second, why), LockTaken::taken);
    // Moved, it is still held; the moved-from one lets nothing go.
    FolderLock moved = std::move(second);
    EXPECT_TRUE(moved.held());
    EXPECT_EQ(lockFolder(scratch.string(), 0, first, why), LockTaken::busy);

    EXPECT_EQ(lockFolder(at("missing"), 0, first, why), LockTaken::unavailable);
    EXPECT_FALSE(why.empty());
}

} // namespace
