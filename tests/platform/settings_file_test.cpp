// The settings file: what survives a write and a read, what a damaged or
// hostile file gives, where the file lives, and writes that fail.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "lib/module_state.h"
#include "lib/printable_text.h"
#include "platform/files.h"
#include "platform/settings_file.h"

namespace fs = std::filesystem;

namespace {

// What the file holds, and the one line said of it.
Settings readSettings(const std::string& path, std::string& problem) {
    SettingsRead read = readSettingsFile(path);
    problem = read.problem;
    return read.settings;
}

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void setEnvironment(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// Every test works in a scratch folder, with XDG_CONFIG_HOME and HOME pointed
// into it so that nothing reaches the real home; both are put back after.
class SettingsFile : public ::testing::Test {
  protected:
    fs::path scratch =
        fs::temp_directory_path() / ("brickfall-settings-" + std::to_string(getpid()));
    fs::path config = scratch / "config"; // XDG_CONFIG_HOME
    std::string path = (config / "brickfall" / "settings.txt").string();
    std::optional<std::string> savedConfig = environment("XDG_CONFIG_HOME");
    std::optional<std::string> savedHome = environment("HOME");

    void SetUp() override {
        fs::remove_all(scratch);
        fs::create_directories(scratch / "home");
        setEnvironment("XDG_CONFIG_HOME", config.string());
        setEnvironment("HOME", (scratch / "home").string());
    }
    void TearDown() override {
        resetModuleState(ModuleLifetime::run); // a hook a test set
        setEnvironment("XDG_CONFIG_HOME", savedConfig);
        setEnvironment("HOME", savedHome);
        fs::remove_all(scratch);
    }
};

void writeFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

// Everything under `folder`, each file with its bytes: equal before and after
// a failed write when the old file is untouched and no temporary is left.
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        contents[fs::relative(entry.path(), folder).string()] =
            entry.is_regular_file() ? readFile(entry.path()) : "(folder)";
    return contents;
}

// One line a field, control bytes shown, so a failed comparison reads plainly.
std::string describe(const Settings& settings) {
    std::string text = "scale " + std::to_string(settings.scale);
    text += settings.fullScreen ? ", full screen" : ", in a window";
    text += settings.fitWhole ? " fitted whole" : "";
    text += settings.muted ? ", muted" : ", with sound";
    for (const auto& [set, level] : settings.furthestLevel)
        text += "\nfurthest " + std::to_string(level) + " in [" + printableText(set) + "]";
    for (const std::string& line : settings.otherLines)
        text += "\nother line [" + printableText(line) + "]";
    return text;
}

// Makes every file write past `bytes` fail with EFBIG, as a full disk would,
// even for root; SIGXFSZ is ignored so the write returns the error instead.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
    }

  private:
    rlimit saved{};
    void (*savedHandler)(int) = SIG_DFL;
};

} // namespace

TEST_F(SettingsFile, WrittenSettingsReadBackAsTheyWere) {
    Settings settings{.scale = 3,
                      .fullScreen = true,
                      .fitWhole = true,
                      .muted = true,
                      .furthestLevel = {{"shipped", 30},
                                        {"/home/u/my levels", 12},
                                        {"/mnt/two  spaces/and one at the end ", 2}},
                      .otherLines = {"volume 7", "colour  dark blue ", "lone"}};
    std::string problem = "from before";
    ASSERT_TRUE(writeSettings(path, settings, problem)) << problem;
    EXPECT_EQ(problem, "");
    EXPECT_EQ(describe(readSettings(path, problem)), describe(settings));
    EXPECT_EQ(problem, "");
    // The folders it made are the player's alone.
    for (const fs::path& made : {config, config / "brickfall"})
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;

    // A second write replaces the first whole, and leaves no temporary beside it.
    Settings fewer{.scale = 2, .furthestLevel = {{"shipped", 31}}, .otherLines = {}};
    ASSERT_TRUE(writeSettings(path, fewer, problem)) << problem;
    EXPECT_EQ(describe(readSettings(path, problem)), describe(fewer));
    EXPECT_EQ(problem, "");
    EXPECT_EQ(contentsOf(config / "brickfall").size(), 1u);
}

