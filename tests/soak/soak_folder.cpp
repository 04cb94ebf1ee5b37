#include "soak_folder.h"

#include <unistd.h>

namespace fs = std::filesystem;

SoakFolder::SoakFolder(const fs::path& shippedResources) {
    previousFolder = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "brickfall-soak-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw fs::filesystem_error("cannot make the soak's folder", fs::path(pattern),
                                   std::error_code(errno, std::generic_category()));
    folder = pattern;
    // The shipped files as they are, in a folder of our own: the run never
    // depends on the directory it was started from.
    fs::copy(shippedResources, folder / "resources", fs::copy_options::recursive);
    fs::current_path(folder);
}

SoakFolder::~SoakFolder() {
    std::error_code ignored;
    fs::current_path(previousFolder, ignored);
    fs::remove_all(folder, ignored);
}
