// Writing pictures as PNG files, the form web browsers take an app's icons in.

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a square picture of 0xAARRGGBB pixels, row by row from the top, to
// `path`; exits with a message if it cannot.
void savePng(const std::string& path, int size, const std::vector<std::uint32_t>& pixels);
