// The set in the editor: a new set's folder made at once, levels that cannot
// be edited kept, shown and never written, a free name for a new level, an
// empty level kept out of the set list, levels moved, renamed and deleted,
// and saves that write the levels before the set list, remove files after
// it, and keep what they could not write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "editor/edited_set.h"
#include "game_fixture.h"
#include "playfield/level_check.h"
#include "playfield/level_files.h"
#include "program/program_state.h"

namespace fs = std::filesystem;

namespace {

// A level with one block: a set of these passes the checker.
const std::string oneBlock = levelWithRows({{0, "100000000000000000000000"}});

class EditedSetTest : public ::testing::Test {
  protected:
    fs::path folder = fs::temp_directory_path() / ("brickfall-set-" + std::to_string(getpid()));
    std::vector<std::string> notices;

    // Opening a set makes its folder the level folder, which later tests must not find.
    void SetUp() override {
        resetProgramState();
        fs::remove_all(folder);
    }
    void TearDown() override {
        resetProgramState();
        fs::remove_all(folder);
    }

    void write(const std::string& fileName, const std::string& bytes) {
        fs::create_directories(folder);
        std::ofstream(folder / fileName, std::ios::binary) << bytes;
    }
    std::string read(const std::string& fileName) const {
        std::ifstream in(folder / fileName, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    void open() { openEditedSet(folder.string(), "mine", notices); }
};

// The folder is made at once, so a folder that cannot be made is said as
// the editor opens; the set list waits for a block, as the checker refuses
// a set of one empty level.
TEST_F(EditedSetTest, AFolderWithoutASetListIsMadeAndItsSetWrittenOnceALevelHoldsABlock) {
    folder /= "new/levels"; // not there yet
    open();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0],
              "mine/setlist.txt does not exist: a new set, written once a level holds a block");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(setUnsaved()) << "an empty level holds nothing to lose";
    EXPECT_EQ(saveEditedSet(), "");
    EXPECT_FALSE(fs::exists(folder / "setlist.txt"));
    EXPECT_FALSE(fs::exists(folder / "level1.txt"));
    // No set list on disk yet, but its file is still no level's.
    EXPECT_EQ(renameCurrentLevel("setlist"), "setlist.txt is the set list's own file");
    paintCell(currentLevel(), 5, 1);
    endStroke(currentLevel());
    EXPECT_TRUE(setUnsaved());
    EXPECT_EQ(saveEditedSet(), "");
    EXPECT_EQ(read("setlist.txt"), "level1\n");
    EXPECT_EQ(firstLevelSetProblem(), "");
    fs::remove_all(folder.parent_path());
}

// A file where the set's folder, or a folder on its way, should be: said as
// the editor opens, and the editing goes on.
TEST_F(EditedSetTest, AFolderThatCannotBeMadeIsSaidAsTheEditorOpens) {
    const fs::path file = folder;
    for (const fs::path& set : {file, file / "deeper"}) {
        SCOPED_TRACE(set.string());
        resetProgramState();
        notices.clear();
        fs::remove_all(file);
        std::ofstream(file) << "not a folder";
        openEditedSet(set.string(), "mine", notices);
        ASSERT_EQ(notices.size(), 2u);
        EXPECT_EQ(notices[1], "mine/setlist.txt: cannot make its folder: Not a directory");
        EXPECT_EQ(editedSet.levels.size(), 1u);
    }
}

// Whatever is left empty, new or emptied, the set saved passes the checker:
// an empty level would be passed over at once in play.
TEST_F(EditedSetTest, ALevelWithNoBlockStaysOutOfTheSetListSoTheSavedSetPassesTheChecker) {
    write("a.txt", oneBlock);
    write("b.txt", oneBlock);
    write("setlist.txt", "a\nb\n");
    open();
    addLevelAfterCurrent(); // level3, empty, after a
    EXPECT_FALSE(setUnsaved());
    EXPECT_EQ(saveEditedSet(), "");
    EXPECT_EQ(read("setlist.txt"), "a\nb\n");
    EXPECT_FALSE(fs::exists(folder / "level3.txt"));
    EXPECT_EQ(firstLevelSetProblem(), "");

    paintCell(currentLevel(), 3, 4);
    endStroke(currentLevel());
    EXPECT_EQ(saveEditedSet(), "");
    EXPECT_EQ(read("setlist.txt"), "a\nlevel3\nb\n");
    EXPECT_EQ(read("level3.txt")[3], '4');

    paintCell(editedSet.levels[0], 0, 0); // a emptied
    endStroke(editedSet.levels[0]);
    EXPECT_TRUE(setUnsaved());
    EXPECT_EQ(saveEditedSet(), "");
    EXPECT_EQ(read("setlist.txt"), "level3\nb\n");
    EXPECT_EQ(read("a.txt"), oneBlock) << "its file is left as it was, to be had back";
    EXPECT_EQ(firstLevelSetProblem(), "");
    EXPECT_FALSE(setUnsaved());

    // Nothing left with a block: the set list stays as it was, and says why.
    for (EditedLevel& level : editedSet.levels) {
        level.cells = {};
        endStroke(level);
    }
    std::string problem = saveEditedSet();
    EXPECT_NE(problem.find("mine/setlist.txt: no level holds a block"), std::string::npos)
        << problem;
    EXPECT_EQ(read("setlist.txt"), "level3\nb\n");
    EXPECT_TRUE(setUnsaved());
}

TEST_F(EditedSetTest, LevelsItCannotEditAreKeptLockedAndNeverWritten) {
    std::string good = levelWithRows({{0, "111111111111111111111111"}});
    std::string shortLevel = "1111\n";
    write("good.txt", good);
    write("short.txt", shortLevel);
    write("setlist.txt", "good\nshort\nmissing\n../outside\ngood\n");
    open();
    ASSERT_EQ(editedSet.levels.size(), 5u);
    // Many levels it cannot edit are one line, the first named and the rest counted.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].substr(0, 15), "mine/short.txt:");
    const std::string counted = "; left as it is (and 3 more levels that cannot be edited)";
    EXPECT_EQ(notices[0].rfind(counted), notices[0].size() - counted.size()) << notices[0];
    const char* lockedBecause[] = {"", "short", "cannot be read", "out of the set's folder",
                                   "earlier too"};
    for (std::size_t k = 0; k < 5; ++k) {
        const std::string& locked = editedSet.levels[k].locked;
        EXPECT_EQ(locked.empty(), k == 0) << k;
        EXPECT_NE(locked.find(lockedBecause[k]), std::string::npos) << k << ": " << locked;
    }
    EXPECT_EQ(countBlocks(editedSet.levels[1].cells).blocks, 4) << "shown as the game reads it";
    for (EditedLevel& level : editedSet.levels) {
        paintCell(level, 700, 1);
        endStroke(level);
    }
    EXPECT_EQ(saveEditedSet(), "");
    EXPECT_EQ(read("short.txt"), shortLevel);
    EXPECT_FALSE(fs::exists(folder / "missing.txt"));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "outside.txt"));
    EXPECT_EQ(read("good.txt").substr(28 * 25, 25), "000000000000000000000000\n");
    EXPECT_EQ(read("good.txt").substr(29 * 25, 25), "000010000000000000000000\n");
}

