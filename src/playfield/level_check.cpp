#include "playfield/level_check.h"

#include <cstdint>
#include <cstdio>
#include <new>

#include "lib/printable_text.h"
#include "platform/file_bytes.h"
#include "playfield/level_files.h"
#include "state/capsule_kinds.h"

namespace {

// Per file; the rest are counted.
constexpr std::size_t straysListed = 5;
constexpr std::size_t unevenRowsListed = 5;

bool isLineEnd(int byte) {
    return byte == '\n' || byte == '\r';
}

// Shown as a character beside its number: the printable ASCII bytes. A
// space is never a stray; a control byte or a high byte (half a UTF-8
// character, say) would garble the terminal, so only its number is shown.
bool shownAsCharacter(int byte) {
    return byte > 0x20 && byte < 0x7f;
}

std::string strayReport(const StrayByte& stray) {
    std::string shown = shownAsCharacter(stray.byte)
                            ? " '" + std::string(1, static_cast<char>(stray.byte)) + "'"
                            : "";
    return "line " + std::to_string(stray.line) + ", column " + std::to_string(stray.column) +
           ": byte " + std::to_string(stray.byte) + shown + " is not a digit, space or line end (" +
           (stray.byte >= '0' ? "read as a plain block" : "skipped") + ")";
}

// The last line with cells shifts nothing: no row comes after it.
std::string unevenRowReport(const UnevenRow& row, const LevelCheck& check) {
    return "line " + std::to_string(row.line) + ": " + std::to_string(row.cells) +
           (row.cells == 1 ? " cell" : " cells") + ", not " + std::to_string(gridColumns) +
           (row.line < check.lastCellLine ? "; every row after it is shifted" : "");
}

// ---- The set's files, read whole

struct SetFile {
    bool read = false;
    bool missing = false; // nothing of that name in the folder: a name that is no level
    std::string bytes;
    std::string error; // when not read: the path as shown, and why
};
using ReadSetFile = SetFile (*)(const GameFilePath& path);

void noteUnread(SetFile& file, const GameFilePath& path, const std::string& error) {
    file.error = error;
    file.missing = nothingAt(path.open);
}

// Through openGameFile, for the checker: refused and named as the game
// would when it comes to open the file.
SetFile readAsTheGame(const GameFilePath& path) {
    SetFile file;
    try {
        Stream* stream = openGameFile(path);
        try {
            while (!endOfFile(stream))
                file.bytes += static_cast<char>(readByte(stream));
        } catch (const std::bad_alloc&) {
            closeFile(stream);
            throw PlatformError(path.shown + ": out of memory");
        }
        closeFile(stream);
        file.read = true;
    } catch (const std::exception& error) {
        noteUnread(file, path, error.what());
    }
    return file;
}

// Plain reads, for a play run before it starts: a recording notes every
// file opened through the platform, and these are only looked at.
SetFile readUnrecorded(const GameFilePath& path) {
    SetFile file;
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (readFileUnrecorded(path.open, bytes, reason)) {
        file.bytes.assign(bytes.begin(), bytes.end());
        file.read = true;
    } else {
        noteUnread(file, path, path.shown + ": " + reason);
    }
    return file;
}

// The set list's names as the game reads them. setList is left as it is:
// the game reads the file as it starts, so the recording notes it.
std::vector<std::string> setListNames(const std::string& bytes, const std::string& shownPath) {
    Stream* stream =
        openByteStream(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::vector<std::string> names;
    try {
        names = setListNamesIn(stream);
    } catch (const std::bad_alloc&) {
        closeFile(stream);
        throw PlatformError(shownPath + ": out of memory");
    }
    closeFile(stream);
    return names;
}

// ---- The walk over the set

enum class EntryState { ok, problem, noFile, unreadable };

struct Entry {
    std::string name;
    LevelCheck check; // when the file was read
    EntryState state = EntryState::ok;
};

struct SetCheck {
    std::string listError; // the set list unread or naming no level: nothing else is said
    std::string problems;  // a line for each, in the order of the set list
    std::vector<Entry> entries;
    int entriesWithAProblem = 0;
};

// The problems of one entry of the set list, and its row of the table.
Entry checkEntry(ReadSetFile read, const std::string& shownList, int line, const std::string& name,
                 std::string& problems) {
    Entry entry{name, {}, EntryState::ok};
    std::string lines = setListNameProblems(shownList, line, name);
    GameFilePath path = levelFile(name);
    SetFile file = read(path);
    if (file.read) {
        entry.check = checkLevelBytes(file.bytes);
        lines += levelProblems(printableText(path.shown), entry.check);
    } else if (file.missing) {
        entry.state = EntryState::noFile;
        if (!name.empty()) // the blank line's own report says what it looked for
            lines += shownList + ": line " + std::to_string(line) + ": no level named \"" +
                     printableText(name) + "\": there is no file " + printableText(path.shown) +
                     "\n";
    } else {
        entry.state = EntryState::unreadable;
        lines += printableText(file.error) + "\n";
    }
    if (!lines.empty() && entry.state == EntryState::ok)
        entry.state = EntryState::problem;
    problems += lines;
    return entry;
}

// Stops at the first entry with a problem when that is all the caller wants.
SetCheck checkSet(ReadSetFile read, bool toFirstProblem) {
    SetCheck set;
    GameFilePath listPath = setListFile();
    SetFile list = read(listPath);
    if (!list.read) {
        set.listError = list.error;
        return set;
    }
    std::vector<std::string> names;
    try {
        names = setListNames(list.bytes, listPath.shown);
    } catch (const std::exception& error) {
        set.listError = error.what();
        return set;
    }
    if (names.empty()) {
        set.listError = listPath.shown + ": names no level";
        return set;
    }
    std::string shownList = printableText(listPath.shown);
    for (std::size_t i = 0; i < names.size(); ++i) {
        set.entries.push_back(
            checkEntry(read, shownList, static_cast<int>(i) + 1, names[i], set.problems));
        if (set.entries.back().state != EntryState::ok) {
            ++set.entriesWithAProblem;
            if (toFirstProblem)
                break;
        }
    }
    return set;
}

const char* stateShown(EntryState state) {
    switch (state) {
    case EntryState::ok:
        return "ok";
    case EntryState::problem:
        return "problem";
    case EntryState::noFile:
        return "no file";
    case EntryState::unreadable:
        return "unreadable";
    }
    return "";
}

void printTable(const std::vector<Entry>& entries) {
    std::printf("\n%5s  %-24s %5s %6s ", "level", "name", "cells", "blocks");
    for (const CapsuleKind& kind : capsuleKinds)
        std::printf(" %3c", kind.letter);
    std::printf("  state\n");
    int number = 0;
    for (const Entry& entry : entries) {
        std::printf("%5d  %-24s ", ++number, printableText(entry.name).c_str());
        if (entry.state == EntryState::noFile || entry.state == EntryState::unreadable) {
            std::printf("%5s %6s %*s  %s\n", "-", "-", 4 * capsuleKindCount, "",
                        stateShown(entry.state));
            continue;
        }
        std::printf("%5d %6d ", entry.check.text.cellsRead, entry.check.text.blocks);
        for (int count : entry.check.text.capsules)
            std::printf(" %3d", count);
        std::printf("  %s\n", stateShown(entry.state));
    }
}

} // namespace

std::string levelProblems(const std::string& shownPath, const LevelCheck& check) {
    std::string lines;
    auto line = [&](const std::string& text) { lines += shownPath + ": " + text + "\n"; };
    if (check.isShort())
        line("short: " + std::to_string(check.text.cellsRead) + " cells of " +
             std::to_string(gridCells) + "; the rest of the grid stays empty");
    if (check.isLong())
        line("long: " + std::to_string(check.text.cellsAfterGrid) + " more cells after the " +
             std::to_string(gridCells) + "th, never read");
    for (const UnevenRow& row : check.unevenRows)
        line(unevenRowReport(row, check));
    int unlistedRows = check.unevenRowCount - static_cast<int>(check.unevenRows.size());
    if (unlistedRows > 0)
        line("and " + std::to_string(unlistedRows) + " more such lines");
    for (const StrayByte& stray : check.strays)
        line(strayReport(stray));
    int unlisted = check.strayCount - static_cast<int>(check.strays.size());
    if (unlisted > 0)
        line("and " + std::to_string(unlisted) + " more such bytes");
    if (check.isEmpty())
        line("empty: no block, so the level is passed over at once");
    return lines;
}

LevelCheck checkLevelBytes(const std::string& bytes) {
    LevelCheck check;
    int line = 1, column = 0, cellsInLine = 0;
    // A line with no cell is spacing like any other; it shifts nothing.
    auto endLine = [&] {
        if (cellsInLine == 0)
            return;
        check.lastCellLine = line;
        if (cellsInLine == gridColumns)
            return;
        if (check.unevenRows.size() < unevenRowsListed)
            check.unevenRows.push_back({line, cellsInLine});
        ++check.unevenRowCount;
    };
    for (unsigned char byte : bytes) {
        ++column;
        if (!(byte >= '0' && byte <= '9') && byte != ' ' && !isLineEnd(byte)) {
            if (check.strays.size() < straysListed)
                check.strays.push_back({line, column, byte});
            ++check.strayCount;
        }
        // Whether the byte is a cell is the parser's to say, not the checker's.
        int cellsBefore = check.text.cellsRead + check.text.cellsAfterGrid;
        readLevelByte(check.text, byte);
        cellsInLine += check.text.cellsRead + check.text.cellsAfterGrid - cellsBefore;
        if (byte == '\n') {
            endLine();
            ++line;
            column = 0;
            cellsInLine = 0;
        }
    }
    endLine(); // the last line, whether or not a line end closes it
    return check;
}

std::string setListNameProblems(const std::string& shownListPath, int line,
                                const std::string& name) {
    std::string at = shownListPath + ": line " + std::to_string(line) + ": ";
    if (name.empty())
        return at + "blank line: an empty name, so the game looks for a level file named " +
               "\".txt\"\n";
    auto blank = [](char c) -> const char* {
        return c == ' ' ? "a space" : c == '\t' ? "a tab" : nullptr;
    };
    const char* first = blank(name.front());
    const char* last = blank(name.back());
    if (!first && !last)
        return "";
    if (name.find_first_not_of(" \t") == std::string::npos)
        return at + "\"" + printableText(name) +
               "\" holds only spaces or tabs, which the game takes for a file name\n";
    std::string how = first ? std::string("begins with ") + first : "";
    if (last)
        how += std::string(first ? " and ends with " : "ends with ") + last;
    return at + "\"" + printableText(name) + "\" " + how +
           ", which the game keeps as part of the file name\n";
}

int checkLevelSet() {
    SetCheck set = checkSet(readAsTheGame, false);
    if (!set.listError.empty()) {
        std::printf("%s\n", printableText(set.listError).c_str());
        return 1;
    }
    std::fputs(set.problems.c_str(), stdout);
    printTable(set.entries);
    int count = static_cast<int>(set.entries.size());
    std::printf("\n%d level%s, %d with a problem\n", count, count == 1 ? "" : "s",
                set.entriesWithAProblem);
    return set.entriesWithAProblem ? 1 : 0;
}

std::string firstLevelSetProblem() {
    SetCheck set = checkSet(readUnrecorded, true);
    if (!set.listError.empty())
        return "";
    return set.problems.substr(0, set.problems.find('\n'));
}
