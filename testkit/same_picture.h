/*
 * Turns the text from pictureDifference into a gtest result: empty text is success, other text a
 * failure with that text as its message.
 */
#pragma once

#include "testkit/picture_difference.h"

#include <gtest/gtest.h>

// For EXPECT_TRUE: a failure reports pictureDifference's one summary.
inline ::testing::AssertionResult samePicture(BITMAP* got, BITMAP* expected,
                                              const std::string& name) {
    const std::string difference = pictureDifference(got, expected, name);
    if (difference.empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << difference;
}
