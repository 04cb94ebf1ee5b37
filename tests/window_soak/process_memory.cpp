#include "process_memory.h"

#include <fstream>
#include <sstream>
#include <string>

long residentKib(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0)
            continue;
        std::istringstream fields(line.substr(6));
        long kib = -1;
        fields >> kib; // the kernel writes "VmRSS:   12345 kB"
        return kib;
    }
    return -1; // a zombie has no VmRSS line; a reaped process no file
}
