/*
 * Compares two bitmaps pixel by pixel and words the result for a test report. pictureDifference
 * passes an empty result straight on, so pictures are written to disk only when they differ. A
 * failed save becomes part of the message, and the difference itself is still told.
 */
#include "testkit/picture_difference.h"

#include "testkit/failed_pictures.h"

#include <filesystem>
#include <sstream>

namespace {

std::string rgb(BITMAP* bitmap, int colour) {
    // A colour number has a meaning only at its bitmap's depth, so the channels are unpacked with
    // that depth.
    const int depth = bitmap_color_depth(bitmap);
    return std::to_string(getr_depth(depth, colour)) + "," +
           std::to_string(getg_depth(depth, colour)) + "," +
           std::to_string(getb_depth(depth, colour));
}

// Saves both, and says where.
std::string saved(BITMAP* got, BITMAP* expected, const std::string& folder) {
    const std::string gotPath = folder + "/got.bmp";
    const std::string expectedPath = folder + "/expected.bmp";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || save_bitmap(gotPath.c_str(), got, nullptr) != 0 ||
        save_bitmap(expectedPath.c_str(), expected, nullptr) != 0) {
        return "; saving them into " + folder + " failed";
    }
    return "; saved as " + gotPath + " and " + expectedPath;
}

} // namespace

std::string pixelDifference(BITMAP* got, BITMAP* expected) {
    std::ostringstream text;
    // Sizes come first: past this check one pair of loop bounds fits both bitmaps.
    if (got->w != expected->w || got->h != expected->h) {
        text << "got " << got->w << " x " << got->h << " pixels, expected " << expected->w << " x "
             << expected->h;
        return text.str();
    }
    long differing = 0;
    int firstX = 0, firstY = 0;
    for (int y = 0; y < got->h; ++y) {
        for (int x = 0; x < got->w; ++x) {
            // The increment is reached only on a mismatch. It counts each one, but yields 0 just
            // for the first, whose position is kept.
            if (getpixel(got, x, y) != getpixel(expected, x, y) && differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (differing == 0) {
        return "";
    }
    text << differing << " of " << got->w * got->h << " pixels differ, the first at (" << firstX
         << ", " << firstY << "): got " << rgb(got, getpixel(got, firstX, firstY)) << " against "
         << rgb(expected, getpixel(expected, firstX, firstY)) << " expected";
    return text.str();
}

std::string pictureDifference(BITMAP* got, BITMAP* expected, const std::string& name) {
    const std::string folder = failedPicturesFolder(name);
    const std::string difference = pixelDifference(got, expected);
    if (difference.empty()) {
        return "";
    }
    return name + ": " + difference + saved(got, expected, folder);
}
