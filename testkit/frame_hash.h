// The hash that names a frame: the same for the window, read back from the X
// server by frame_probe, for a frame drawn headlessly and for an expected
// frame kept in tests/expected, when they show the same pixels.

#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// FNV-1a over each pixel's red, green and blue, row by row.
class FrameHash {
  public:
    void add(int r, int g, int b) {
        for (int channel : {r, g, b}) {
            value = (value ^ static_cast<std::uint8_t>(channel)) * 0x100000001b3ULL;
        }
    }
    std::string text() const {
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
        return digits;
    }

  private:
    std::uint64_t value = 0xcbf29ce484222325ULL;
};
