/*
 * Reads /proc to tell how much CPU time a process has used and to find an Xvfb started by this
 * process's own parent. Both start from a stat file read whole as text. A file that can't be read
 * gives empty text, which ends as 0 seconds or a skipped process.
 */
#include "process_cpu.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The fields of a /proc/PID/stat line after the command's name, which may
// hold spaces and parentheses itself: field 3 (the state) comes first.
std::istringstream fieldsAfterName(const std::string& stat) {
    // The +2 steps over the parenthesis and the space after it: "7 (a b) S 1" has its last ')' at
    // 6, so the fields start at 8 with "S 1".
    std::size_t end = stat.rfind(')');
    return std::istringstream(end == std::string::npos ? "" : stat.substr(end + 2));
}

std::string commandName(const std::string& stat) {
    std::size_t begin = stat.find('('), end = stat.rfind(')');
    if (begin == std::string::npos || end == std::string::npos)
        return "";
    return stat.substr(begin + 1, end - begin - 1);
}

} // namespace

double cpuSeconds(int pid) {
    std::istringstream fields =
        fieldsAfterName(contentsOf("/proc/" + std::to_string(pid) + "/stat"));
    std::string field;
    long ticks = 0;
    // Counting from 3 makes i the field's own number in the stat line.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) // utime, stime: every thread of the process
            ticks += std::stol(field);
    return static_cast<double>(ticks) / sysconf(_SC_CLK_TCK);
}

int siblingXServer() {
    std::error_code error;
    // With the error code given, a /proc that can't be opened yields no entries and the result is
    // 0.
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string stat = contentsOf(entry.path().string() + "/stat");
        std::istringstream fields = fieldsAfterName(stat);
        std::string state;
        int parent = 0;
        if (fields >> state >> parent && parent == getppid() && commandName(stat) == "Xvfb")
            return std::stoi(name);
    }
    return 0;
}