TEST_F(EditedSetTest, ANewLevelGoesAfterTheCurrentOneWithANameFreeInTheFolder) {
    write("a.txt", oneBlock);
    write("b.txt", oneBlock);
    write("level3.txt", "a file of the designer's, not in the set");
    write("setlist.txt", "a\nb");
    open();
    EXPECT_FALSE(setUnsaved()) << "a last name without its line end is the same set";
    editedSet.current = 0;
    addLevelAfterCurrent();
    EXPECT_EQ(currentLevel().name, "level4"); // level3.txt is taken
    EXPECT_EQ(editedSet.current, 1);
    paintCell(currentLevel(), 0, 1);
    endStroke(currentLevel());
    EXPECT_TRUE(setUnsaved());
    EXPECT_EQ(saveEditedSet(), "");
    EXPECT_EQ(read("setlist.txt"), "a\nlevel4\nb\n");
    EXPECT_EQ(read("level4.txt"), oneBlock);
    EXPECT_EQ(read("level3.txt"), "a file of the designer's, not in the set");
    EXPECT_FALSE(setUnsaved());
}

TEST_F(EditedSetTest, ASaveThatFailsKeepsTheEditsAndTheOldSetList) {
    write("a.txt", levelText({}));
    write("setlist.txt", "a\n");
    open();
    addLevelAfterCurrent(); // level2
    paintCell(currentLevel(), 0, 1);
    endStroke(currentLevel());
    paintCell(editedSet.levels[0], 0, 7);
    endStroke(editedSet.levels[0]);
    fs::create_directory(folder / "level2.txt"); // no file can be renamed over a folder
    std::string problem = saveEditedSet();
    EXPECT_NE(problem.find("mine/level2.txt: cannot replace it"), std::string::npos) << problem;
    EXPECT_NE(problem.find("the edits are kept"), std::string::npos) << problem;
    EXPECT_EQ(read("a.txt")[0], '7');      // what could be written was
    EXPECT_EQ(read("setlist.txt"), "a\n"); // never naming a level that is not on disk
    EXPECT_TRUE(setUnsaved());
    fs::remove(folder / "level2.txt");
    EXPECT_EQ(saveEditedSet(), "");
    EXPECT_EQ(read("setlist.txt"), "a\nlevel2\n");
    EXPECT_FALSE(setUnsaved());
}