TEST_F(SettingsFile, FilesAsAPlayerMightLeaveThemAreRead) {
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // none: no file at all
        Settings expected;
    };
    const Case cases[] = {
        {"no file: the first run", std::nullopt, {}},
        {"empty", "", {}},
        {"as the game writes it",
         "# brickfall settings: written by the game when you change them in play\n"
         "scale 2\nfullscreen no\nmute yes\nfurthest 12 /home/u/levels\nfurthest 30 shipped\n",
         {.scale = 2,
          .muted = true,
          .furthestLevel = {{"/home/u/levels", 12}, {"shipped", 30}},
          .otherLines = {}}},
        {"Windows line ends, no line end at the last line",
         "scale 3\r\nfullscreen yes\r\nfurthest 4 /a b\r\nnewer thing 1",
         {.scale = 3,
          .fullScreen = true,
          .furthestLevel = {{"/a b", 4}},
          .otherLines = {"newer thing 1"}}},
        {"comments, blank lines, unknown lines kept as they are, a repeated key's last",
         "# mine\n\nvolume  7 \nscale 2\nscale 4\n\tindented\nfurthest 3 x\nfurthest 5 x\n",
         {.scale = 4, .furthestLevel = {{"x", 5}}, .otherLines = {"volume  7 ", "\tindented"}}},
        {"a set folder named in bytes that are not UTF-8",
         "furthest 2 /l\xe9vels\n",
         {.furthestLevel = {{"/l\xe9vels", 2}}, .otherLines = {}}},
        {"full screen fitted whole, by a player's hand",
         "fullscreen yes\nfit whole\n",
         {.fullScreen = true, .fitWhole = true, .furthestLevel = {}, .otherLines = {}}},
        {"exactly the size a settings file may be",
         std::string(maxSettingsBytes - 10, '#') + "\nmute yes\n",
         {.muted = true, .furthestLevel = {}, .otherLines = {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path);
        if (c.bytes)
            writeFile(path, *c.bytes);
        std::string problem = "from before";
        EXPECT_EQ(describe(readSettings(path, problem)), describe(c.expected));
        EXPECT_EQ(problem, "");
    }
}

// A known key with a bad value costs its own line only: the progress and
// choices on the other lines are kept, and the one line says which it was.
TEST_F(SettingsFile, ABadValueCostsOnlyItsOwnLine) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string why; // after the file's name
    };
    const std::string good = "fullscreen yes\nfurthest 3 shipped\n";
    const std::string scaleFault = "line 3: scale takes a whole number from 1 to 4";
    const std::string furthestFault =
        "line 3: furthest takes a level from 1, a space and the set's name";
    const std::string onlyIt = "; that line is left out";
    const Case cases[] = {
        {"scale too large", good + "scale 9\n", scaleFault + onlyIt},
        {"scale 0", good + "scale 0\n", scaleFault + onlyIt},
        {"scale in words", good + "scale two\n", scaleFault + onlyIt},
        {"scale with nothing", good + "scale\n", scaleFault + onlyIt},
        {"scale after two spaces", good + "scale  2\n", scaleFault + onlyIt},
        {"fullscreen maybe", good + "fullscreen maybe\n",
         "line 3: fullscreen takes yes or no" + onlyIt},
        {"mute 1", good + "mute 1\n", "line 3: mute takes yes or no" + onlyIt},
        {"fit blurry", good + "fit blurry\n", "line 3: fit takes sharp or whole" + onlyIt},
        {"a level below 1", good + "furthest -3 x\n", furthestFault + onlyIt},
        {"level 0", good + "furthest 0 shipped\n", furthestFault + onlyIt},
        {"a level past int", good + "furthest 99999999999 x\n", furthestFault + onlyIt},
        {"no set", good + "furthest 12\n", furthestFault + onlyIt},
        {"an empty set name", good + "furthest 12 \n", furthestFault + onlyIt},
        {"two bad lines", good + "scale 7\nmute 2\n",
         scaleFault + "; it and 1 more bad line are left out"},
        {"three bad lines, the first said and the others counted",
         "scale 7\n" + good + "mute 2\nfurthest 0 y\n",
         "line 1: scale takes a whole number from 1 to 4; it and 2 more bad lines are left out"},
    };
    Settings kept;
    kept.fullScreen = true;
    kept.furthestLevel = {{"shipped", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.bytes);
        SettingsRead read = readSettingsFile(path);
        EXPECT_EQ(describe(read.settings), describe(kept));
        EXPECT_EQ(read.problem, path + ": " + c.why);
        EXPECT_FALSE(read.leaveAlone);
    }
}

