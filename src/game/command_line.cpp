/*
 * Turns the command line into Options, or into one line saying what is wrong, and builds the usage
 * text. Both work from one option table: parseCommandLine makes getopt_long's tables from it, and
 * usageText prints its rows. Each option found goes through takeValue, which checks its value and
 * stores it. Leftover words and options that clash are judged only once the scan is over, so the
 * order in which options are given does not matter there. On failure the Options may already be
 * partly filled in.
 */
#include "game/command_line.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <getopt.h>
#include <vector>

namespace {

// These are the numbers getopt_long returns. An option with a short form uses its letter, so -h
// and --help arrive as the same id. The rest start at 256, above every character, so none can be
// mistaken for a letter or for getopt's own '?' and ':'.
enum OptionId {
    helpOption = 'h',
    versionOption = 'V',
    levelsOption = 256,
    levelOption,
    continueOption,
    scaleOption,
    fullScreenOption,
    muteOption,
    checkLevelsOption,
    editOption,
    recordOption,
    recordOverOption,
    replayOption,
    headlessOption,
};

// A new option needs an id, a row in the table and a case in takeValue; without the case it would
// be accepted and do nothing.
struct OptionRow {
    const char* name;
    char shortName;    // 0 for none
    const char* value; // the value's name in the usage, nullptr for a switch
    OptionId id;
    const char* help;
};

// One row per option: the parser and the usage are both made from it.
const OptionRow optionTable[] = {
    {"help", 'h', nullptr, helpOption, "print this help and exit"},
    {"version", 'V', nullptr, versionOption, "print the version and exit"},
    {"levels", 0, "DIR", levelsOption, "play DIR/setlist.txt, its levels read from DIR"},
    {"level", 0, "N", levelOption, "start at the Nth level of the set list, counting from 1"},
    {"continue", 0, nullptr, continueOption, "start at the furthest level reached in the set"},
    {"scale", 0, "K", scaleOption, "a window K times 768 pixels a side, K from 1 to 4"},
    {"fullscreen", 0, nullptr, fullScreenOption, "fill the screen's height, kept sharp"},
    {"mute", 0, nullptr, muteOption, "play without sound: no sound device, M cannot unmute"},
    {"check-levels", 0, nullptr, checkLevelsOption,
     "check the set list and levels (of DIR, or those shipped) and exit"},
    {"edit", 0, nullptr, editOption, "edit the levels in DIR, or your own set of levels"},
    {"record", 0, "FILE", recordOption, "write the game to FILE as it is played"},
    {"record-over", 0, "FILE", recordOverOption,
     "as --record, and FILE may be any file, not only a recording"},
    {"replay", 0, "FILE", replayOption, "play the game recorded in FILE"},
    {"headless", 0, nullptr, headlessOption,
     "with --replay: no window or sound, full speed, print the end state"},
};

// The keys the game answers in play, as the usage lists them after the options.
struct KeyRow {
    const char* keys;
    const char* help;
};
const KeyRow keyTable[] = {
    {"Left, Right, A, D", "steer the paddle, as the mouse does"},
    {"Space, Up", "what the left button does: serve, let a ball go, fire"},
    {"P, Pause", "pause, and play on"},
    {"F1", "while paused: what each capsule does, and the controls"},
    {"F11, Alt+Enter", "switch between a window and the full screen"},
    {"M", "sound off and on"},
    {"+, -", "a larger or smaller window"},
    {"Escape", "quit"},
};

const char* const pointerToHelp = " (see brickfall --help)";
constexpr std::size_t helpColumn = 28; // where each option's help starts in the usage

// A whole number from low to high, all of the text.
bool readWholeNumber(const char* text, int low, int high, int& number) {
    // strtol sets errno on overflow but never clears it, so a value left by an earlier call would
    // make a good number look bad.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    // No digits leaves end at text, and trailing characters leave it short of the terminator: "3x"
    // stops at the x and is refused. The range is tested while the value is still a long, so the
    // cast below cannot change it. On failure number keeps its old value.
    if (end == text || *end != '\0' || errno != 0 || value < low || value > high)
        return false;
    number = static_cast<int>(value);
    return true;
}

std::string shownOption(const OptionRow& row) {
    return std::string("--") + row.name;
}

// Falls back to the first row for an id the table does not hold, so there is always a row to refer
// to.
const OptionRow& rowFor(int id) {
    for (const OptionRow& row : optionTable)
        if (row.id == id)
            return row;
    return optionTable[0];
}

// Stores one option; value is "" for a switch, never null. A repeated option overwrites the
// earlier one, so the last value given counts.
bool takeValue(int id, const char* value, Options& options, std::string& problem) {
    // Always returns false, so a case can set the problem and leave in one statement.
    auto badValue = [&](const char* wanted) {
        problem = shownOption(rowFor(id)) + " " + value + ": " + wanted;
        return false;
    };
    switch (id) {
    case helpOption:
        options.help = true;
        break;
    case versionOption:
        options.version = true;
        break;
    case levelsOption:
        // "--levels=" reaches here with an empty value. It must be refused, because an empty
        // folder in Options means the option was not given.
        if (*value == '\0')
            return badValue("needs a folder");
        options.levelsFolder = value;
        break;
    case levelOption:
        // The range starts at 1 because 0 in Options stands for "not given"; the same holds for
        // the scale.
        if (!readWholeNumber(value, 1, INT_MAX, options.startLevel))
            return badValue("the level is a whole number from 1");
        break;
    case continueOption:
        options.continueGame = true;
        break;
    case scaleOption:
        if (!readWholeNumber(value, 1, 4, options.scale))
            return badValue("the scale is a whole number from 1 to 4");
        break;
    case fullScreenOption:
        options.fullScreen = true;
        break;
    case muteOption:
        options.mute = true;
        break;
    case checkLevelsOption:
        options.checkLevels = true;
        break;
    case editOption:
        options.edit = true;
        break;
    case recordOption:
    case recordOverOption:
        if (*value == '\0')
            return badValue("needs a file");
        options.recordPath = value;
        // With "--record a --record-over b" the path is b and recordOver is true; the other way
        // round, the path is a and recordOver is false.
        options.recordOver = id == recordOverOption; // the last one given says what it may replace
        break;
    case replayOption:
        if (*value == '\0')
            return badValue("needs a file");
        options.replayPath = value;
        break;
    case headlessOption:
        options.headless = true;
        break;
    default:
        break;
    }
    return true;
}

// Options that cannot go together, or need another.
bool combinationsMakeSense(const Options& options, std::string& problem) {
    // The first rule broken is the one reported. The result is read from problem itself, so it
    // must be empty on entry.
    if (options.headless && options.replayPath.empty())
        problem = "--headless only runs a --replay";
    else if (!options.recordPath.empty() && !options.replayPath.empty())
        problem = std::string(options.recordOver ? "--record-over" : "--record") +
                  " and --replay cannot be used together";
    else if (options.fullScreen && options.scale != 0)
        problem = "--fullscreen chooses its own scale: leave out --scale";
    else if (options.checkLevels && (!options.recordPath.empty() || !options.replayPath.empty() ||
                                     options.startLevel || options.continueGame))
        problem =
            "--check-levels only checks: it takes no --record, --replay, --level or --continue";
    else if (options.edit &&
             (options.checkLevels || !options.recordPath.empty() || !options.replayPath.empty() ||
              options.startLevel || options.continueGame))
        problem = "--edit only edits: it takes no --check-levels, --record, --replay, --level or "
                  "--continue";
    else if (options.continueGame && options.startLevel)
        problem = "--continue and --level both choose the first level: give one";
    else if (options.continueGame && !options.replayPath.empty())
        problem = "--continue does not go with --replay: a recording starts where it was made";
    return problem.empty();
}

// The options a shortened long option could mean, when it could mean more
// than one ("--levels or --level"); "" otherwise.
std::string longOptionsStartingWith(const std::string& given) {
    if (given.rfind("--", 0) != 0)
        return "";
    // Drops the dashes and anything from '=' on: in "--le=5" the '=' is at 4, so two characters
    // are taken, "le".
    std::string stem = given.substr(2, given.find('=') == std::string::npos ? std::string::npos
                                                                            : given.find('=') - 2);
    std::string matches;
    int count = 0;
    for (const OptionRow& row : optionTable)
        if (!stem.empty() && std::string(row.name).rfind(stem, 0) == 0) {
            matches += (count++ == 0 ? "" : " or ") + shownOption(row);
        }
    // "--le" matches levels and level and gives both names; a single match or none is not
    // ambiguous.
    return count > 1 ? matches : "";
}

} // namespace

