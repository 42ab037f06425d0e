#pragma once

#include <string>
#include <vector>

// A folder of one run's own, made by mkdtemp under TMPDIR (or /tmp): no other
// run, and nothing planted there beforehand, reaches into it. It is removed
// with everything in it when the object ends. (A failure's pictures go to
// failedPicturesFolder.)
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return folder; }
    // The path of the file of that name in the folder.
    std::string file(const std::string& name) const { return folder + "/" + name; }

  private:
    std::string folder;
};

// Writes the bytes to a file that must not exist yet, never through a link,
// and returns its path. Throws std::runtime_error naming the path and the
// cause when it cannot.
std::string writeNewFile(const std::string& path, const std::vector<unsigned char>& bytes);