// A file that is not settings the game can read gives the defaults and one
// line, and the game must leave it as it is rather than write over it.
TEST_F(SettingsFile, AFileThatIsNotSettingsGivesTheDefaultsAndIsLeftAlone) {
    enum class Kind { file, unreadableFile, folder, fifo, device };
    struct Case {
        const char* name;
        std::string bytes; // what a file holds
        const char* why;   // between the file's name and "; the defaults are used..."
        Kind kind = Kind::file;
    };
    // Good lines come first in each file: none of them may be taken.
    const std::string good = "fullscreen yes\nfurthest 3 shipped\n";
    const Case cases[] = {
        {"NUL bytes", good + std::string("scale 2\0\0\n", 10), "line 3: not text"},
        {"a NUL in a comment", good + std::string("# a\0b\n", 6), "line 3: not text"},
        {"a carriage return inside a line", good + "scale 2\rmute yes\n", "line 3: not text"},
        {"binary junk: a PNG's first bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         "line 2: not text"},
        {"one byte over the size a settings file may be", std::string(maxSettingsBytes + 1, '#'),
         "larger than the 64 KiB a settings file may be"},
        {"a folder", "", "not a regular file", Kind::folder},
        {"a FIFO with no writer: must not wait for one", "", "not a regular file", Kind::fifo},
        {"a device", "", "not a regular file", Kind::device},
        {"unreadable", "scale 2\n", "Permission denied", Kind::unreadableFile},
    };
    // A line feed in the folder's name must not break the message's one line.
    const fs::path folder = scratch / "line\nfeed";
    fs::create_directories(folder);
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Root reads a mode 000 file all the same (as in CI): nothing to test there.
        if (c.kind == Kind::unreadableFile && geteuid() == 0)
            continue;
        fs::path file = folder / ("settings" + std::to_string(++number) + ".txt");
        if (c.kind == Kind::folder)
            fs::create_directory(file);
        else if (c.kind == Kind::fifo)
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        else if (c.kind == Kind::device)
            fs::create_symlink("/dev/zero", file);
        else
            writeFile(file, c.bytes);
        if (c.kind == Kind::unreadableFile)
            fs::permissions(file, fs::perms::none);

        SettingsRead read = readSettingsFile(file.string());
        EXPECT_EQ(describe(read.settings), describe(Settings()));
        EXPECT_TRUE(read.leaveAlone);
        EXPECT_EQ(read.problem, printableText(file.string()) + ": " + c.why +
                                    "; the defaults are used and the file is left as it is");
        EXPECT_EQ(read.problem.find('\n'), std::string::npos);
    }
}

TEST_F(SettingsFile, ItsPathFollowsXdgConfigHomeThenHome) {
    struct Case {
        std::optional<std::string> config, home;
        std::string expected;
    };
    const Case cases[] = {
        {"/x/conf", "/home/u", "/x/conf/brickfall/settings.txt"},
        {"/x/conf/", std::nullopt, "/x/conf/brickfall/settings.txt"},
        {std::nullopt, "/home/u", "/home/u/.config/brickfall/settings.txt"},
        {"", "/home/u", "/home/u/.config/brickfall/settings.txt"},
        {"x/conf", "/home/u", "/home/u/.config/brickfall/settings.txt"}, // relative: ignored
        {std::nullopt, std::nullopt, ""},
        {"x/conf", std::nullopt, ""},
        {std::nullopt, "home/u", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config.value_or("(unset)") + ", HOME " + c.home.value_or("(unset)"));
        setEnvironment("XDG_CONFIG_HOME", c.config);
        setEnvironment("HOME", c.home);
        EXPECT_EQ(settingsFilePath(), c.expected);
    }
}