TEST_F(EditedSetTest, ALevelUndoneBackToItsFileIsNotUnsaved) {
    write("a.txt", oneBlock);
    write("setlist.txt", "a\n");
    open();
    paintCell(currentLevel(), 3, 2);
    endStroke(currentLevel());
    EXPECT_TRUE(setUnsaved());
    undoStroke(currentLevel());
    EXPECT_FALSE(setUnsaved());
}

} // namespace

TEST_F(EditedSetTest, ASetListTooLongToEditIsRefusedInOneLineNamingIt) {
    struct Case {
        std::string setList;
        std::string problem;
    };
    const Case cases[] = {
        {std::string(1024 * 1024, '\n'),
         "mine/setlist.txt: names 1048576 levels, more than the 1000 the editor takes"},
        {std::string(8 * 1024 * 1024, '\n'),
         "mine/setlist.txt: larger than the 1 MiB a file may be"},
    };
    for (const Case& c : cases) {
        write("setlist.txt", c.setList);
        try {
            open();
            FAIL() << "opened " << editedSet.levels.size() << " levels";
        } catch (const PlatformError& error) {
            EXPECT_EQ(std::string(error.what()), c.problem);
        }
    }
}

// What would be lost by a save is refused, named, and kept in memory: a
// file another editor changed since it was read, a read-only one.
TEST_F(EditedSetTest, AFileChangedSinceItWasReadOrReadOnlyIsNotWrittenOver) {
    write("a.txt", levelText({}));
    write("b.txt", levelText({}));
    write("setlist.txt", "a\nb\n");
    open();
    for (EditedLevel& level : editedSet.levels) {
        paintCell(level, 0, 5);
        endStroke(level);
    }
    const std::string theirs = levelWithRows({{3, "222222222222222222222222"}});
    write("a.txt", theirs); // another editor saved it meanwhile
    fs::permissions(folder / "b.txt",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read); // 0444
    std::string problem = saveEditedSet();
    EXPECT_EQ(problem, "mine/a.txt: changed on disk since the editor read it (and 1 more); the "
                       "edits are kept, not saved");
    EXPECT_EQ(read("a.txt"), theirs);
    EXPECT_EQ(read("b.txt"), levelText({}));
    EXPECT_TRUE(editedSet.levels[0].unsaved() && editedSet.levels[1].unsaved());
}

TEST_F(EditedSetTest, AFolderDeletedWhileEditingIsWrittenWholeAgain) {
    write("a.txt", levelText({}));
    write("b.txt", levelWithRows({{0, "111111111111111111111111"}}));
    write("setlist.txt", "a\nb\n");
    open();
    paintCell(editedSet.levels[0], 0, 3);
    endStroke(editedSet.levels[0]);
    fs::remove_all(folder);
    EXPECT_EQ(saveEditedSet(), "");
    EXPECT_EQ(read("setlist.txt"), "a\nb\n");
    EXPECT_EQ(read("a.txt")[0], '3');
    EXPECT_EQ(read("b.txt"), levelWithRows({{0, "111111111111111111111111"}}))
        << "the level it did not change is written too";
    FolderLock other;
    std::string why;
    EXPECT_EQ(lockFolder(folder.string(), 0, other, why), LockTaken::busy)
        << "the new folder is held as the old one was";
}

