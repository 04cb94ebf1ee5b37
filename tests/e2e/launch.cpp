/*
 * Runs a program in a child process and gathers its exit status and output. The child sets up its
 * streams, environment, limits and user before the exec, while waitForEnd polls its pid and reads
 * the output files once it is gone. The scratch home is named after the test's process id, so
 * parent and child find the same folder.
 */
#include "launch.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "program_under_test.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t nobody = 65534;

} // namespace

std::string fileText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path copyOfTheInstall(const std::string& name) {
    // The process id keeps test processes running side by side out of each other's copies.
    fs::path folder =
        fs::temp_directory_path() / ("brickfall-copy-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Mode 0755: another user can enter the folder but not write in it.
    fs::permissions(folder, fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
    fs::copy_file(builtProgram(), folder / "brickfall");
    fs::copy(builtResources(), folder / "resources", fs::copy_options::recursive);
    return folder;
}

namespace {

// The scratch home of the test process `testPid`.
fs::path scratchHomeOf(pid_t testPid) {
    return fs::temp_directory_path() / ("brickfall-test-home-" + std::to_string(testPid));
}

} // namespace

void useScratchHome() {
    // Meant for the forked child, where the test is the parent process; writeScratchSettings uses
    // getpid() for the same folder.
    fs::path home = scratchHomeOf(getppid());
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
}

void writeScratchSettings(const std::string& text) {
    fs::path folder = scratchHomeOf(getpid()) / "config" / "brickfall";
    fs::create_directories(folder);
    std::ofstream(folder / "settings.txt") << text;
}

void forgetScratchHome() {
    fs::remove_all(scratchHomeOf(getpid()));
}

Started start(const fs::path& program, const Launch& launch, const fs::path& workingFolder) {
    Started started;
    started.outputFile = program.string() + ".stdout";
    started.errorFile = program.string() + ".stderr";
    started.pid = fork();
    if (started.pid == 0) {
        // Opened before any change of user, so the child can still write to them afterwards. A
        // second start of the same program truncates both files.
        dup2(open(started.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        dup2(open(started.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        dup2(open("/dev/null", O_RDONLY), 0);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        useScratchHome();
        // Applied after the defaults above, so the launch's own values win.
        for (const auto& [name, value] : launch.environment) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        // A relative program path is looked up from this new folder. Statuses 120, 121 and 122
        // tell a failed chdir, exec and change of user apart.
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0)
            _exit(120);
        if (launch.fileSizeLimit > 0) {
            // SIGXFSZ keeps the system's default (end the process): that a
            // write past the limit fails with EFBIG instead is the program's own doing.
            rlimit limit{static_cast<rlim_t>(launch.fileSizeLimit),
                         static_cast<rlim_t>(launch.fileSizeLimit)};
            // The limit also covers the redirected output files.
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The group goes first, since after setuid the process may no longer change it. When not
        // run as root, the user stays as it is.
        if (launch.asAnotherUser && getuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0))
            _exit(122);
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const std::string& argument : launch.arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(121);
    }
    return started;
}

Ending waitForEnd(const Started& started, int deadlineMillis) {
    auto begun = std::chrono::steady_clock::now();
    Ending ending;
    for (;;) {
        int raw = 0;
        if (waitpid(started.pid, &raw, WNOHANG) == started.pid) {
            // A death by signal reads as in a shell: SIGTERM, 15, gives 143.
            ending.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            break;
        }
        auto elapsed = std::chrono::steady_clock::now() - begun;
        ending.millis = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
        if (ending.millis > deadlineMillis) {
            kill(started.pid, SIGKILL);
            // Reaps the killed child so no zombie stays; its status is dropped and stays -1.
            waitpid(started.pid, nullptr, 0);
            break;
        }
        sleepMillis(10);
    }
    ending.standardOutput = fileText(started.outputFile);
    ending.standardError = fileText(started.errorFile);
    return ending;
}