TEST_F(SettingsFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    const Settings old{.scale = 2, .furthestLevel = {{"shipped", 7}}, .otherLines = {}};
    const Settings changed{
        .scale = 4, .muted = true, .furthestLevel = {{"shipped", 8}}, .otherLines = {}};
    std::string problem;
    // Each way to fail, set up in the scratch folder: a path through a
    // regular file; a full disk under an old settings file; a folder where the
    // file should be, found only at the rename, once the temporary exists.
    writeFile(scratch / "a file", "not a folder");
    const std::string fullDisk = (scratch / "full" / "settings.txt").string();
    ASSERT_TRUE(writeSettings(fullDisk, old, problem)) << problem;
    writeFile(fs::path(path) / "inside", "kept");
    struct Case {
        std::string path;
        std::string why; // between the file's name and "; the settings are not saved"
        bool diskFull = false;
    };
    const Case cases[] = {
        {(scratch / "a file" / "settings.txt").string(),
         "cannot make a temporary file beside it: Not a directory"},
        {(scratch / "a file" / "deeper" / "settings.txt").string(),
         "cannot make the folder " + (scratch / "a file" / "deeper").string() +
             ": Not a directory"},
        {fullDisk, "cannot write it: File too large", true},
        {path, "cannot replace it: Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::map<std::string, std::string> before = contentsOf(scratch);
        problem.clear();
        {
            std::optional<FileSizeLimit> limit;
            if (c.diskFull)
                limit.emplace(16);
            EXPECT_FALSE(writeSettings(c.path, changed, problem));
        }
        EXPECT_EQ(problem, c.path + ": " + c.why + "; the settings are not saved");
        EXPECT_EQ(contentsOf(scratch), before);
    }
    EXPECT_EQ(describe(readSettings(fullDisk, problem)), describe(old));
}

TEST_F(SettingsFile, WhatTheFileCannotHoldIsLeftOutAndTheRestWritten) {
    Settings settings{.scale = 9,
                      .muted = true,
                      .furthestLevel = {{"/good levels", 7},
                                        {"/line\nfeed", 3},
                                        {"/carriage\rreturn", 3},
                                        {std::string("/nul\0byte", 9), 3},
                                        {"", 3},
                                        {"/level zero", 0}},
                      .otherLines = {"kept 1", "broken\nline", "scale 2", "mute no"}};
    std::string problem;
    ASSERT_TRUE(writeSettings(path, settings, problem)) << problem;
    Settings expected{.scale = 4,
                      .muted = true,
                      .furthestLevel = {{"/good levels", 7}},
                      .otherLines = {"kept 1"}};
    EXPECT_EQ(describe(readSettings(path, problem)), describe(expected));
    EXPECT_EQ(problem, "");
}

// The file at its limit: a set whose set list is gone (its folder deleted or
// emptied, or a name no set of the game has) gives up its line before any
// set that can still be played, whatever their ages.
TEST_F(SettingsFile, AtTheLimitTheSetsWhoseSetListIsGoneAreLeftOutFirst) {
    const fs::path sets = scratch / "sets";
    for (const char* name : {"kept", "new"})
        writeFile(sets / name / "setlist.txt", "level1\n");
    fs::create_directories(sets / "emptied");
    // Oldest first; the gone ones are the second, fourth and fifth.
    Settings settings{.furthestLevel = {{(sets / "kept").string(), 4},
                                        {(sets / "emptied").string(), 4},
                                        {"shipped", 4},
                                        {(sets / "deleted").string(), 4},
                                        {"not/a/folder", 4},
                                        {(sets / "new").string(), 2}},
                      .otherLines = {}};
    std::size_t goneLines = 0;
    for (const auto& [set, level] : settings.furthestLevel)
        if (set.find("emptied") != set.npos || set.find("deleted") != set.npos ||
            set == "not/a/folder")
            goneLines += ("furthest 4 " + set + "\n").size();
    // A newer version's line makes the whole too long by exactly the gone sets' lines.
    const std::size_t limit = static_cast<std::size_t>(maxSettingsBytes);
    std::size_t unpadded = settingsText(settings).size();
    settings.otherLines = {"pad " + std::string(limit + goneLines - unpadded - 5, 'x')};

    std::string problem;
    ASSERT_TRUE(writeSettings(path, settings, problem)) << problem;
    EXPECT_EQ(fs::file_size(path), limit);
    Settings written = readSettings(path, problem);
    EXPECT_EQ(problem, "");
    Settings expected{.furthestLevel = {{(sets / "kept").string(), 4},
                                        {"shipped", 4},
                                        {(sets / "new").string(), 2}},
                      .otherLines = settings.otherLines};
    EXPECT_EQ(describe(written), describe(expected));
}

// A settings file kept in a dotfiles folder, linked from where the game looks:
// the link stays, the file it names gets the settings, and the player's
// comment in it stays where it was.
TEST_F(SettingsFile, ALinkedSettingsFileStaysALinkAndItsFileIsWritten) {
    const fs::path kept = scratch / "dotfiles" / "brickfall.txt";
    writeFile(kept, "# from my dotfiles\nscale 2\n");
    fs::create_directories(fs::path(path).parent_path());
    fs::create_symlink("../../dotfiles/brickfall.txt",
                       path); // relative, as dotfile tools make them
    std::string problem;
    Settings settings = readSettings(path, problem);
    settings.muted = true;
    ASSERT_TRUE(writeSettings(path, settings, problem)) << problem;
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(readFile(kept), "# brickfall settings: written by the game when you change them in "
                              "play\n# from my dotfiles\nscale 2\nfullscreen no\nfit sharp\nmute "
                              "yes\n");
    EXPECT_EQ(contentsOf(scratch / "dotfiles").size(), 1u);
}

// A copy of the game killed in the middle of a write leaves its temporary
// beside the file it was replacing; the next write clears it away, and never
// a file of the player's.
TEST_F(SettingsFile, TheTemporariesOfKilledWritesAreRemovedByTheNextWrite) {
    const fs::path kept = scratch / "dotfiles" / "brickfall.txt";
    struct Case {
        const char* name;
        bool linked;
        fs::path temporaryFolder;
    };
    const Case cases[] = {
        {"a file", false, fs::path(path).parent_path()},
        {"a link to a dotfiles folder: the temporary is left beside its file", true,
         kept.parent_path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(scratch);
        writeFile(path + ".backup", "mine");
        if (c.linked) {
            writeFile(kept, "scale 2\n");
            fs::create_symlink(kept, path);
        }
        pid_t killed = fork();
        ASSERT_GE(killed, 0);
        if (killed == 0) {
            beforeFileRenamed = [](const std::string&) { raise(SIGKILL); };
            std::string problem;
            writeSettings(path, Settings{.muted = true, .furthestLevel = {}, .otherLines = {}},
                          problem);
            _exit(3); // the kill did not happen
        }
        int status = 0;
        waitpid(killed, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        auto temporaries = [&] {
            int count = 0;
            for (const auto& [name, bytes] : contentsOf(c.temporaryFolder))
                count += name.find(".brickfall-tmp-") != std::string::npos;
            return count;
        };
        ASSERT_EQ(temporaries(), 1) << "the killed write's temporary is there";

        std::string problem;
        ASSERT_TRUE(writeSettings(path, Settings{}, problem)) << problem;
        EXPECT_EQ(temporaries(), 0);
        EXPECT_EQ(readFile(path + ".backup"), "mine");
    }
}
