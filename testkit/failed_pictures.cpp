#include "testkit/failed_pictures.h"

#include <cerrno>
#include <filesystem>

std::string failedPicturesFolder(const std::string& name) {
    const std::string folder =
        std::string(FAILED_FOLDER) + "/" + program_invocation_short_name + "/" + name;
    std::error_code ignored; // a folder that cannot go shows its pictures as stale
    std::filesystem::remove_all(folder, ignored);
    return folder;
}
