// XDG_CONFIG_HOME pointed at a test's own folder while it lives, and put
// back as it was after: the settings a test reads and writes are its own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

class ConfigHomeIn {
  public:
    explicit ConfigHomeIn(const std::filesystem::path& folder) {
        if (const char* home = std::getenv("XDG_CONFIG_HOME")) {
            hadOne = true;
            old = home;
        }
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~ConfigHomeIn() {
        if (hadOne)
            setenv("XDG_CONFIG_HOME", old.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    ConfigHomeIn(const ConfigHomeIn&) = delete;
    ConfigHomeIn& operator=(const ConfigHomeIn&) = delete;

  private:
    bool hadOne = false;
    std::string old;
};
