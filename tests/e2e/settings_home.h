// For the tests of what the game keeps from run to run: a copy of the install,
// a settings folder of the test's own ($XDG_CONFIG_HOME), and a hand to play.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <filesystem>
#include <string>
#include <vector>

#include "hand.h"
#include "launch.h"

class SettingsHome : public ::testing::Test {
  protected:
    std::filesystem::path install =
        copyOfTheInstall(::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::path configHome = install / "config";
    Hand hand;

    void TearDown() override;

    std::filesystem::path settingsFile() const;
    void writeSettings(const std::string& text) const; // making its folder
    std::string settingsText() const;                  // "" when there is none
    bool settingsHold(const std::string& line) const;  // a whole line of the file

    struct Run {
        Started started;
        Window window = 0; // 0 when none came
    };
    // The copy started in its folder with configHome, its window waited for.
    Run startRun(const std::vector<std::string>& arguments, bool asAnotherUser = false);
    // Escape, and how the run ended.
    Ending quit(const Run& run);
};
