// The working folder of a soak: a temporary folder holding a copy of the
// shipped resources/, made the working directory because the game opens
// "resources/..." relative to it. Removed, and the old directory restored,
// when the soak ends.
#pragma once

#include <filesystem>

struct SoakFolder {
    std::filesystem::path folder;
    std::filesystem::path previousFolder;

    explicit SoakFolder(const std::filesystem::path& shippedResources);
    ~SoakFolder();
    SoakFolder(const SoakFolder&) = delete;
    SoakFolder& operator=(const SoakFolder&) = delete;
};
