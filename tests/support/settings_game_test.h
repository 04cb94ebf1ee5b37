// A clean game (GameTest) whose settings are its own: XDG_CONFIG_HOME points
// at the test's folder while it runs and is put back as it was after.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game_fixture.h"

class SettingsGameTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        if (const char* home = std::getenv("XDG_CONFIG_HOME")) {
            hadConfigHome = true;
            oldConfigHome = home;
        }
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    }
    void TearDown() override {
        if (hadConfigHome)
            setenv("XDG_CONFIG_HOME", oldConfigHome.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        GameTest::TearDown();
    }

    std::filesystem::path file() const { return folder / "config" / "brickfall" / "settings.txt"; }
    void write(const std::string& text) const {
        std::filesystem::create_directories(file().parent_path());
        std::ofstream(file()) << text;
    }
    std::string text() const {
        std::ifstream in(file(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Whether the file holds this whole line.
    bool holds(const std::string& line) const {
        return ("\n" + text()).find("\n" + line + "\n") != std::string::npos;
    }

  private:
    bool hadConfigHome = false;
    std::string oldConfigHome;
};
