#include "command_line.h"

#include <cstring>

bool parseCommandLine(int argc, char** argv, Options& options, std::string& problem) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        bool takesFile = !std::strcmp(argument, "--record") || !std::strcmp(argument, "--replay");
        if (takesFile && i + 1 >= argc) {
            problem = std::string(argument) + " needs a file";
            return false;
        }
        if (!std::strcmp(argument, "--record"))
            options.recordPath = argv[++i];
        else if (!std::strcmp(argument, "--replay"))
            options.replayPath = argv[++i];
        else if (!std::strcmp(argument, "--headless"))
            options.headless = true;
        else {
            problem = std::string("unknown option ") + argument;
            return false;
        }
    }
    if (options.headless && options.replayPath.empty()) {
        problem = "--headless only runs a --replay";
        return false;
    }
    if (!options.recordPath.empty() && !options.replayPath.empty()) {
        problem = "--record and --replay cannot be used together";
        return false;
    }
    return true;
}
