/*
 * Gives a test run a folder with a name of its own, removes it on destruction, and writes new
 * files whole or throws. Errors end in failOn, which words them from errno, so nothing that may
 * change errno should come before it.
 */
#include "testkit/temp_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

[[noreturn]] void failOn(const std::string& what, const std::string& path) {
    throw std::runtime_error("cannot " + what + " " + path + ": " + std::strerror(errno));
}

} // namespace

TempFolder::TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zwockel-test.XXXXXX";
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) {
        failOn("make a temporary folder like", pattern);
    }
    folder = pattern;
}

TempFolder::~TempFolder() {
    namespace fs = std::filesystem;
    std::error_code ignored; // a destructor has no one to tell
    // A test may have shut a folder to see a refusal; open them all again.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (fs::recursive_directory_iterator entry(folder, ignored), end; entry != end;
         entry.increment(ignored)) {
        // is_directory follows links, so without the second test a link would change permissions
        // outside the folder. A folder is entered only by the next increment, after it was opened
        // here.
        if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) {
            fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(folder, ignored);
}

std::string writeNewFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) {
        failOn("create", path);
    }
    std::size_t written = 0;
    // write may take fewer bytes than it was given; the loop goes on from there.
    while (written < bytes.size()) {
        const ssize_t n = write(file, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            // close may overwrite errno, so the cause of the failed write is put back for the
            // message.
            const int cause = errno;
            close(file);
            errno = cause;
            failOn("write", path);
        }
        written += static_cast<std::size_t>(n);
    }
    if (close(file) != 0) {
        failOn("write", path);
    }
    return path;
}