bool parseCommandLine(int argc, char** argv, Options& options, std::string& problem) {
    std::vector<option> longOptions;
    std::string shortOptions = ":"; // a missing value is reported as ':', not printed by getopt
    for (const OptionRow& row : optionTable) {
        // The null flag pointer makes getopt_long return the row's id instead of storing it
        // somewhere.
        longOptions.push_back(
            {row.name, row.value ? required_argument : no_argument, nullptr, row.id});
        // Added without a ':' after it, so a short option takes no value; the string ends up as
        // ":hV".
        if (row.shortName)
            shortOptions += row.shortName;
    }
    // getopt_long finds the end of the table by this all-zero entry.
    longOptions.push_back({nullptr, 0, nullptr, 0});

    opterr = 0; // every complaint is ours, in one line
    optind = 0; // a fresh scan, however often this runs
    for (;;) {
        int id = getopt_long(argc, argv, shortOptions.c_str(), longOptions.data(), nullptr);
        if (id == -1)
            break;
        if (id == '?' || id == ':') {
            // A long option is the word just passed; a short one is its letter.
            std::string given = optind > 0 && optind <= argc ? argv[optind - 1] : "";
            // Long ids from 256 up are no letters, hence the upper bound. A word starting with
            // "--" is kept whole, since optopt can hold a letter for it too, as for "--help=1".
            if (given.rfind("--", 0) != 0 && optopt > 0 && optopt < 256)
                given = std::string("-") + static_cast<char>(optopt);
            // Only '?' can mean an ambiguous name. For ':' the option is already known: "--level"
            // without its value would otherwise match both level and levels and be called
            // ambiguous.
            std::string matches = id == '?' ? longOptionsStartingWith(given) : "";
            if (!matches.empty())
                problem = "ambiguous option " + given + ": " + matches + pointerToHelp;
            else
                problem = (id == ':' ? given + " needs a value" : "unknown option " + given) +
                          pointerToHelp;
            return false;
        }
        if (!takeValue(id, optarg ? optarg : "", options, problem)) {
            problem += pointerToHelp;
            return false;
        }
    }
    // Only --check-levels and --edit take a word that is not an option: the folder.
    if (optind < argc && (options.checkLevels || options.edit) && options.levelsFolder.empty())
        options.levelsFolder = argv[optind++];
    // getopt_long has moved the words that are not options to the end, starting at optind. A
    // folder taken above has moved optind past it, so "--check-levels a b" uses a and complains
    // about b.
    if (optind < argc) {
        problem = std::string("unexpected argument ") + argv[optind] + pointerToHelp;
        return false;
    }
    if (!combinationsMakeSense(options, problem)) {
        problem += pointerToHelp;
        return false;
    }
    return true;
}

