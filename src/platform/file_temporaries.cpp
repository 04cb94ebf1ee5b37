// The program's own temporary files: named so that no file of the user's is
// ever taken for one, and removed only once the process that wrote one is gone.
#include <cerrno>
#include <csignal>
#include <string_view>
#include <sys/types.h>
#include <unistd.h>

#include "platform/files.h"

namespace {

constexpr std::string_view temporaryMark = ".brickfall-tmp-";
constexpr std::size_t randomLetters = 6; // mkostemp's XXXXXX

// The id of the process that wrote `name`, or 0 when the name is no temporary of ours.
long writerOf(std::string_view name) {
    std::size_t mark = name.rfind(temporaryMark);
    if (mark == name.npos || mark == 0)
        return 0;
    std::string_view rest = name.substr(mark + temporaryMark.size());
    std::size_t dash = rest.find('-');
    if (dash == 0 || dash == rest.npos || dash > 9 || rest.size() - dash - 1 != randomLetters)
        return 0;
    long id = 0;
    for (char digit : rest.substr(0, dash)) {
        if (digit < '0' || digit > '9')
            return 0;
        id = id * 10 + (digit - '0');
    }
    return id;
}

// EPERM: running, as another user's process. An id reused by some other
// program since keeps the file a little longer, never loses a live one.
bool processRunning(long id) {
    return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM;
}

} // namespace

std::string temporaryTemplate(const std::string& path) {
    return path + std::string(temporaryMark) + std::to_string(getpid()) + "-XXXXXX";
}

int removeLeftTemporaries(const std::string& folder) {
    int removed = 0;
    for (const std::string& name : listFolder(folder)) {
        long writer = writerOf(name);
        std::string path = folder + "/" + name;
        if (writer > 0 && !processRunning(writer) && isRegularFile(path) && removeFile(path))
            ++removed;
    }
    return removed;
}
