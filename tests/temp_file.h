#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

// Writes the bytes to a file of that name in the tests' temporary folder and
// returns its path.
inline std::string writeTempFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path = ::testing::TempDir() + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr) << path;
    if (file && !bytes.empty()) {
        EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size()) << path;
    }
    if (file) {
        std::fclose(file);
    }
    return path;
}