std::string usageText() {
    std::string text =
        "Usage: brickfall [OPTION]...\n"
        "A brick-breaking game: steer the paddle with the mouse, keys or a gamepad,\n"
        "keep the ball in play and break every block. P pauses, Escape quits.\n\n";
    for (const OptionRow& row : optionTable) {
        // Six spaces are as wide as "  -h, ", so the long names line up.
        std::string left = row.shortName ? std::string("  -") + row.shortName + ", " : "      ";
        left += shownOption(row);
        if (row.value)
            left += std::string(" ") + row.value;
        // These two rows have no value in the table because their folder is a separate, optional
        // word that parseCommandLine picks up after the scan.
        if (row.id == checkLevelsOption || row.id == editOption)
            left += " [DIR]";
        text += usageLine(left, row.help) + "\n";
    }
    text += "\nKeys in play:\n";
    for (const KeyRow& row : keyTable)
        text += usageLine(std::string("  ") + row.keys, row.help) + "\n";
    text += "\nWith no option the shipped levels are played in a 768 x 768 window.\n"
            "Exit status: 0 when the game ends, 1 when --check-levels finds a problem,\n"
            "2 for a bad option or recording, 255 when the game cannot start.\n";
    return text;
}

std::string usageLine(const std::string& left, const std::string& help) {
    std::string line = left;
    // "  -h, --help" is 12 characters and gets 16 spaces. A left part of 28 or more grows by one,
    // so it never runs into the help.
    line.resize(left.size() < helpColumn ? helpColumn : left.size() + 1, ' ');
    return line + help;
}