// The id of a process that has ended: what a killed save's temporary carries.
pid_t endedProcess() {
    pid_t child = fork();
    if (child == 0)
        _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(EditedSetTest, TemporariesLeftByAKilledSaveGoAtTheNextSaveAndTheUsersFilesStay) {
    write("a.txt", levelText({}));
    write("setlist.txt", "a\n");
    std::string killed = ".brickfall-tmp-" + std::to_string(endedProcess()) + "-";
    write("a.txt" + killed + "Xy12Ab", "half a level");
    write("setlist.txt" + killed + "Qw34Er", "half a set list");
    // The user's own: backups named after the set's files, six characters and all.
    const char* users[] = {"setlist.txt.backup", "a.txt.orig12", "a.txt.Xy12Ab",
                           "notes.txt.Zx56Cv"};
    for (const char* name : users)
        write(name, "the designer's own");
    open();
    paintCell(editedSet.levels[0], 0, 2);
    endStroke(editedSet.levels[0]);
    EXPECT_EQ(saveEditedSet(), "");
    EXPECT_FALSE(fs::exists(folder / ("a.txt" + killed + "Xy12Ab")));
    EXPECT_FALSE(fs::exists(folder / ("setlist.txt" + killed + "Qw34Er")));
    for (const char* name : users)
        EXPECT_EQ(read(name), "the designer's own") << name;
}

// ---- moving, renaming and deleting ------------------------------------------

TEST_F(EditedSetTest, MovingALevelChangesTheSetListAloneAndStopsAtEitherEnd) {
    write("a.txt", oneBlock);
    write("b.txt", oneBlock);
    write("c.txt", oneBlock);
    write("setlist.txt", "a\nb\nc\n");
    open();
    EXPECT_FALSE(moveCurrentLevel(-1));
    EXPECT_TRUE(moveCurrentLevel(1));
    EXPECT_TRUE(moveCurrentLevel(1));
    EXPECT_FALSE(moveCurrentLevel(1));
    EXPECT_EQ(currentLevel().name, "a");
    EXPECT_EQ(editedSet.current, 2);
    EXPECT_TRUE(setUnsaved());
    EXPECT_EQ(saveEditedSet(), "");
    EXPECT_EQ(read("setlist.txt"), "b\nc\na\n");
    EXPECT_EQ(read("a.txt"), oneBlock);
    EXPECT_FALSE(setUnsaved());
}

TEST_F(EditedSetTest, ANameMustBeASafeFileNameThatNoOtherLevelOrFileHas) {
    write("a.txt", oneBlock);
    write("b.txt", oneBlock);
    write("notes.txt", "the designer's own");
    write("setlist.txt", "a\nb\n");
    open();
    struct Case {
        std::string name;
        std::string why; // "" for a name taken
    };
    const Case cases[] = {
        {"", "a level needs a name"},
        {"up/down", "a '/' would lead out of the set's folder"},
        {"../a", "a '/' would lead out of the set's folder"},
        {"up\\down", "a '\\' counts as '/', which would lead out of the set's folder"},
        {"..\\a", "a '\\' counts as '/', which would lead out of the set's folder"},
        {".hidden", "a name beginning with '.' is a hidden file"},
        {std::string("bell\a"), "only printable characters"},
        {"caf\xC3\xA9", "only printable characters"},
        {" padded", "a space at either end is part of the file's name, and easily lost"},
        {"padded ", "a space at either end is part of the file's name, and easily lost"},
        {std::string(65, 'x'), "longer than 64 characters"},
        {"b", "the set has a level named b already"},
        {"setlist", "setlist.txt is the set list's own file"},
        {"notes", "mine/notes.txt is already in the folder"},
        {std::string(64, 'x'), ""},
        {"The Keep-2_b.v3", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(whyNotALevelName(c.name), c.why) << c.name;
        EXPECT_EQ(renameCurrentLevel(c.name), c.why) << c.name;
        EXPECT_EQ(currentLevel().name, c.why.empty() ? c.name : "a");
        ASSERT_EQ(renameCurrentLevel("a"), "") << "back to the name its file has";
    }
}

// The new file first, then the set list naming it, then the old file gone:
// a save stopped anywhere leaves a set list whose every name has its file.
TEST_F(EditedSetTest, ARenamedLevelIsWrittenUnderItsNewNameThenListedThenItsOldFileGoes) {
    write("a.txt", oneBlock);
    write("b.txt", oneBlock);
    write("setlist.txt", "a\nb\n");
    open();
    ASSERT_EQ(renameCurrentLevel("castle"), "");
    EXPECT_TRUE(setUnsaved());
    fs::create_directory(folder / "castle.txt"); // the new file cannot be written
    std::string problem = saveEditedSet();
    EXPECT_EQ(problem.find("mine/castle.txt: "), 0u) << problem;
    EXPECT_EQ(std::count(problem.begin(), problem.end(), '\n'), 0) << problem;
    EXPECT_EQ(read("setlist.txt"), "a\nb\n");
    EXPECT_EQ(read("a.txt"), oneBlock);
    fs::remove(folder / "castle.txt");

    EXPECT_EQ(saveEditedSet(), "");
    EXPECT_EQ(read("setlist.txt"), "castle\nb\n");
    EXPECT_EQ(read("castle.txt"), oneBlock);
    EXPECT_FALSE(fs::exists(folder / "a.txt"));
    EXPECT_FALSE(setUnsaved());
    EXPECT_EQ(firstLevelSetProblem(), "");

    // A locked level keeps its name: its file is not the editor's to move.
    editedSet.levels[1].locked = "not a level file";
    editedSet.current = 1;
    EXPECT_EQ(renameCurrentLevel("other"), "the editor leaves this level's file alone");
}

TEST_F(EditedSetTest, ADeletedLevelLeavesTheSetListFirstThenItsFileGoesUnlessAnotherHandChangedIt) {
    write("a.txt", oneBlock);
    write("b.txt", oneBlock);
    write("c.txt", oneBlock);
    write("bad.txt", "not a level");
    write("setlist.txt", "a\nb\nc\nbad\n");
    open();
    EXPECT_EQ(deleteCurrentLevel(), ""); // a
    EXPECT_EQ(currentLevel().name, "b");
    EXPECT_EQ(deleteCurrentLevel(), ""); // b, which another hand changes next
    const std::string theirs = levelWithRows({{4, "222222222222222222222222"}});
    write("b.txt", theirs);
    editedSet.current = 1;
    ASSERT_EQ(currentLevel().name, "bad");
    EXPECT_EQ(deleteCurrentLevel(), ""); // locked: out of the set, its file left alone
    EXPECT_TRUE(fs::exists(folder / "a.txt")) << "nothing on disk changes before a save";
    EXPECT_TRUE(setUnsaved());
    EXPECT_EQ(saveEditedSet(), "");
    EXPECT_EQ(read("setlist.txt"), "c\n");
    EXPECT_FALSE(fs::exists(folder / "a.txt"));
    EXPECT_EQ(read("b.txt"), theirs);
    EXPECT_EQ(read("bad.txt"), "not a level");
    EXPECT_FALSE(setUnsaved());
    EXPECT_EQ(deleteCurrentLevel(), "the set's only level stays: a set names at least one");
    EXPECT_EQ(editedSet.levels.size(), 1u);
}

// ---- names read as the game reads them ---------------------------------------

// The game reads '\' in a set list's name as '/'. The editor reads it the
// same way: a name leading out of the set's folder is locked whatever its
// separators, and so is one leading into a folder inside it, so the editor
// never writes a file the game would not play, nor one outside the set.
TEST_F(EditedSetTest, ASetListNameIsReadAsTheGameReadsItAndLockedWhenItLeadsIntoAnotherFolder) {
    const fs::path around = folder;
    folder /= "set";
    write("a.txt", oneBlock);
    fs::create_directories(folder / "sub");
    write("sub/lvl.txt", oneBlock);
    fs::create_directories(around / "outside");
    std::ofstream(around / "outside/x.txt") << oneBlock;
    std::ofstream(around / "x.txt") << oneBlock;
    const std::string list = "a\nsub\\lvl\nsub/lvl\n..\\outside\\x\nsub\\..\\..\\x\n../x\n";
    write("setlist.txt", list);
    open();
    const char* lockedBecause[] = {"",
                                   "into another folder",
                                   "into another folder",
                                   "out of the set's folder",
                                   "out of the set's folder",
                                   "out of the set's folder"};
    ASSERT_EQ(editedSet.levels.size(), std::size(lockedBecause));
    for (std::size_t k = 0; k < std::size(lockedBecause); ++k) {
        const std::string& locked = editedSet.levels[k].locked;
        EXPECT_EQ(locked.empty(), k == 0) << k;
        EXPECT_NE(locked.find(lockedBecause[k]), std::string::npos) << k << ": " << locked;
    }
    for (std::size_t k : {1, 2, 3})
        EXPECT_EQ(countBlocks(editedSet.levels[k].cells).blocks, 1) << k << ": shown as it plays";
    for (EditedLevel& level : editedSet.levels) {
        paintCell(level, 100, 7);
        endStroke(level);
    }
    EXPECT_EQ(saveEditedSet(), "");
    EXPECT_EQ(read("a.txt")[100 + 100 / 24], '7');
    EXPECT_FALSE(fs::exists(folder / "sub\\lvl.txt"));
    EXPECT_EQ(read("sub/lvl.txt"), oneBlock);
    EXPECT_EQ(read("../outside/x.txt"), oneBlock);
    EXPECT_EQ(read("../x.txt"), oneBlock);
    EXPECT_EQ(read("setlist.txt"), list);
    EXPECT_EQ(levelFile("sub\\lvl").open, levelFile("sub/lvl").open)
        << "one file for a name, whoever reads or writes it";
    fs::remove_all(around);
}

// ---- two editors on one folder ----------------------------------------------

// Two copies of the editor on one folder never undo each other's saves: the
// first holds the folder from opening to quitting; the second says so in one
// line, opens read-only and refuses every save, its edits kept.
TEST_F(EditedSetTest, ASecondEditorOnAFolderOpensReadOnlyAndWritesNothing) {
    write("a.txt", oneBlock);
    write("setlist.txt", "a\n");
    FolderLock first;
    std::string why;
    ASSERT_EQ(lockFolder(folder.string(), 0, first, why), LockTaken::taken) << why;
    open();
    EXPECT_EQ(notices, std::vector<std::string>{"mine is open in another editor: opened "
                                                "read-only, so nothing here is saved"});
    EXPECT_TRUE(editedSet.readOnly);
    paintCell(currentLevel(), 5, 2);
    endStroke(currentLevel());
    addLevelAfterCurrent();
    paintCell(currentLevel(), 6, 3);
    endStroke(currentLevel());
    const std::string refused = "mine is open in another editor, and this one is read-only; the "
                                "edits are kept, not saved";
    EXPECT_EQ(saveEditedSet(), refused);
    EXPECT_EQ(read("a.txt"), oneBlock);
    EXPECT_EQ(read("setlist.txt"), "a\n");
    EXPECT_FALSE(fs::exists(folder / "level2.txt"));
    EXPECT_TRUE(setUnsaved());
    first.release();
    EXPECT_EQ(saveEditedSet(), refused) << "read-only for the whole session: what it holds may "
                                           "be older than what the first one saved";

    notices.clear();
    open();
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(editedSet.readOnly);
    EXPECT_EQ(lockFolder(folder.string(), 0, first, why), LockTaken::busy)
        << "held while the set is open, saved or not";
    resetProgramState(); // the editor quits
    EXPECT_EQ(lockFolder(folder.string(), 0, first, why), LockTaken::taken) << "let go as it quits";
}

// A set list another hand wrote since the editor read it (a copy that took no
// lock, a text editor) may have deleted a level this editor still names:
// its save is refused in one line, the set on disk left as it plays, and the
// edits kept. So is a first set list written into a new set's folder.
TEST_F(EditedSetTest, ASetListChangedOnDiskSinceItWasReadIsNeverWrittenOver) {
    struct Case {
        std::string atOpening; // "" for no set list
        std::string theirs;    // the set list another hand wrote meanwhile
    };
    const Case cases[] = {{"a\nb\nc\n", "a\nc\n"}, {"", "c\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atOpening);
        resetProgramState();
        fs::remove_all(folder);
        write("c.txt", oneBlock);
        if (!c.atOpening.empty()) {
            write("a.txt", oneBlock);
            write("b.txt", oneBlock);
            write("setlist.txt", c.atOpening);
        }
        open();
        write("setlist.txt", c.theirs); // b deleted, or a set begun
        fs::remove(folder / "b.txt");
        addLevelAfterCurrent();
        paintCell(currentLevel(), 0, 3);
        endStroke(currentLevel());
        EXPECT_EQ(saveEditedSet(), "mine/setlist.txt: changed on disk since the editor read it; "
                                   "the edits are kept, not saved");
        EXPECT_EQ(read("setlist.txt"), c.theirs);
        EXPECT_EQ(firstLevelSetProblem(), "") << "the set on disk still plays";
        EXPECT_TRUE(setUnsaved());
    }
}
