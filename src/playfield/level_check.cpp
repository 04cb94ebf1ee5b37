#include "level_check.h"

#include <cstdio>
#include <new>

#include "capsule_kinds.h"
#include "level_files.h"
#include "printable_text.h"

namespace {

constexpr std::size_t straysListed = 5; // per file; the rest are counted

bool isLineEnd(int byte) {
    return byte == '\n' || byte == '\r';
}

std::string readLevelBytes(const GameFilePath& path) {
    Stream* stream = openGameFile(path);
    std::string bytes;
    try {
        while (!endOfFile(stream))
            bytes += static_cast<char>(readByte(stream));
    } catch (const std::bad_alloc&) {
        closeFile(stream);
        throw PlatformError(path.shown + ": out of memory");
    }
    closeFile(stream);
    return bytes;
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
    int line = 1, column = 0;
    for (unsigned char byte : bytes) {
        ++column;
        if (!(byte >= '0' && byte <= '9') && byte != ' ' && !isLineEnd(byte)) {
            if (check.strays.size() < straysListed)
                check.strays.push_back({line, column, byte});
            ++check.strayCount;
        }
        if (byte == '\n') {
            ++line;
            column = 0;
        }
        readLevelByte(check.text, byte);
    }
    return check;
}

int checkLevelSet() {
    GameFilePath listPath = setListFile();
    try {
        setList.clear();
        Stream* stream = openGameFile(listPath);
        readSetListFrom(stream);
        closeFile(stream);
    } catch (const std::exception& error) {
        std::printf("%s\n", printableText(error.what()).c_str());
        return 1;
    }
    if (setList.count() == 0) {
        std::printf("%s: names no level\n", listPath.shown.c_str());
        return 1;
    }

    struct Row {
        std::string name;
        LevelCheck check;
        bool readable = false;
    };
    std::vector<Row> rows;
    int problems = 0;
    for (const std::string& name : setList) {
        Row row{name, {}, false};
        GameFilePath path = levelFile(name);
        try {
            row.check = checkLevelBytes(readLevelBytes(path));
            row.readable = true;
            std::fputs(levelProblems(printableText(path.shown), row.check).c_str(), stdout);
            problems += row.check.hasProblem();
        } catch (const std::exception& error) {
            std::printf("%s\n", printableText(error.what()).c_str());
            ++problems;
        }
        rows.push_back(row);
    }

    std::printf("\n%5s  %-24s %5s %6s ", "level", "name", "cells", "blocks");
    for (const CapsuleKind& kind : capsuleKinds)
        std::printf(" %3c", kind.letter);
    std::printf("  state\n");
    int number = 0;
    for (const Row& row : rows) {
        std::printf("%5d  %-24s ", ++number, printableText(row.name).c_str());
        if (!row.readable) {
            std::printf("%5s %6s %*s  unreadable\n", "-", "-", 4 * capsuleKindCount, "");
            continue;
        }
        std::printf("%5d %6d ", row.check.text.cellsRead, row.check.text.blocks);
        for (int count : row.check.text.capsules)
            std::printf(" %3d", count);
        std::printf("  %s\n", row.check.hasProblem() ? "problem" : "ok");
    }
    std::printf("\n%d level%s, %d with a problem\n", number, number == 1 ? "" : "s", problems);
    return problems ? 1 : 0;
}
